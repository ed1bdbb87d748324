/*
 * Shows a list of lines in a read-only, unwrapped monospace field above a status bar whose first
 * panel gives the caret's line and column. setLines replaces the text through setMemoLines and
 * refreshes that panel, which also follows every cursor move, selection change and activation of
 * the window.
 */
#include "ui/tf_rezult_window.h"

#include "ui/memo_lines.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace qm {

namespace {

// "Courier New" where it is installed, else its metric twin.
QFont resultFont() {
    const QString family = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                               ? QStringLiteral("Courier New")
                               : QStringLiteral("Liberation Mono");
    QFont font(family, 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Created without a parent: the status bar takes it over in addWidget, and the fixed width keeps
// the panel from resizing as the numbers change.
QLabel* panel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setAccessibleName(label->objectName());
    label->setFixedWidth(50);
    return label;
}

} // namespace

TFRezultWindow::TFRezultWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FRezultWindow"));
    setWindowTitle(QStringLiteral("FRezultWindow(text)"));
    setAccessibleName(windowTitle());

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("ResultText"));
    text_->setAccessibleName(text_->objectName());
    text_->setReadOnly(true);
    text_->setFont(resultFont());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both scroll bars stay shown even when the text fits.
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A read-only field hides its caret; keyboard navigation keeps it visible and movable.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setAccessibleName(status->objectName());
    status->setSizeGripEnabled(false);
    caret_ = panel("CaretPanel");
    status->addWidget(caret_);
    // The second panel is added but never written.
    status->addWidget(panel("SecondPanel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text_, 1);
    layout->addWidget(status);
    resize(640, 480);

    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &TFRezultWindow::showCaret);
    connect(text_, &QPlainTextEdit::selectionChanged, this, &TFRezultWindow::showCaret);
}

void TFRezultWindow::setLines(const QStringList& lines) {
    // Replacing the text moves the caret, so the panel is refreshed to match it.
    setMemoLines(text_, lines);
    showCaret();
}

QStringList TFRezultWindow::lines() const {
    return memoLines(text_);
}

// Two blanks, the line, ": " and the column, both from 1.
void TFRezultWindow::showCaret() {
    const QTextCursor c = text_->textCursor();
    // Both numbers are zero-based in Qt, hence the +1: a caret at the start of the third line
    // shows "  3: 1".
    caret_->setText(
        QStringLiteral("  %1: %2").arg(c.block().blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TFRezultWindow::changeEvent(QEvent* event) {
    // The panel is refreshed when the window is activated, before the base handler runs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) showCaret();
    QWidget::changeEvent(event);
}

} // namespace qm
