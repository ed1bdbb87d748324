/*
 * Turns argv into RunOptions in one pass. Options that take a value consume the next argument, and
 * the first argument that is neither an option nor a value is FILE. A repeated single-valued
 * option keeps its last value, while each --set is appended. Timeout and memory-limit texts are
 * checked by their own helpers. Every rejection throws UsageError with a one-line reason. A
 * missing FILE is an error only when neither --help nor --version was given.
 */
#include "options.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qm {

const char* const kUsage =
    "usage: quillmark-run [options] FILE\n"
    "  FILE                     a project (*.qmp) or a code module (*.qmu), run as the main code\n"
    "                           of a project whose parameter table is empty\n"
    "  --decimal-separator C    '.' or ',': the user's decimal separator of the implicit\n"
    "                           conversions (default: that of the process locale)\n"
    "  --timeout SECONDS        stop after this much wall time, counted from the start: opening\n"
    "                           the database and loading the program included (exit status 3)\n"
    "  --memory-limit SIZE      bound on the memory one run may take: bytes, or a number with\n"
    "                           K, M or G (default 1G); a run that needs more ends with an error\n"
    "  --encoding NAME          utf-8 (default) or cp1251: the encoding of stdout and stderr\n"
    "  --set NAME=VALUE         replace the value cell of the table row of variable NAME\n"
    "  --print-program          write the assembled program text instead of running\n"
    "  --save-as OUT.qmp        save the project to OUT.qmp and do not run\n"
    "  --trace FILE             record every message to the drawing companion\n"
    "  --svg FILE, --dxf FILE   draw with the built-in companion and write the drawing\n"
    "  --db PATH                connect this database before the run\n"
    "  --help, --version\n";

// Any positive number, in the C locale's notation: "inf" and numbers too large for a double
// (+HUGE_VAL) are no limit; numbers too small for one are the smallest limit.
static double readTimeout(const std::string& v) {
    // The C locale is used because main sets the process locale: "1.5" must read the same
    // everywhere. The locale object is made once and reused.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const char* text = v.c_str();
    char* end = nullptr;
    errno = 0;
    double t = strtod_l(text, &end, c);
    // ERANGE with a small result means the text was below the double range; ERANGE with a huge
    // result is overflow, which is kept.
    const bool underflow = errno == ERANGE && std::fabs(t) < 1;
    // Refused: empty text, leading blanks (strtod would skip them), trailing characters, NaN, any
    // minus sign ("-0" included, through signbit) and a plain zero. "1e-400" passes as underflow
    // and becomes the smallest normal double. "1e400" and "inf" give infinity, which the watchdog
    // treats as no limit.
    if (v.empty() || std::isspace(static_cast<unsigned char>(v[0])) || *end != '\0' ||
        std::isnan(t) || std::signbit(t) || (t == 0 && !underflow))
        throw UsageError("--timeout takes a positive number of seconds");
    return underflow ? std::numeric_limits<double>::min() : t;
}

// A positive whole number of bytes, or of kibibytes, mebibytes or gibibytes with K, M or G.
static size_t memoryLimit(const std::string& v) {
    const char* const usage = "--memory-limit takes a size such as 512M or 2G";
    const size_t most = static_cast<size_t>(-1);
    size_t digits = 0, n = 0;
    for (; digits < v.size() && v[digits] >= '0' && v[digits] <= '9'; ++digits) {
        // Checked before each step, so n * 10 + 9 can never pass the size_t maximum.
        if (n > (most - 9) / 10) throw UsageError(usage);
        n = n * 10 + static_cast<size_t>(v[digits] - '0');
    }
    const std::string unit = v.substr(digits);
    // No unit is shift 0. Any text that is not K, M or G keeps -1 and is refused below.
    int shift = unit.empty() ? 0 : -1;
    if (unit == "K" || unit == "k") shift = 10;
    if (unit == "M" || unit == "m") shift = 20;
    if (unit == "G" || unit == "g") shift = 30;
    // n > most >> shift is exactly the case where n << shift would lose high bits.
    if (digits == 0 || n == 0 || shift < 0 || n > (most >> shift)) throw UsageError(usage);
    return n << shift;
}

RunOptions parseOptions(int argc, char** argv) {
    RunOptions o;
    // Takes the next argument whatever it looks like, so a value may begin with "-". The error
    // names the option that was missing its value.
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) throw UsageError(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--decimal-separator") {
            std::string v = value(i);
            if (v != "." && v != ",") throw UsageError("--decimal-separator takes '.' or ','");
            o.decimalSeparator = v[0];
        } else if (a == "--timeout") {
            o.timeoutSeconds = readTimeout(value(i));
        } else if (a == "--memory-limit") {
            o.memoryLimit = memoryLimit(value(i));
        } else if (a == "--encoding") {
            std::string v = value(i);
            if (v == "utf-8" || v == "utf8" || v == "UTF-8")
                o.encoding = OutputEncoding::Utf8;
            else if (v == "cp1251" || v == "windows-1251")
                o.encoding = OutputEncoding::Cp1251;
            else
                throw UsageError("--encoding takes utf-8 or cp1251");
        } else if (a == "--set") {
            std::string v = value(i);
            size_t eq = v.find('=');
            // NAME must not be empty. The split is at the first '=', so "a=b=c" sets a to "b=c",
            // and "a=" sets a to empty text.
            if (eq == std::string::npos || eq == 0) throw UsageError("--set takes NAME=VALUE");
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--print-program")
            o.printProgram = true;
        else if (a == "--save-as")
            o.saveAs = value(i);
        else if (a == "--trace")
            o.tracePath = value(i);
        else if (a == "--svg")
            o.svgPath = value(i);
        else if (a == "--dxf")
            o.dxfPath = value(i);
        else if (a == "--db")
            o.dbPath = value(i);
        else if (a.size() > 1 && a[0] == '-')
            throw UsageError("unknown option " + a);
        else if (!o.file.empty())
            throw UsageError("only one FILE may be given");
        else
            o.file = a;
    }
    if (o.file.empty() && !o.help && !o.version) throw UsageError("no FILE given");
    return o;
}

} // namespace qm
