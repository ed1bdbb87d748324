// The result window: the text of the last run on its own, with the caret's line and column.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace qm {

class TFRezultWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TFRezultWindow(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    QStringList lines() const;
    QPlainTextEdit* text() const { return text_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showCaret();

    QPlainTextEdit* text_;
    QLabel* caret_;
};

} // namespace qm
