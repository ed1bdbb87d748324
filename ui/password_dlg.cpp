/*
 * Shows a small fixed-size dialog that asks for a password to enter constructor mode. It offers an
 * explanation, a labelled masked field, and OK and Cancel buttons that accept or reject. The
 * dialog itself checks nothing: callers read typedText after it closes and can empty the field
 * with clearText.
 */
#include "ui/password_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The label's text is also its accessible name.
QLabel* label(const QString& text, const char* objectName) {
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(objectName));
    l->setAccessibleName(text);
    return l;
}

QPushButton* button(const QString& caption, const char* objectName) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(objectName));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));
    setAccessibleName(windowTitle());

    auto* prompt = label(QStringLiteral("Enter password:"), "PasswordLabel");
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("Password"));
    password_->setAccessibleName(prompt->text());
    password_->setEchoMode(QLineEdit::Password);
    // One "*" per character, whatever the style would show.
    password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // The prompt is tied to the field, which also took its accessible name from the prompt.
    prompt->setBuddy(password_);

    auto* ok = button(QStringLiteral("OK"), "OKBtn");
    // As the default button, OK accepts when Enter is pressed in the field.
    ok->setDefault(true);
    auto* cancel = button(QStringLiteral("Cancel"), "CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        label(QStringLiteral("Для входа в режим конструктора введите пароль"), "TextLabel"));
    layout->addWidget(prompt);
    layout->addWidget(password_);
    layout->addLayout(buttons);
    // Fixed at the size the filled layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
}

QString TPasswordDlg::typedText() const {
    return password_->text();
}

// Lets a dialog that is shown again start with an empty field.
void TPasswordDlg::clearText() {
    password_->clear();
}

} // namespace qm
