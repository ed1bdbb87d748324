// quillmark-run: runs a project or a code module headless.
#include "extensions.h"
#include "options.h"
#include "runner_host.h"

#include "interp/errors.h"
#include "interp/large_stack.h"
#include "interp/state.h"
#include "project/run_file.h"
#include "text/cp1251.h"
#include "text/lines.h"

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <malloc.h>
#include <mutex>
#include <thread>

using namespace qm;

namespace {

// 2 covers command-line errors, unreadable files and a failed prepare. 3 wins over every other
// status once the watchdog has fired.
enum ExitStatus { kOk = 0, kRunFailed = 1, kBadInput = 2, kTimedOut = 3 };

// A code module is the main code of a project with an empty parameter table.
ProgramText moduleProgram(const StringList& lines) {
    ProgramText program;
    const std::string section = ru("основной код");
    for (size_t k = 0; k < lines.size(); ++k)
        program.add(lines[k], {section, static_cast<int>(k + 1)});
    return program;
}

// Stops the run from another thread once the time is up. A limit past the end of the clock's
// range (about 292 years of nanoseconds) is no limit.
class Watchdog {
  public:
    // room is the number of seconds from now to the clock's maximum. Zero, negative, NaN and
    // limits within 0.1% of room start no thread, so fired stays false. The margin keeps start
    // plus the converted duration from overflowing the clock.
    Watchdog(RunnerHost& host, double seconds) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const double room = std::chrono::duration<double>(Clock::time_point::max() - start).count();
        if (!(seconds > 0) || !(seconds < room * 0.999)) return;
        const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
        // Waits until the deadline or until the destructor sets finished_. If the deadline comes
        // first, fired is recorded and the host is told to stop.
        thread_ = std::thread([this, &host, deadline] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_until(lock, deadline, [this] { return finished_; })) {
                fired = true;
                host.stop = true;
            }
        });
    }
    // Setting finished_ under the mutex before notifying means the thread cannot miss the wakeup.
    // The join keeps the thread from outliving host and this object.
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    std::atomic<bool> fired{false};

  private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
};

// The suffix test ignores case, so "A.QMP" is a project. Every other name, including one shorter
// than four characters, is run as a code module.
bool isProject(const std::string& path) {
    std::string low = path;
    for (char& c : low)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return low.size() >= 4 && low.compare(low.size() - 4, 4, ".qmp") == 0;
}

// A code module: its lines, or the program text with --print-program.
int runModule(const RunOptions& opt, RunnerHost& host, CCompil& compil) {
    StringList lines;
    try {
        lines = readLineFile(opt.file);
    } catch (const std::exception& e) {
        host.writeRaw("error: " + std::string(e.what()) + "\n");
        return kBadInput;
    }
    if (!opt.sets.empty() || !opt.saveAs.empty()) {
        host.writeRaw("quillmark-run: --set and --save-as need a project (*.qmp)\n");
        return kBadInput;
    }
    ProgramText program = moduleProgram(lines);
    if (opt.printProgram) {
        for (const auto& l : program.lines)
            host.writeOut(l);
        return kOk;
    }
    // Panels are cleared only for a real run, never for --print-program.
    host.clearPanels();
    compil.runProgram(program);
    return kOk;
}

// The project file runner does the work. Its usage errors get the same hint line as command-line
// errors.
int runProject(const RunOptions& opt, RunnerHost& host, CCompil& compil, RunExtensions& ext) {
    ProjectRunOptions po;
    po.hooks = ext.projectHooks();
    po.sets = opt.sets;
    po.printProgram = opt.printProgram;
    po.saveAs = opt.saveAs;
    ProjectRunOutput out;
    out.printLine = [&](const std::string& line) { host.writeOut(line); };
    out.error = [&](const std::string& text) { host.reportError(text); };
    out.usageError = [&](const std::string& text) {
        host.writeErr("quillmark-run: ", text);
        host.writeRaw("(quillmark-run --help lists the options)\n");
    };
    return runProjectFile(opt.file, po, compil, out);
}

int execute(const RunOptions& opt, RunnerHost& host) {
    // The time counts from here: a database that takes long to open is stopped too.
    Watchdog watchdog(host, opt.timeoutSeconds);
    CCompil compil(host);
    // Zero means not given, so the interpreter keeps its own default.
    if (opt.decimalSeparator) compil.decimalSeparator = opt.decimalSeparator;
    if (opt.memoryLimit) compil.limits.memory = opt.memoryLimit;
    RunExtensions extensions(opt, [&host] { return host.stopRequested(); });
    try {
        extensions.prepare();
    } catch (const std::exception& e) {
        host.reportError(e.what());
        // A prepare interrupted by the watchdog reports a timeout rather than bad input.
        return watchdog.fired ? kTimedOut : kBadInput;
    }
    extensions.install(compil);
    int status = kOk;
    // The whole run, the finish step included, happens inside this callback. Its exceptions are
    // therefore caught here and turned into a status.
    runOnLargeStack([&] {
        try {
            status = isProject(opt.file) ? runProject(opt, host, compil, extensions)
                                         : runModule(opt, host, compil);
            // Drawing files are written only for a run that returned kOk; a thrown error skips
            // them.
            if (status == kOk) extensions.finish();
        } catch (const ScriptError& e) {
            host.finish();
            host.reportError(e.what());
            if (e.where.known()) host.writeErr("at: ", e.where.describe());
            status = kRunFailed;
        } catch (const std::exception& e) {
            host.finish();
            host.reportError(e.what());
            status = kRunFailed;
        }
    });
    host.finish();
    // Checked before any other status, so a stopped run always exits 3.
    if (watchdog.fired) return kTimedOut;
    // Errors reported during the run without a throw still turn a clean status into 1.
    if (status == kOk && host.hadStatementError) status = kRunFailed;
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Makes the process locale apply, which supplies the default decimal separator.
    std::setlocale(LC_ALL, "");
    // Scripts build long texts piece by piece; keep freed memory for the next piece instead of
    // returning it to the system (and faulting it in again) after every statement.
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    // With these settings, up to 32 MiB of freed memory stays in the heap, and blocks of 1 MiB or
    // more are mapped on their own.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    RunOptions opt;
    try {
        opt = parseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "quillmark-run: %s\n(quillmark-run --help lists the options)\n",
                     e.what());
        return kBadInput;
    }
    // --help is checked first, so it wins when both are given.
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return kOk;
    }
    if (opt.version) {
        std::puts("quillmark-run " QM_VERSION);
        return kOk;
    }
    RunnerHost host(opt.encoding, stdout, stderr);
    return execute(opt, host);
}
