// A raised panel with a caption that answers mouse clicks, as the calculator's labels and result
// panels do. It never takes the focus, so a click leaves the caret in the line being edited.
#pragma once

#include <QLabel>

#include <functional>

namespace qm {

class CalcPanel : public QLabel {
    Q_OBJECT
  public:
    CalcPanel(const QString& caption, const char* name, QWidget* parent = nullptr);

    std::function<void()> onLeftClick;
    // The right button released over the panel, at `globalPos`.
    std::function<void(const QPoint& globalPos)> onRightClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace qm
