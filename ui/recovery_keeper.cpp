#include "ui/recovery_keeper.h"

#include "ui/dialogs.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include "project/file_format.h"

#include <QFileInfo>

namespace qm {

RecoveryKeeper::RecoveryKeeper(Windows& windows, const std::string& folder)
    : windows_(windows), store_(folder) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &RecoveryKeeper::poll);
    poll_.start();
}

RecoveryKeeper::~RecoveryKeeper() {
    store_.discard();
}

// The project as its file would hold it, or nothing while a run owns the document.
static std::optional<StringList> projectLines(Windows& w) {
    if (w.run && w.run->running()) return std::nullopt;
    try {
        return buildProjectLines(w.session.doc);
    } catch (const std::exception&) {
        return std::nullopt; // a text the file cannot hold: the save will say so
    }
}

void RecoveryKeeper::poll() {
    if (!windows_.session.modified) {
        if (everSaved_) {
            store_.discard(); // saved or replaced: nothing left to recover
            everSaved_ = false;
            lastSaved_.clear();
        }
        return;
    }
    std::optional<StringList> lines = projectLines(windows_);
    if (!lines) return;
    if (*lines != lastSeen_) { // still changing: wait until it settles
        lastSeen_ = std::move(*lines);
        return;
    }
    if (*lines == lastSaved_) return;
    if (everSaved_ && sinceSave_.elapsed() < kMinIntervalMs) return;
    write(std::move(*lines));
}

void RecoveryKeeper::saveNow() {
    if (!windows_.session.modified) return;
    std::optional<StringList> lines = projectLines(windows_);
    if (lines && *lines != lastSaved_) write(std::move(*lines));
}

void RecoveryKeeper::write(StringList lines) {
    try {
        store_.save(windows_.session.doc);
    } catch (const std::exception&) {
        return; // the state folder cannot be written: the next poll tries again
    }
    lastSaved_ = std::move(lines);
    everSaved_ = true;
    sinceSave_.start();
}

bool RecoveryKeeper::offerRestore() {
    std::vector<RecoveryCopy> copies = store_.orphans();
    if (copies.empty()) return false;
    const RecoveryCopy& copy = copies.front();
    const QString name = copy.originalName == unnamedProject()
                             ? toQ(copy.originalName)
                             : QFileInfo(pathToQ(copy.originalName)).fileName();
    const QString question = QStringLiteral("Восстановить несохранённый проект «%1»?").arg(name);
    if (dialogs().question(windows_.main, question, false) != Dialogs::Answer::Yes) {
        RecoveryStore::remove(copy);
        return false;
    }
    return windows_.main->restoreProject(copy);
}

} // namespace qm
