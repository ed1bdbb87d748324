// Scripted dialogs for window tests: every box is recorded, every question answered from a
// queue, so no test waits on a modal window.
#pragma once

#include "ui/dialogs.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace qm::test {

class FakeDialogs : public Dialogs {
  public:
    FakeDialogs() { setDialogs(this); }
    ~FakeDialogs() override { setDialogs(nullptr); }

    void message(QWidget*, const QString& text) override { messages << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    bool statementError(QWidget*, const QString& message, const QString& where,
                        bool offerJump) override {
        statementErrors << message;
        statementWheres << where;
        return offerJump && jumpToError;
    }
    Answer question(QWidget*, const QString& text, bool withCancel) override {
        questions << text;
        Answer a = answers.isEmpty() ? Answer::Cancel : answers.dequeue();
        return (!withCancel && a == Answer::Cancel) ? Answer::No : a;
    }
    QString openFile(QWidget*, const QString& caption, const QString& dir,
                     const QString& filter) override {
        fileDialogs << caption + "|" + dir + "|" + filter;
        return openPaths.isEmpty() ? QString() : openPaths.dequeue();
    }
    QString saveFile(QWidget*, const QString& caption, const QString& dir, const QString& filter,
                     const QString& suffix) override {
        fileDialogs << caption + "|" + dir + "|" + filter + "|" + suffix;
        return savePaths.isEmpty() ? QString() : savePaths.dequeue();
    }
    // A modal dialog: `onExec` fills it in (or not) and gives the result code.
    int exec(QWidget* dlg) override {
        execCount++;
        return onExec ? onExec(dlg) : QDialog::Rejected;
    }

    // A document to open: recorded, and "opened" unless `openFails`.
    bool openUrl(const QUrl& url) override {
        openedUrls << url;
        return !openFails;
    }

    QStringList messages, errors, statementErrors, statementWheres, questions, fileDialogs;
    QList<QUrl> openedUrls;
    bool openFails = false;
    QQueue<Answer> answers;
    QQueue<QString> openPaths, savePaths;
    bool jumpToError = false;
    std::function<int(QWidget*)> onExec;
    int execCount = 0;
};

} // namespace qm::test
