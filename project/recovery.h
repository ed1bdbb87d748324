// Recovery copies of a project with unsaved changes, kept in the user's state folder so that a
// crash, a kill or a power cut loses no work. Each running program keeps at most one copy,
// named after its process; a copy whose process is gone is an orphan that the next start offers
// to restore.
#pragma once

#include "project/project_file.h"

#include <string>
#include <vector>

namespace qm {

struct RecoveryCopy {
    std::string copyPath;     // the copy, a project file
    std::string originalName; // the project's file name when the copy was made
};

class RecoveryStore {
  public:
    // `folder` is created when the first copy is written.
    explicit RecoveryStore(std::string folder);
    // $XDG_STATE_HOME/quillmark/recovery, or ~/.local/state/quillmark/recovery.
    static std::string defaultFolder();

    // Writes the project as it stands (atomically) with its file name beside it. Throws
    // FileError (or ProjectFileError for a text the file cannot hold).
    void save(const ProjectDocument& doc);
    // Removes this process's copy: a clean exit, or the project saved or replaced.
    void discard();
    bool hasCopy() const;

    // Copies left by processes that no longer run, newest first.
    std::vector<RecoveryCopy> orphans() const;
    // Opens an orphan into `doc` under its original name, then removes it. The project keeps
    // the changes that were never saved, so the caller marks it as modified.
    static void restore(ProjectDocument& doc, const RecoveryCopy& copy,
                        const ProjectHooks& hooks = {});
    static void remove(const RecoveryCopy& copy);

  private:
    std::string copyPath() const;
    std::string infoPath() const;

    std::string folder_;
    std::string owner_; // "<pid>-<process start time>": tells a live owner from a reused pid
};

} // namespace qm
