// The code editor's commands: save, run, the output panels, undo and redo, find, module files
// and the primitive buttons.
#include "ui/tf_code_edit.h"

#include "project/code_tabs.h"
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
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

namespace qm {

namespace {

// Module files are offered first in the dialogs, then any file.
const QString kModuleFilter = QStringLiteral("Модуль Quillmark (*.qmu);;Все файлы (*)");

// A byte column of a UTF-8 line as a column of its QString.
int charColumn(const std::string& utf8Line, int byteColumn) {
    // Only the first byteColumn bytes are decoded, so the result counts the QString characters
    // before that byte; for "да x" a byte column of 5 (two 2-byte letters and a space) gives 3.
    return static_cast<int>(
        QString::fromStdString(utf8Line.substr(0, static_cast<size_t>(byteColumn))).size());
}

} // namespace

// Uses actions_, find_, tabs_ and panels_ as already built, so it must run after they exist.
void TFCodeEdit::connectCommands() {
    const CodeEditActions& a = actions_;
    connect(a.save, &QAction::triggered, this, &TFCodeEdit::commitShowingError);
    connect(a.menuSave, &QAction::triggered, this, &TFCodeEdit::commitShowingError);
    connect(a.saveAll, &QAction::triggered, this, &TFCodeEdit::saveAllClick);
    connect(a.menuSaveAll, &QAction::triggered, this, &TFCodeEdit::saveAllClick);
    // Brings the main window forward, then runs its open command, only if there is a main window.
    connect(a.menuOpen, &QAction::triggered, this, [this] {
        mainFormClick();
        if (windows_.main) windows_.main->actions().open->trigger();
    });
    connect(a.run, &QAction::triggered, this, &TFCodeEdit::runClick);
    connect(a.stop, &QAction::triggered, this, [this] {
        if (windows_.run) windows_.run->requestStop();
    });
    connect(a.results, &QAction::toggled, this, &TFCodeEdit::resultsClick);
    connect(a.mainForm, &QAction::triggered, this, &TFCodeEdit::mainFormClick);
    // Undo and redo act on whichever tab is active at the time of the click.
    connect(a.undo, &QAction::triggered, this, [this] { activeEditor()->undo(); });
    connect(a.redo, &QAction::triggered, this, [this] { activeEditor()->redo(); });
    connect(a.find, &QAction::triggered, this, &TFCodeEdit::findClick);
    connect(find_, &CodeFindDialog::findNext, this, &TFCodeEdit::findNext);
    // Each button passes its own index; primitiveClick turns it into a kind text.
    for (int k = 0; k < 9; ++k)
        connect(a.primitives[static_cast<size_t>(k)], &QAction::triggered, this,
                [this, k] { primitiveClick(k); });

    auto* tabMenu = new QMenu(this);
    tabMenu->setObjectName(QStringLiteral("PopupMenu2"));
    tabMenu->addAction(QStringLiteral("Сохранить модуль"), this, &TFCodeEdit::saveModuleClick)
        ->setObjectName(QStringLiteral("SaveModule"));
    tabMenu->addAction(QStringLiteral("Загрузить модуль"), this, &TFCodeEdit::loadModuleClick)
        ->setObjectName(QStringLiteral("LoadModule"));
    // The module items always act on the active tab, since both handlers use activeEditor.
    tabs_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        tabs_->tabBar(), &QWidget::customContextMenuRequested, this,
        [this, tabMenu](const QPoint& pos) { tabMenu->popup(tabs_->tabBar()->mapToGlobal(pos)); });

    // Without a run controller neither the stop command nor the run-state updates are wired.
    if (windows_.run) {
        connect(windows_.run, &RunController::runningChanged, this, &TFCodeEdit::runningChanged);
        connect(windows_.run, &RunController::finished, this, &TFCodeEdit::runFinished);
        windows_.run->jumpToStatement = [this](const SourceLocation& at) { showStatement(at); };
    }
}

// Commit, then the main window's save with its dialogs and messages.
void TFCodeEdit::saveAllClick() {
    // Does nothing without a main window or while a run goes on; a failed commit stops before the
    // main window's save.
    if (!windows_.main || (windows_.run && windows_.run->running())) return;
    if (!commitShowingError()) return;
    windows_.main->actions().save->trigger();
}

// Commit, then the main window's run; its output is copied here when it ends.
void TFCodeEdit::runClick() {
    if (!windows_.main || !windows_.run || windows_.run->running()) return;
    if (!commitShowingError()) return;
    // Set before the trigger because the run may start inside it; if no run started, the flag is
    // cleared at once so it does not stay set for a later run.
    runFromHere_ = true;
    windows_.main->actions().run->trigger();
    if (!windows_.run->running()) runFromHere_ = false;
}

void TFCodeEdit::resultsClick(bool down) {
    panels_->setVisible(down);
}

void TFCodeEdit::mainFormClick() {
    if (!windows_.main) return;
    windows_.main->show();
    windows_.main->raise();
    windows_.main->activateWindow();
}

void TFCodeEdit::findClick() {
    find_->show();
    find_->raise();
    find_->activateWindow();
    find_->edit()->setFocus();
}

// Always the first occurrence in the whole text of the active tab; nothing when there is none.
void TFCodeEdit::findNext(const QString& text) {
    CodeEditor* ed = activeEditor();
    // findFirst works on UTF-8 lines, so its columns are byte offsets; the lambda turns them into
    // QString columns for select, and a line past the end gives column 0.
    const StringList lines = ed->utf8Lines();
    const auto span = findFirst(lines, text.toStdString());
    if (!span) return;
    auto column = [&lines](int line, int byteColumn) {
        return line < static_cast<int>(lines.size())
                   ? charColumn(lines[static_cast<size_t>(line)], byteColumn)
                   : 0;
    };
    ed->select(span->line, column(span->line, span->column), span->endLine,
               column(span->endLine, span->endColumn));
    ed->ensureLineVisible(span->line);
}

QString TFCodeEdit::moduleFolder() const {
    // Until a module is saved or loaded, the dialogs start in the document's working folder.
    return moduleFolder_.isEmpty() ? pathToQ(session_.doc.vizor.workDir) : moduleFolder_;
}

void TFCodeEdit::saveModuleClick() {
    const QString path = dialogs().saveFile(this, QStringLiteral("Сохранить модуль"),
                                            moduleFolder(), kModuleFilter, QStringLiteral("qmu"));
    if (path.isEmpty()) return;
    try {
        saveModule(pathFromQ(path), fromQ(activeEditor()->lines()));
        // The folder is remembered only after a successful save; a throwing save leaves it as it
        // was.
        moduleFolder_ = pathToQ(folderOf(pathFromQ(path)));
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
    }
}

// The active tab's lines become the module's, as one step that undo takes back.
void TFCodeEdit::loadModuleClick() {
    const QString path =
        dialogs().openFile(this, QStringLiteral("Загрузить модуль"), moduleFolder(), kModuleFilter);
    if (path.isEmpty()) return;
    try {
        const StringList lines = loadModule(pathFromQ(path));
        activeEditor()->replaceLines(toQ(lines));
        moduleFolder_ = pathToQ(folderOf(pathFromQ(path)));
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
    }
}

bool TFCodeEdit::openModuleAsMainCode(const QString& path) {
    StringList lines;
    try {
        lines = loadModule(pathFromQ(path));
    } catch (const std::exception& e) {
        dialogs().error(windows_.main, errorText(e));
        return false;
    }
    // The module is read before anything changes, so a file that fails to load leaves the main
    // code untouched.
    if (!openFromMain()) return false;
    QStringList first = editor(0)->lines();
    // Keeps the first tab's lines up to the first line that is exactly "implementation" and
    // appends the module after it; without that line the tab becomes "implementation" plus the
    // module. Lines [unit, interface, implementation, old] with module [new] give [unit,
    // interface, implementation, new].
    const int marker = first.indexOf(QStringLiteral("implementation"));
    first = marker < 0 ? QStringList{QStringLiteral("implementation")} : first.mid(0, marker + 1);
    editor(0)->replaceLines(first + toQ(lines));
    tabs_->setCurrentIndex(0);
    moduleFolder_ = pathToQ(folderOf(pathFromQ(path)));
    return true;
}

// A button is enabled only when a generator is set and its kind is not empty; passing an empty
// function disables all nine.
void TFCodeEdit::setPrimitiveGenerator(std::function<void(const QString& kind)> open) {
    openGenerator_ = std::move(open);
    for (int k = 0; k < 9; ++k)
        actions_.primitives[static_cast<size_t>(k)]->setEnabled(openGenerator_ &&
                                                                *primitiveKind(k) != '\0');
}

void TFCodeEdit::primitiveClick(int button) {
    const QString kind = QString::fromUtf8(primitiveKind(button));
    // Buttons without a kind, or clicks with no generator set, do nothing.
    if (openGenerator_ && !kind.isEmpty()) openGenerator_(kind);
}

} // namespace qm
