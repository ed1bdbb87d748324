/*
 * Fills the whole window with one non-wrapping plain-text edit. setLines raises filling_ around
 * setMemoLines, so the textChanged handler emits edited() only for changes the user makes.
 */
#include "ui/tf_dop_text.h"

#include "ui/memo_lines.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qm {

TFDopText::TFDopText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FDopText"));
    setWindowTitle(QStringLiteral("Дополнительная информация о проекте"));
    setAccessibleName(windowTitle());
    // The edit is created without a parent and becomes a child of this widget when the layout is
    // attached.
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("InfoText"));
    text_->setAccessibleName(text_->objectName());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(560, 400);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) emit edited();
    });
}

void TFDopText::setLines(const QStringList& lines) {
    filling_ = true;
    setMemoLines(text_, lines);
    filling_ = false;
}

QStringList TFDopText::lines() const {
    return memoLines(text_);
}

} // namespace qm
