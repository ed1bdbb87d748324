// Runs from the main window: the run command, what is disabled while it goes on, and what
// its end shows.
#include "ui/tf_quillmark.h"

#include "ui/drawing_window.h"
#include "ui/main_slides.h"
#include "ui/main_table.h"
#include "ui/run_controller.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_rezult_window.h"
#include "ui/windows.h"

#include <QAction>
#include <QPlainTextEdit>

namespace qm {

void TFQuillmark::runClick() {
    if (!windows_.run || windows_.run->running()) return;
    wireWindows();
    windows_.run->start(actions_.showResult->isChecked());
}

// While a run goes on the project is the run's: nothing changes it, opens another or starts a
// second run.
void TFQuillmark::runningChanged(bool running) {
    for (QAction* a : {actions_.newProject, actions_.open, actions_.save, actions_.run,
                       actions_.menuOpen, actions_.menuSave, actions_.menuSaveAs})
        a->setEnabled(!running);
    actions_.stop->setEnabled(running);
    table_->setLocked(running);
    slides_->setLocked(running);
    if (windows_.addSlide) windows_.addSlide->setLocked(running);
    if (windows_.drawing) windows_.drawing->setRunning(running);
    text_->setReadOnly(running);
    tech_->setReadOnly(running);
    if (!running && additionalInfoPending_) takeAdditionalInfo();
}

void TFQuillmark::runFinished(const RunOutcome& outcome) {
    if (outcome.completed && windows_.result) {
        windows_.result->setLines(outcome.resultText);
        if (actions_.showResult->isChecked()) {
            windows_.result->show();
            windows_.result->raise();
        }
    }
    if (windows_.drawing && windows_.drawing->refresh()) {
        windows_.drawing->show();
        windows_.drawing->raise();
    }
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

} // namespace qm
