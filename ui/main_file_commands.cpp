// The main window's project commands: "Новый", open, save, save as, the unsaved-changes
// question and the additional information bound to the project.
#include "ui/tf_quillmark.h"

#include "project/file_format.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/main_slides.h"
#include "ui/main_table.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_code_edit.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_rezult_window.h"
#include "ui/windows.h"

#include <QAction>

namespace qm {

namespace {

const QString kOpenFilter = QStringLiteral("Файлы Quillmark (*.qmp);;Все файлы (*)");
const QString kSaveFilter = QStringLiteral("Файл Quillmark (*.qmp)");

} // namespace

// Only the name changes: table, slides and code stay, and the next save asks for a file.
void TFQuillmark::newProjectClick() {
    setProjectFileName(toQ(unnamedProject()));
    dialogFolder_ = pathToQ(programFolder());
    dialogs().message(this, QStringLiteral("Внимание! Изменилось только имя проекта"));
}

void TFQuillmark::openClick() {
    if (!askToSaveChanges()) return;
    const QString path =
        dialogs().openFile(this, QStringLiteral("Открыть проект"), dialogFolder_, kOpenFilter);
    if (!path.isEmpty()) open(path);
}

void TFQuillmark::openProject(const QString& path) {
    if (windows_.run && windows_.run->running()) return;
    if (askToSaveChanges()) open(path);
}

// The file hooks, noting in `replaced` whether the open got as far as replacing the project.
ProjectHooks TFQuillmark::replacingHooks(bool& replaced) {
    ProjectHooks hooks = fileHooks();
    auto closeWindows = hooks.closeWindows;
    hooks.closeWindows = [&replaced, closeWindows] {
        replaced = true;
        closeWindows();
    };
    return hooks;
}

// The table and the notes of a project that has just replaced the open one.
void TFQuillmark::showReplacedProject(bool modified) {
    table_->reload();
    showAdditionalInfo();
    session_.modified = modified;
}

void TFQuillmark::open(const QString& path) {
    bool replaced = false;
    ProjectHooks hooks = replacingHooks(replaced);
    try {
        loadProject(session_.doc, pathFromQ(path), hooks);
    } catch (const std::exception& e) {
        // A file that cannot be read leaves everything as it was; an error after the project
        // was replaced (a cell, the database) leaves the new project open.
        if (replaced) showReplacedProject(false);
        dialogs().error(this, errorText(e));
        return;
    }
    showReplacedProject(false);
    rememberFolder();
}

bool TFQuillmark::restoreProject(const RecoveryCopy& copy) {
    bool replaced = false;
    ProjectHooks hooks = replacingHooks(replaced);
    try {
        RecoveryStore::restore(session_.doc, copy, hooks);
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        if (!replaced) return false;
    }
    showReplacedProject(true);
    rememberFolder();
    return true;
}

bool TFQuillmark::saveClick() {
    if (windows_.run && windows_.run->running()) return false;
    try {
        if (!saveProject(session_.doc, fileHooks())) return false;
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return false;
    }
    session_.modified = false;
    rememberFolder();
    return true;
}

bool TFQuillmark::saveAsClick() {
    if (windows_.run && windows_.run->running()) return false;
    try {
        if (!saveProjectAs(session_.doc, fileHooks())) return false;
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return false;
    }
    session_.modified = false;
    rememberFolder();
    return true;
}

// The dialogs open where the project was last opened or saved.
void TFQuillmark::rememberFolder() {
    dialogFolder_ = pathToQ(folderOf(session_.doc.projectFileName));
}

ProjectHooks TFQuillmark::fileHooks() {
    ProjectHooks hooks = session_.databaseHooks();
    hooks.closeWindows = [this] {
        if (windows_.codeEdit) windows_.codeEdit->hide();
        if (windows_.result) windows_.result->hide();
        actions_.showResult->setChecked(false);
        slides_->showStartPicture();
    };
    // An open code editor's tabs are the project's code being saved.
    hooks.takeEditorTexts = [this] {
        if (windows_.codeEdit && windows_.codeEdit->isVisible()) windows_.codeEdit->commit();
    };
    hooks.fileNameChanged = [this](const std::string&) { updateCaption(); };
    hooks.slidesChanged = [this] { slides_->reload(); };
    hooks.askSaveFileName = [this]() -> std::optional<std::string> {
        const QString path = dialogs().saveFile(this, QStringLiteral("Сохранить проект как"),
                                                dialogFolder_, kSaveFilter, QStringLiteral("qmp"));
        if (path.isEmpty()) return std::nullopt;
        return pathFromQ(path);
    };
    return hooks;
}

bool TFQuillmark::askToSaveChanges() {
    if (windows_.codeEdit && !windows_.codeEdit->settleEdits()) return false;
    if (!session_.modified) return true;
    switch (dialogs().question(this, QStringLiteral("Сохранить изменения в проекте?"), true)) {
    case Dialogs::Answer::Yes:
        return saveClick();
    case Dialogs::Answer::No:
        return true;
    case Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void TFQuillmark::additionalInfoClick() {
    wireWindows();
    if (!windows_.dopText) return;
    windows_.dopText->show();
    windows_.dopText->raise();
}

// The window's lines become the project's at once; while a run owns the project they wait.
void TFQuillmark::takeAdditionalInfo() {
    if (fillingAdditionalInfo_ || !windows_.dopText) return;
    if (windows_.run && windows_.run->running()) {
        additionalInfoPending_ = true;
        return;
    }
    additionalInfoPending_ = false;
    try {
        session_.doc.additionalInfo = fromQ(windows_.dopText->lines());
        markModified();
    } catch (const EncodingError& e) {
        dialogs().error(windows_.dopText, errorText(e));
        showAdditionalInfo();
    }
}

void TFQuillmark::showAdditionalInfo() {
    wireWindows();
    if (!windows_.dopText) return;
    fillingAdditionalInfo_ = true;
    windows_.dopText->setLines(toQ(session_.doc.additionalInfo));
    fillingAdditionalInfo_ = false;
}

} // namespace qm
