// The additional-information window: the project's free-text notes.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace qm {

class TFDopText : public QWidget {
    Q_OBJECT
  public:
    explicit TFDopText(QWidget* parent = nullptr);

    // Filling the window is no edit: edited() is not emitted.
    void setLines(const QStringList& lines);
    QStringList lines() const;
    QPlainTextEdit* text() const { return text_; }

  signals:
    // The user changed the text.
    void edited();

  private:
    QPlainTextEdit* text_;
    bool filling_ = false;
};

} // namespace qm
