// The differential test: random programs run twice, with every shortcut of the interpreter and
// with none (its general path), and everything they show is compared.
//
//   diff_fuzz [--programs N] [--seed S] [--out DIR] [--progress K] [--show SEED]
//
// Exit status: 0 no difference; 1 a difference (seed, program and both results printed, the
// program and a reduced one written to DIR); 3 a bad command line. A program that does not end
// within its bound of steps on either path is not compared; its seed is named at the end.
#include "tests/diff/generator.h"
#include "tests/diff/minimise.h"
#include "tests/diff/run_record.h"
#include "tests/diff/stats.h"

#include "interp/large_stack.h"
#include "text/cp1251.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace qm::diff;

struct Options {
    unsigned long long programs = 1000, seed = 1, progress = 0;
    std::string out = ".";
    bool show = false;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        char* end = nullptr;
        if (a == "--out") {
            o.out = v;
            continue;
        }
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (*v == '\0' || *end != '\0') return false;
        if (a == "--programs")
            o.programs = n;
        else if (a == "--seed")
            o.seed = n;
        else if (a == "--progress")
            o.progress = n;
        else if (a == "--show")
            o.seed = n, o.show = true;
        else
            return false;
    }
    return true;
}

std::string programText(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines)
        t += qm::cp1251ToUtf8(l) + "\n";
    return t;
}

// The program as a module file (Windows-1251, CR LF), to run again with quillmark-run.
std::string writeProgram(const Options& o, const std::string& name,
                         const std::vector<std::string>& lines) {
    const std::string path = o.out + "/" + name;
    std::ofstream f(path, std::ios::binary);
    for (const auto& l : lines)
        f << l << "\r\n";
    return path;
}

// Where a run that outruns its bound is stopped depends on how often it polls, which the
// shortcuts may change; two such runs are not compared.
bool comparable(const RunRecord& fast, const RunRecord& ref) {
    return !(fast.budgetSpent && ref.budgetSpent);
}

bool differs(const std::vector<std::string>& lines, char sep) {
    const RunRecord fast = runRecorded(lines, sep, qm::Tuning());
    const RunRecord ref = runRecorded(lines, sep, qm::Tuning::reference());
    return comparable(fast, ref) && fast != ref;
}

int report(const Options& o, std::uint64_t seed, const GeneratedProgram& p, const RunRecord& fast,
           const RunRecord& ref) {
    std::cout << "DIFFERENCE at seed " << seed << " (" << differingParts(fast, ref)
              << "), decimal separator '" << p.decimalSeparator << "'\n--- program\n"
              << programText(p.lines) << "--- with shortcuts\n"
              << describe(fast) << "--- general path\n"
              << describe(ref);
    std::cout << "written to " << writeProgram(o, "diff-" + std::to_string(seed) + ".qmu", p.lines)
              << "\n";
    const auto small = minimise(
        p.lines, [&](const std::vector<std::string>& l) { return differs(l, p.decimalSeparator); });
    std::cout << "--- reduced program (" << small.size() << " lines)\n" << programText(small);
    std::cout << "written to "
              << writeProgram(o, "diff-" + std::to_string(seed) + "-reduced.qmu", small) << "\n";
    return 1;
}

int run(const Options& o) {
    Stats stats;
    std::vector<std::uint64_t> unfinished; // seeds whose programs ran out of their bound of steps
    const auto start = std::chrono::steady_clock::now();
    for (unsigned long long k = 0; k < o.programs; ++k) {
        const std::uint64_t seed = o.seed + k;
        const GeneratedProgram p = generateProgram(seed);
        const RunRecord fast = runRecorded(p.lines, p.decimalSeparator, qm::Tuning());
        const RunRecord ref = runRecorded(p.lines, p.decimalSeparator, qm::Tuning::reference());
        if (o.show) {
            std::cout << programText(p.lines) << "---\n" << describe(ref);
            return comparable(fast, ref) && fast != ref ? report(o, seed, p, fast, ref) : 0;
        }
        // The generator's cost estimate rarely misses; such seeds are named, not fatal.
        if (!comparable(fast, ref)) {
            unfinished.push_back(seed);
            continue;
        }
        if (fast != ref) return report(o, seed, p, fast, ref);
        stats.add(ref, p.lines);
        if (o.progress && (k + 1) % o.progress == 0) {
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cout << k + 1 << " programs, no difference (" << s << " s)" << std::endl;
        }
    }
    std::cout << o.programs << " programs from seed " << o.seed << ", no difference\n"
              << stats.summary();
    if (!unfinished.empty()) {
        std::cout << unfinished.size() << " of them ran out of their bound of steps on both paths "
                  << "(not compared), seeds:";
        for (size_t i = 0; i < unfinished.size() && i < 20; ++i)
            std::cout << ' ' << unfinished[i];
        std::cout << (unfinished.size() > 20 ? " ...\n" : "\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: diff_fuzz [--programs N] [--seed S] [--out DIR] [--progress K] "
                     "[--show SEED]\n";
        return 3;
    }
    int status = 0;
    qm::runOnLargeStack([&] { status = run(o); });
    return status;
}
