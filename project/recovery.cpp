#include "project/recovery.h"

#include "project/file_format.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace qm {

namespace fs = std::filesystem;

namespace {

const char* const kCopySuffix = ".qmp";
const char* const kInfoSuffix = ".info";

// The start time of a process in clock ticks after boot (field 22 of /proc/PID/stat), or "".
std::string processStart(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')'); // the command name may hold blanks and parentheses
    if (close == std::string::npos) return "";
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int k = 3; k <= 22 && rest >> field; ++k)
        if (k == 22) return field;
    return "";
}

std::string ownerOf(long pid) {
    return std::to_string(pid) + "-" + processStart(pid);
}

// Whether the process that wrote a copy named `owner` still runs.
bool ownerAlive(const std::string& owner) {
    size_t dash = owner.find('-');
    if (dash == std::string::npos) return false;
    long pid = std::strtol(owner.substr(0, dash).c_str(), nullptr, 10);
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    return ownerOf(pid) == owner;
}

} // namespace

RecoveryStore::RecoveryStore(std::string folder)
    : folder_(std::move(folder)), owner_(ownerOf(static_cast<long>(::getpid()))) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

std::string RecoveryStore::defaultFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state && *state == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/state";
    }
    return base + "/quillmark/recovery/";
}

std::string RecoveryStore::copyPath() const {
    return folder_ + owner_ + kCopySuffix;
}

std::string RecoveryStore::infoPath() const {
    return folder_ + owner_ + kInfoSuffix;
}

void RecoveryStore::save(const ProjectDocument& doc) {
    StringList lines = buildProjectLines(doc);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) throw FileError(folder_ + ": " + ec.message());
    writeLineFile(copyPath(), lines);
    // The name is kept as the file system spells it, byte for byte.
    writeFileAtomically(infoPath(), doc.projectFileName + "\n");
}

void RecoveryStore::discard() {
    std::error_code ec;
    fs::remove(infoPath(), ec);
    fs::remove(copyPath(), ec);
}

bool RecoveryStore::hasCopy() const {
    std::error_code ec;
    return fs::exists(infoPath(), ec);
}

std::vector<RecoveryCopy> RecoveryStore::orphans() const {
    std::vector<std::pair<fs::file_time_type, RecoveryCopy>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const fs::path& p = entry.path();
        if (p.extension() != kInfoSuffix) continue;
        std::string owner = p.stem().string();
        if (owner == owner_ || ownerAlive(owner)) continue;
        RecoveryCopy c;
        c.copyPath = folder_ + owner + kCopySuffix;
        std::error_code e2;
        if (!fs::exists(c.copyPath, e2)) continue;
        try {
            std::string name = readFileBytes(p.string());
            c.originalName = name.substr(0, name.find('\n'));
        } catch (const FileError&) {
            continue;
        }
        found.emplace_back(fs::last_write_time(c.copyPath, e2), c);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RecoveryCopy> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

void RecoveryStore::restore(ProjectDocument& doc, const RecoveryCopy& copy,
                            const ProjectHooks& hooks) {
    // The slides are shown once the project is back in its own folder, where its pictures are.
    ProjectHooks inner = hooks;
    bool slidesChanged = false;
    inner.slidesChanged = [&slidesChanged] { slidesChanged = true; };
    auto rename = [&] {
        setProjectFileName(doc, copy.originalName);
        doc.vizor.workDir =
            copy.originalName == unnamedProject() ? programFolder() : folderOf(copy.originalName);
        if (hooks.fileNameChanged) hooks.fileNameChanged(copy.originalName);
        if (slidesChanged && hooks.slidesChanged) hooks.slidesChanged();
        remove(copy);
    };
    try {
        loadProject(doc, copy.copyPath, inner);
    } catch (const ProjectFileError&) {
        throw; // nothing was opened: the copy stays for another try
    } catch (...) {
        // A cell that does not convert or a database that does not connect: the project is
        // open all the same; name it before passing the error on.
        rename();
        throw;
    }
    rename();
}

void RecoveryStore::remove(const RecoveryCopy& copy) {
    std::error_code ec;
    fs::path info = fs::path(copy.copyPath).replace_extension(kInfoSuffix);
    fs::remove(info, ec);
    fs::remove(copy.copyPath, ec);
}

} // namespace qm
