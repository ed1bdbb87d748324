/*
 * Builds a modeless dialog with a labelled line edit and two buttons. "Найти далее" is the default
 * button, so Enter in the field presses it too, and it emits findNext with the field's text at
 * that moment; "Отмена" only hides the dialog, so it keeps its text for the next time it is shown.
 */
#include "ui/code_find_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CodeFindDialog::CodeFindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Найти"));
    // Modeless, so the editor stays usable while the dialog is open.
    setModal(false);
    auto* label = new QLabel(QStringLiteral("Что:"), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("FindText"));
    // Accessible names are copied from the visible texts.
    edit_->setAccessibleName(label->text());
    edit_->setMinimumWidth(260);
    label->setBuddy(edit_);
    find_ = new QPushButton(QStringLiteral("Найти далее"), this);
    find_->setObjectName(QStringLiteral("FindNext"));
    find_->setAccessibleName(find_->text());
    find_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAccessibleName(cancel->text());

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);

    connect(find_, &QPushButton::clicked, this, [this] { emit findNext(edit_->text()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

QString CodeFindDialog::searchText() const {
    return edit_->text();
}

void CodeFindDialog::setSearchText(const QString& text) {
    edit_->setText(text);
}

} // namespace qm
