#include "db/mdb_import_process.h"

#include "db/database_error.h"
#include "db/mdb_import.h"
#include "db/sqlite_connection.h"
#include "text/cp1251.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;
const char kProgram[] = "quillmark-mdb-import";
const size_t kMaxReply = 64 * 1024; // an error message, never more
const int kPollMs = 20;

// The child program: beside the running one (the installed programs, the build's app/ folder),
// else where this build put it (the tests run from folders of their own).
std::string childProgram() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string beside =
            std::filesystem::path(std::string(self, size_t(n))).replace_filename(kProgram).string();
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
    return QM_MDB_IMPORT_BUILT;
}

// A fresh folder for the child's database, removed with it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& displayPath) {
        std::error_code ec;
        std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? "/tmp" : tmp) / "qm-mdb-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw DatabaseError(ru(u8"Не удалось создать временную папку для чтения файла "
                                   u8"Access '") +
                                displayPath + "': " + std::strerror(errno));
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Resident memory of a process, in bytes; 0 when it cannot be read.
size_t residentBytes(pid_t pid) {
    char name[64];
    std::snprintf(name, sizeof name, "/proc/%d/statm", int(pid));
    FILE* f = std::fopen(name, "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return got == 2 ? resident * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

std::string seconds(double s) {
    return std::to_string((long long)std::ceil(s));
}

DatabaseError outOfMemory(const std::string& displayPath, const ImportLimits& limits) {
    return DatabaseError(
        accessFileDamaged(displayPath, ru(u8"чтению не хватило ") +
                                           std::to_string((limits.memoryBytes + (1u << 19)) >> 20) +
                                           ru(u8" МБ памяти")));
}

enum class Verdict { Finished, Stopped, OutOfTime, OutOfMemory };

// One child from its start to its end.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::string& displayPath);
    ~Child();
    // Reads the reply until the child ends or a limit or the stop request ends it.
    Verdict watch(const ImportLimits& limits, const std::function<bool()>& stopRequested);
    const std::string& reply() const { return reply_; }
    int status() const { return status_; }

  private:
    void readReply();
    void kill();

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    std::string reply_;
};

Child::Child(const std::vector<std::string>& args, const std::string& displayPath) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw DatabaseError(ru(u8"Не удалось начать чтение файла Access '") + displayPath +
                            "': " + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // libmdb writes dumps of damaged pages to stdout and complaints to stderr: neither is the
    // reply, which comes through a descriptor of its own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], import_reply::kDescriptor);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
    if (rc != 0) {
        pid_ = -1;
        throw DatabaseError(ru(u8"Не удалось запустить чтение файла Access '") + displayPath +
                            "' (" + args[0] + "): " + std::strerror(rc));
    }
}

Child::~Child() {
    if (pid_ > 0) kill();
    if (out_ >= 0) close(out_);
}

void Child::kill() {
    ::kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

// What the pipe holds now; at its end the pipe is closed.
void Child::readReply() {
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n > 0) {
        reply_.append(buf, size_t(std::min<size_t>(size_t(n), kMaxReply - reply_.size())));
    } else if (n == 0 || errno != EINTR) {
        close(out_);
        out_ = -1;
    }
}

Verdict Child::watch(const ImportLimits& limits, const std::function<bool()>& stopRequested) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::min(limits.wallSeconds, 1e9)));
    for (;;) {
        if (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, kPollMs) > 0) readReply();
        } else {
            pid_t done = waitpid(pid_, &status_, WNOHANG);
            if (done == pid_ || (done < 0 && errno != EINTR)) {
                pid_ = -1;
                return Verdict::Finished;
            }
            poll(nullptr, 0, kPollMs);
        }
        Verdict verdict = Verdict::Finished;
        if (stopRequested && stopRequested())
            verdict = Verdict::Stopped;
        else if (Clock::now() >= deadline)
            verdict = Verdict::OutOfTime;
        else if (residentBytes(pid_) > limits.memoryBytes)
            verdict = Verdict::OutOfMemory;
        if (verdict != Verdict::Finished) {
            kill();
            return verdict;
        }
    }
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The child has ended by itself: its reply, or how it died.
void judgeEnd(const Child& child, const std::string& displayPath, const ImportLimits& limits) {
    const std::string& reply = child.reply();
    const int st = child.status();
    if (WIFEXITED(st) && WEXITSTATUS(st) == 0) {
        if (reply == import_reply::kDone) return;
        if (startsWith(reply, import_reply::kError))
            throw DatabaseError(reply.substr(std::strlen(import_reply::kError)));
    }
    if (reply == import_reply::kOutOfMemory) throw outOfMemory(displayPath, limits);
    if (WIFSIGNALED(st) && WTERMSIG(st) == SIGXCPU)
        throw DatabaseError(accessFileDamaged(displayPath, ru(u8"чтение заняло больше ") +
                                                               seconds(limits.cpuSeconds) +
                                                               ru(u8" с работы процессора")));
    throw DatabaseError(accessFileDamaged(displayPath, ru(u8"чтение оборвалось аварийно")));
}

} // namespace

ImportLimits ImportLimits::forFileSize(long long bytes) {
    const double mib = double(std::max(bytes, 0LL)) / double(1 << 20);
    ImportLimits l;
    // libmdb keeps little of the file in memory; the column buffers (up to 1 MiB per memo
    // column) and the OLE objects, read whole, are the most the import holds at once.
    l.memoryBytes = (size_t(256) << 20) + size_t(2 * std::max(bytes, 0LL));
    // Reading takes a small part of a second per megabyte; the rest is room for slow machines.
    l.cpuSeconds = 15 + mib;
    l.wallSeconds = 2 * l.cpuSeconds;
    return l;
}

std::unique_ptr<SqliteConnection> importAccessInChild(const std::string& utf8Path,
                                                      const std::string& displayPath,
                                                      const ImportLimits& limits,
                                                      const std::function<bool()>& stopRequested) {
    ScratchFolder folder(displayPath);
    const std::string target = folder.file("import.db");
    Child child({childProgram(), utf8Path, target, displayPath, seconds(limits.cpuSeconds),
                 std::to_string(limits.memoryBytes)},
                displayPath);
    switch (child.watch(limits, stopRequested)) {
    case Verdict::Stopped:
        throw DatabaseError(ru(u8"Чтение файла Access '") + displayPath + ru(u8"' прервано"));
    case Verdict::OutOfTime:
        throw DatabaseError(accessFileDamaged(displayPath, ru(u8"чтение не закончилось за ") +
                                                               seconds(limits.wallSeconds) +
                                                               ru(u8" с")));
    case Verdict::OutOfMemory:
        throw outOfMemory(displayPath, limits);
    case Verdict::Finished:
        judgeEnd(child, displayPath, limits);
        break;
    }
    return SqliteConnection::memoryCopyOf(target);
}

} // namespace qm
