/*
 * Provides the program's dialog seam. A file-local implementation shows real Qt message boxes and
 * file dialogs, and a replaceable pointer lets another implementation stand in for it. dialogs()
 * returns the installed replacement when one is set and the built-in one otherwise, so callers
 * always go through dialogs() and never hold either object.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qm {

namespace {

// Gives the title of every box here: the display name when one is set, otherwise the application
// name.
QString title() {
    return QApplication::applicationDisplayName().isEmpty() ? QApplication::applicationName()
                                                            : QApplication::applicationDisplayName();
}

class RealDialogs : public Dialogs {
  public:
    void message(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, title(), text);
    }
    void error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, title(), text);
    }
    bool statementError(QWidget* parent, const QString& message, const QString& where,
                        bool offerJump) override {
        // The message is the main text and `where` is the informative text shown beneath it.
        QMessageBox box(QMessageBox::Critical, title(), message, QMessageBox::Ok, parent);
        box.setInformativeText(where);
        QPushButton* jump = nullptr;
        if (offerJump) jump = box.addButton(QStringLiteral("Перейти к ошибке"),
                                            QMessageBox::ActionRole);
        box.exec();
        // Without offerJump, jump stays null. Closing the box with OK or by its window leaves
        // clickedButton different from jump. Both cases give false.
        return jump && box.clickedButton() == jump;
    }
    Answer question(QWidget* parent, const QString& text, bool withCancel) override {
        // NoButton starts the box empty, so the buttons added below are its only buttons.
        QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        QPushButton* cancel = nullptr;
        if (withCancel) cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape means Cancel when that button exists; otherwise it counts as No.
        box.setEscapeButton(withCancel ? cancel : no);
        box.exec();
        if (box.clickedButton() == yes) return Answer::Yes;
        if (box.clickedButton() == no) return Answer::No;
        // Reached when neither Да nor Нет was clicked, for example after Escape or closing the
        // window. Without a cancel button that case is answered No, so a two-way question never
        // returns Cancel.
        return withCancel ? Answer::Cancel : Answer::No;
    }
    QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                     const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& dir,
                     const QString& filter, const QString& defaultSuffix) override {
        // A dialog object is used instead of the static getter so that a default suffix can be
        // set. A name typed without an extension gets `defaultSuffix` appended.
        QFileDialog dlg(parent, caption, dir, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(defaultSuffix);
        // Cancelling, or accepting with nothing selected, returns the empty string that signals a
        // cancel.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().first();
    }
    int exec(QWidget* dlg) override {
        // A widget that is not a QDialog is not shown and counts as Rejected.
        auto* d = qobject_cast<QDialog*>(dlg);
        return d ? d->exec() : QDialog::Rejected;
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// The real implementation lives for the whole program. current stays null until a replacement is
// installed.
RealDialogs realDialogs;
Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs() {
    return current ? *current : realDialogs;
}

void setDialogs(Dialogs* d) {
    // Only the pointer is stored; the object is neither copied nor deleted here, so it must stay
    // alive while installed.
    current = d;
}

} // namespace qm
