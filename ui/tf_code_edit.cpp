/*
 * Builds the code editor window: a command palette, a vertical splitter holding a tab widget of
 * kCodeTabs CodeEditors above a horizontal splitter of two plain-text panels, and a three-label
 * status bar. formShow loads every tab from the project on each show the program itself makes, and
 * records what it loaded in shown_. commit writes the tabs back and resets shown_, so
 * hasUncommittedEdits only ever compares the editors against shown_. While windows_.run reports a
 * running project, opening, committing and closing all give way to the run. Closing the window
 * either hides it or, when closingEndsProgram says so, quits the application through a queued call
 * once the close has been agreed.
 */
#include "ui/tf_code_edit.h"

#include "project/code_tabs.h"
#include "project/parameters.h"
#include "project/pipeline.h"
#include "text/cp1251.h"
#include "ui/code_editor.h"
#include "ui/code_find_dialog.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qm {

TFCodeEdit::TFCodeEdit(Windows& windows) : windows_(windows), session_(windows.session) {
    setObjectName(QStringLiteral("FCodeEdit"));
    actions_ = buildCodeEditActions(this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(buildPalette(actions_, central));
    auto* split = new QSplitter(Qt::Vertical, central);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(buildEditors());
    split->addWidget(buildPanels());
    // With a 3:1 ratio the code tabs get three quarters of any extra height and the panels get one
    // quarter.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    setCentralWidget(central);
    buildStatusBar();
    find_ = new CodeFindDialog(this);
    resize(1000, 760);
    connectCommands();
    updateCaption();
}

TFCodeEdit::~TFCodeEdit() {
    // Clears the run controller's jumpToStatement, when there is a controller, so that the
    // controller keeps nothing that was set from this window.
    if (windows_.run) windows_.run->jumpToStatement = nullptr;
}

QWidget* TFCodeEdit::buildEditors() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    for (int k = 0; k < kCodeTabs; ++k) {
        auto* ed = new CodeEditor(CodeEditor::Mode::Code, tabs_);
        ed->setObjectName(QStringLiteral("SynEdit%1").arg(k + 1));
        ed->setAccessibleName(toQ(codeTabCaption(k)).trimmed());
        editors_[static_cast<size_t>(k)] = ed;
        tabs_->addTab(ed, toQ(codeTabCaption(k)));
        // Each lambda captures its own editor, so a caret moving in a tab that is not current
        // leaves the panel alone.
        connect(ed, &CodeEditor::caretMoved, this, [this, ed] {
            if (ed == activeEditor()) updateCaretPanel();
        });
    }
    // Ctrl+F opens the find dialog from the first tab's editor only, as it always has.
    editors_[0]->setFindShortcut(true);
    connect(editors_[0], &CodeEditor::findRequested, this, &TFCodeEdit::findClick);
    // Switching tabs refreshes the panel with the caret of the newly current editor.
    connect(tabs_, &QTabWidget::currentChanged, this, &TFCodeEdit::updateCaretPanel);
    return tabs_;
}

QWidget* TFCodeEdit::buildPanels() {
    panels_ = new QSplitter(Qt::Horizontal, this);
    panels_->setObjectName(QStringLiteral("Splitter2"));
    // Each call builds one group box holding a fixed-font, non-wrapping text panel and appends it
    // to panels_. The cast is needed because panels_ is declared as a plain QWidget pointer.
    auto add = [this](const char* name, const QString& title) {
        auto* group = new QGroupBox(title, panels_);
        group->setObjectName(QStringLiteral("Group%1").arg(QString::fromLatin1(name)));
        auto* box = new QVBoxLayout(group);
        box->setContentsMargins(4, 4, 4, 4);
        auto* panel = new QPlainTextEdit(group);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setAccessibleName(title);
        panel->setLineWrapMode(QPlainTextEdit::NoWrap);
        panel->setFont(CodeEditor::fixedFont());
        box->addWidget(panel);
        static_cast<QSplitter*>(panels_)->addWidget(group);
        return panel;
    };
    text_ = add("RichEdit1", QStringLiteral("Текстовая панель"));
    tech_ = add("RichEdit2", QStringLiteral("Техническая панель"));
    return panels_;
}

// Three panels of 100 pixels: the caret, an empty one, the hints (which take the rest).
void TFCodeEdit::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    caretPanel_ = new QLabel(statusBar());
    caretPanel_->setObjectName(QStringLiteral("StatusCaret"));
    caretPanel_->setFixedWidth(100);
    auto* empty = new QLabel(statusBar());
    empty->setObjectName(QStringLiteral("StatusEmpty"));
    empty->setFixedWidth(100);
    hintPanel_ = new QLabel(statusBar());
    hintPanel_->setObjectName(QStringLiteral("StatusHint"));
    hintPanel_->setMinimumWidth(100);
    statusBar()->addWidget(caretPanel_);
    statusBar()->addWidget(empty);
    statusBar()->addWidget(hintPanel_, 1);
}

CodeEditor* TFCodeEdit::activeEditor() const {
    // currentIndex is -1 when the tab widget has no current page; that case is clamped to tab 0.
    return editors_[static_cast<size_t>(std::max(tabs_->currentIndex(), 0))];
}

QString TFCodeEdit::caretPanelText() const {
    return caretPanel_->text();
}

QString TFCodeEdit::hintPanelText() const {
    return hintPanel_->text();
}

void TFCodeEdit::updateCaretPanel() {
    // updateCaretPanel can be reached through editor signals that were connected before
    // buildStatusBar created the label; until the label exists it does nothing.
    if (!caretPanel_) return;
    const CodeEditor* ed = activeEditor();
    caretPanel_->setText(toQ(caretText(ed->caretLine() + 1, ed->caretColumn() + 1)));
}

void TFCodeEdit::updateCaption() {
    const std::string& title = session_.doc.projectTitle;
    // The unnamed-project title is shown exactly as it is; any other title is treated as a path
    // and converted with pathToQ.
    const QString shown = title == unnamedProject() ? toQ(title) : pathToQ(title);
    setWindowTitle(QStringLiteral("FCodeEdit  ") + shown);
}

// Every tab anew from the project: edits that were not committed are gone.
void TFCodeEdit::formShow() {
    const CodeTabs contents = codeTabContents(session_.doc.vizor.project);
    for (int k = 0; k < kCodeTabs; ++k) {
        CodeEditor* ed = editors_[static_cast<size_t>(k)];
        ed->setLines(toQ(contents[static_cast<size_t>(k)]));
        // shown_ stores the lines read back from the editor rather than the project text, so that
        // hasUncommittedEdits compares like with like.
        shown_[static_cast<size_t>(k)] = ed->lines();
        tabs_->setTabText(k, toQ(codeTabCaption(k)));
    }
    updateCaption();
    showErrorMarks();
    updateCaretPanel();
}

void TFCodeEdit::showEvent(QShowEvent* event) {
    // Spontaneous shows, which come from the window system, do not reload the tabs, so restoring
    // the window keeps the user's edits. Only a show made by the program reloads.
    if (!event->spontaneous()) formShow();
    QMainWindow::showEvent(event);
}

bool TFCodeEdit::openFromMain() {
    // During a run the result only says whether the editor was already open; a hidden editor stays
    // hidden.
    if (windows_.run && windows_.run->running()) {
        // The run owns the parameters; an open editor only comes to the front.
        if (isVisible()) raise();
        return isVisible();
    }
    try {
        // If prepareDeclarations throws, its error is shown over the main window and the editor is
        // not shown.
        prepareDeclarations(session_.doc);
    } catch (const std::exception& e) {
        dialogs().error(windows_.main, errorText(e));
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

void TFCodeEdit::commit() {
    // During a run the commit does nothing and leaves shown_ as it was, so the edits still count
    // as uncommitted.
    if (windows_.run && windows_.run->running()) return; // the run owns the project
    CodeTabs tabs;
    std::array<QStringList, kCodeTabs> lines;
    for (int k = 0; k < kCodeTabs; ++k) {
        // The lines are read once and used both for the conversion and for shown_. If fromQ
        // throws, neither the project nor shown_ is touched.
        lines[static_cast<size_t>(k)] = editors_[static_cast<size_t>(k)]->lines();
        tabs[static_cast<size_t>(k)] = fromQ(lines[static_cast<size_t>(k)]);
    }
    if (commitCodeTabs(session_.doc.vizor.project, tabs)) session_.modified = true;
    shown_ = lines;
}

bool TFCodeEdit::commitShowingError() {
    try {
        commit();
        return true;
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return false;
    }
}

bool TFCodeEdit::hasUncommittedEdits() const {
    for (int k = 0; k < kCodeTabs; ++k)
        if (editors_[static_cast<size_t>(k)]->lines() != shown_[static_cast<size_t>(k)])
            return true;
    return false;
}

bool TFCodeEdit::settleEdits() {
    // A hidden window never asks, even when its tabs differ from shown_.
    if (!isVisible() || !hasUncommittedEdits()) return true;
    switch (dialogs().question(this, QStringLiteral("Сохранить изменения кода в проекте?"), true)) {
    case Dialogs::Answer::Yes:
        return commitShowingError();
    case Dialogs::Answer::No:
        // For "Нет" the text stays in the editors and the project is unchanged. Because shown_
        // takes the current text, those edits no longer count as uncommitted.
        for (int k = 0; k < kCodeTabs; ++k)
            shown_[static_cast<size_t>(k)] = editors_[static_cast<size_t>(k)]->lines();
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

// Closing hides the window, unless the main window and the calculator are hidden too: then the
// program ends. Before that, or before edits not committed are asked about, a run must end.
void TFCodeEdit::closeEvent(QCloseEvent* event) {
    if (windows_.run && windows_.run->running()) {
        // Hiding the editor does not disturb the run; ending the program or committing does.
        if (!windows_.closingEndsProgram(this) && !hasUncommittedEdits()) {
            event->accept();
            find_->hide();
            return;
        }
        event->ignore();
        const auto answer = dialogs().question(
            this, QStringLiteral("Выполнение проекта не закончено. Остановить его?"), false);
        if (answer == Dialogs::Answer::Yes) {
            // The close does not happen now. closeAfterRun_ records the request, and the stop is
            // only requested.
            closeAfterRun_ = true;
            windows_.run->requestStop();
        }
        return;
    }
    // Edits are settled before the main window asks about saving, so a commit here, which sets
    // session_.modified, is already among the changes it asks about.
    if (!settleEdits()) {
        event->ignore();
        return;
    }
    const bool endsProgram = windows_.closingEndsProgram(this);
    if (endsProgram && windows_.main && !windows_.main->askToSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    find_->hide();
    // The quit is queued so that this close event finishes before the application starts to quit.
    if (endsProgram) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFCodeEdit::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // The first time the window is activated, tab 0 is selected and its editor takes the focus;
    // later activations keep the tab the user chose.
    if (!activatedOnce_) {
        activatedOnce_ = true;
        tabs_->setCurrentIndex(0);
        editors_[0]->setFocus();
    }
    updateCaretPanel();
}

// The hints of this window's commands go to the third panel, never over the caret.
bool TFCodeEdit::event(QEvent* event) {
    // Status tips are taken here and never handed to QMainWindow, so its temporary status message
    // never covers the caret panel.
    if (event->type() == QEvent::StatusTip) {
        hintPanel_->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace qm
