// The splash window: shown at start for one second, then the main window takes over.
#pragma once

#include <QWidget>

class QTimer;

namespace qm {

class TFFirst : public QWidget {
    Q_OBJECT
  public:
    explicit TFFirst(QWidget* parent = nullptr);

    // Shows the splash in the middle of the screen and starts its one-shot timer of 1000 ms.
    void start();

  signals:
    void timeUp();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTimer* timer_;
};

} // namespace qm
