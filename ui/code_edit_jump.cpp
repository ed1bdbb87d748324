// The code editor around runs: what a run disables, the output it copies, the gutter marks of
// its statement error, and the way from a statement or a drawn object to its line.
#include "ui/tf_code_edit.h"

#include "project/code_tabs.h"
#include "project/parameters.h"
#include "project/pipeline.h"
#include "ui/code_editor.h"
#include "ui/main_table.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include "text/cp1251.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace qm {

// While a run goes on the project is the run's: no commit, no second run; "Стоп" ends it.
void TFCodeEdit::runningChanged(bool running) {
    actions_.run->setEnabled(!running);
    actions_.saveAll->setEnabled(!running);
    actions_.stop->setEnabled(running);
    if (running) {
        lastError_.reset();
        showErrorMarks();
    } else if (pendingJump_) {
        const SourceLocation at = *pendingJump_;
        pendingJump_.reset();
        showStatement(at);
    }
}

void TFCodeEdit::runFinished(const RunOutcome& outcome) {
    if (runFromHere_ && windows_.main) {
        runFromHere_ = false;
        text_->setPlainText(windows_.main->textPanel()->toPlainText());
        tech_->setPlainText(windows_.main->techPanel()->toPlainText());
    }
    lastError_ = outcome.statementError;
    showErrorMarks();
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

// The gutter mark of the last run's statement error, until the next run.
void TFCodeEdit::showErrorMarks() {
    for (CodeEditor* ed : editors_)
        ed->setErrorLines({});
    if (!lastError_ || !isVisible()) return; // showing the window marks it again
    const auto at = editorLineOf(*lastError_, editors_[0]->utf8Lines());
    if (at) editor(at->tab)->setErrorLines({at->line});
}

void TFCodeEdit::showStatement(const SourceLocation& where) {
    if (where.section == declarationsSection()) {
        if (const auto row = declarationRow(session_.doc.table, where.line)) {
            showTableRow(*row);
            return;
        }
    }
    if (where.section == tableSection()) {
        showTableRow(where.line - 1);
        return;
    }
    const bool wasVisible = isVisible();
    show(); // a hidden editor loads the code as it ran
    raise();
    activateWindow();
    if (!wasVisible) activatedOnce_ = true; // the focus goes to the statement's line
    const auto at = editorLineOf(where, editors_[0]->utf8Lines());
    if (at) goToLine(at->tab, at->line);
}

// A run may be drawing into a new picture while the old one is still on the screen: a hidden
// editor opens on its statement once the run has ended.
void TFCodeEdit::showDrawnStatement(const QString& section, int line) {
    SourceLocation at;
    try {
        at = SourceLocation{fromQ(section), line};
    } catch (const EncodingError&) {
        return; // no section of ours has such a name
    }
    if (windows_.run && windows_.run->running() && !isVisible()) {
        pendingJump_ = at;
        return;
    }
    showStatement(at);
}

void TFCodeEdit::goToLine(int tab, int line) {
    tabs_->setCurrentIndex(tab);
    CodeEditor* ed = editor(tab);
    ed->setCaret(line, 0);
    ed->ensureLineVisible(line);
    ed->markLine(line);
    ed->setFocus();
    updateCaretPanel();
}

void TFCodeEdit::showTableRow(int row) {
    if (!windows_.main) return;
    windows_.main->show();
    windows_.main->raise();
    windows_.main->activateWindow();
    QTableWidget* grid = windows_.main->table()->grid();
    if (row < 0 || row >= grid->rowCount()) return;
    grid->setCurrentCell(row, ColValue);
    if (QTableWidgetItem* item = grid->item(row, ColValue)) grid->scrollToItem(item);
    grid->setFocus();
}

} // namespace qm
