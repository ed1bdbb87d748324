// Every modal question the windows ask goes through this seam: message boxes, file dialogs and
// the password dialog. The program installs the real one; tests install a scripted one, so no
// test ever waits on a modal window.
#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace qm {

class Dialogs {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;
    // An information box with one OK button and the application's title (SHOWMESSAGE, notices).
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The error box: errors outside a run, conversion and file errors.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A statement error of a run: the fixed message, under it where and why. `offerJump` adds a
    // button "Перейти к ошибке"; true when the user pressed it.
    virtual bool statementError(QWidget* parent, const QString& message, const QString& where,
                                bool offerJump) = 0;
    // Да / Нет, or Да / Нет / Отмена when `withCancel`.
    virtual Answer question(QWidget* parent, const QString& text, bool withCancel) = 0;
    // File dialogs: the chosen path, or an empty string when cancelled. `filter` uses Qt's
    // ";;"-separated form.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter, const QString& defaultSuffix) = 0;
    // Shows the modal dialog `dlg` (exec) and returns its result code; tests answer instead.
    // The password dialog goes through here, so that its typed text can be scripted.
    virtual int exec(QWidget* dlg) = 0;
    // Opens a document in the user's application for it (the browser for a page); false when
    // none could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The dialogs in use (the real ones unless a test replaced them).
Dialogs& dialogs();
// Replaces the dialogs (tests); nullptr restores the real ones. The caller keeps ownership.
void setDialogs(Dialogs* d);

} // namespace qm
