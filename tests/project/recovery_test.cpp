// Recovery copies: a process that ends without cleaning up leaves a copy that the next start
// finds and restores under the original name; a live process's copy is never offered.
#include "project/recovery.h"

#include "project/file_format.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm;
namespace fs = std::filesystem;

namespace {

// mkdtemp replaces the XXXXXX in place and creates the folder. The destructor removes the folder
// together with everything the test wrote into it.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char tmpl[] = "/tmp/qm-recovery-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempFolder() { fs::remove_all(path); }
};

// The name is set through setProjectFileName. A table row, the first code block and the additional
// info are then filled in, so restore can be checked field by field.
ProjectDocument editedProject(const std::string& name) {
    ProjectDocument doc;
    setProjectFileName(doc, name);
    doc.table.rows = {{ru(u8"число"), "D", "50", ru(u8"диаметр")}};
    doc.vizor.project.code[0] = {"PRINTF(D);"};
    doc.additionalInfo = {ru(u8"не сохранено")};
    return doc;
}

// Saves a copy in a child process that then ends abruptly, as a killed program would.
void saveInDyingProcess(const std::string& folder, const ProjectDocument& doc) {
    // The child is a copy of the test process. It saves and then leaves through _exit, which skips
    // destructors and exit handlers, so nothing runs in the child after save.
    pid_t pid = ::fork();
    if (pid == 0) {
        RecoveryStore(folder).save(doc);
        ::_exit(0);
    }
    // The parent waits for the child, so the copy exists before the folder is read and its writer
    // no longer runs. WIFEXITED confirms the child ended through exit and not through a signal.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
}

} // namespace

TEST(Recovery, OrphanRestoresUnderTheOriginalName) {
    TempFolder tmp;
    // Neither folder is created here: saving evidently makes the state folder, and the original
    // file never has to exist.
    const std::string folder = (tmp.path / "state").string();
    const std::string original = (tmp.path / "work" / "Вал.qmp").string();
    saveInDyingProcess(folder, editedProject(original));

    // A second store on the same folder plays the part of the next start.
    RecoveryStore next(folder);
    auto orphans = next.orphans();
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].originalName, original);

    ProjectDocument doc;
    std::string captioned;
    ProjectHooks hooks;
    // Records the file name that restore reports through fileNameChanged.
    hooks.fileNameChanged = [&](const std::string& p) { captioned = p; };
    RecoveryStore::restore(doc, orphans[0], hooks);
    EXPECT_EQ(doc.projectFileName, original);
    EXPECT_EQ(captioned, original);
    // The work folder comes from the original name's folder and ends with a slash.
    EXPECT_EQ(doc.vizor.workDir, (tmp.path / "work").string() + "/");
    EXPECT_EQ(doc.table.rows, editedProject(original).table.rows);
    EXPECT_EQ(doc.vizor.project.code[0], StringList{"PRINTF(D);"});
    EXPECT_EQ(doc.additionalInfo, StringList{ru(u8"не сохранено")});
    EXPECT_TRUE(next.orphans().empty()); // restored copies are gone
}

TEST(Recovery, LiveCopyIsNotAnOrphanAndDiscardRemovesIt) {
    TempFolder tmp;
    // This store belongs to the running test process itself, so another store on the same folder
    // must not offer its copy.
    RecoveryStore mine(tmp.path.string());
    mine.save(editedProject(unnamedProject()));
    EXPECT_TRUE(mine.hasCopy());
    EXPECT_TRUE(RecoveryStore(tmp.path.string()).orphans().empty()); // this process still runs
    mine.discard();
    EXPECT_FALSE(mine.hasCopy());
    // The folder is empty afterwards, so discard leaves no file behind.
    EXPECT_TRUE(fs::is_empty(tmp.path));
}

TEST(Recovery, UnnamedProjectRestoresUnnamedInTheProgramFolder) {
    TempFolder tmp;
    saveInDyingProcess(tmp.path.string(), editedProject(unnamedProject()));
    auto orphans = RecoveryStore(tmp.path.string()).orphans();
    ASSERT_EQ(orphans.size(), 1u);
    ProjectDocument doc;
    RecoveryStore::restore(doc, orphans[0]);
    EXPECT_EQ(doc.projectFileName, unnamedProject());
    // An unnamed project has no folder of its own, so the work folder falls back to
    // programFolder().
    EXPECT_EQ(doc.vizor.workDir, programFolder());
}

TEST(Recovery, BrokenCopyStaysForAnotherTry) {
    TempFolder tmp;
    saveInDyingProcess(tmp.path.string(), editedProject("/x/p.qmp"));
    auto orphans = RecoveryStore(tmp.path.string()).orphans();
    ASSERT_EQ(orphans.size(), 1u);
    // The copy is overwritten with lines that do not read as a project, so restore must throw.
    writeLineFile(orphans[0].copyPath, {ru(u8"проект"), "", ru(u8"параметр"), "x"});
    ProjectDocument doc;
    doc.table.rows = {{"a", "b", "c", "d"}};
    EXPECT_THROW(RecoveryStore::restore(doc, orphans[0]), ProjectFileError);
    // The failed restore leaves the document's earlier rows untouched, and the copy is still
    // offered on the next look.
    EXPECT_EQ(doc.table.rows, (std::vector<TableRow>{{"a", "b", "c", "d"}}));
    EXPECT_EQ(RecoveryStore(tmp.path.string()).orphans().size(), 1u);
}
