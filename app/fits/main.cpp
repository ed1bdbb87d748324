// quillmark-fits: the limits-and-fits lookup on the command line.
//   quillmark-fits SIZE FIELD GRADE         50h7(-0.025) IT=25 upper=0 lower=-25
//   quillmark-fits --grade SIZE TOLERANCE   the code of the coarsest grade within TOLERANCE (mm)
#include "fits/dopuski.h"
#include "fits/grades.h"
#include "text/cp1251.h"
#include "text/numbers.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Printed to stdout on --help, and to stderr after any UsageError, right below its message.
const char* const kUsage =
    "usage: quillmark-fits SIZE FIELD GRADE\n"
    "       quillmark-fits --grade SIZE TOLERANCE\n"
    "       quillmark-fits --help | --version\n"
    "\n"
    "SIZE FIELD GRADE   the designation of a toleranced size, its IT value and its deviations\n"
    "                   in micrometres, e.g. quillmark-fits 50 h 7\n"
    "                   prints 50h7(-0.025) IT=25 upper=0 lower=-25\n"
    "--grade SIZE TOL   the grade code of the coarsest standard grade whose tolerance does not\n"
    "                   exceed TOL (mm): -1 for grade 01, -2 when no grade fits\n"
    "\n"
    "SIZE and TOL are in mm (\".\" or \",\" as decimal separator); FIELD is a shaft field a..zc,\n"
    "js or a hole field A..ZC, Js; GRADE is 01, 0, 1 ... 17. Messages go to stderr.\n";

// Signals a bad command line; main turns it into exit status 2 with the usage text.
struct UsageError {
    std::string what;
};

// A number as the project files write it: the first comma is taken as the decimal point.
double numberArgument(const std::string& text, const char* name) {
    std::string s = text;
    if (auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    double value = 0;
    if (!qm::readNumber(s, '.', value))
        throw UsageError{std::string(name) + " is not a number: " + text};
    return value;
}

// One line per message box, as quillmark-run writes them: a line break inside becomes "\n".
void printMessage(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += (text[i] == '\n' || text[i] == '\r') ? std::string("\\n") : std::string(1, text[i]);
    }
    std::cerr << "message: " << qm::cp1251ToUtf8(line) << "\n";
}

// Checks SIZE, then GRADE, then FIELD, so the first bad one is the one reported. It prints the
// designation, the IT value and both deviations on one line, for example 50h7(-0.025) IT=25
// upper=0 lower=-25.
int designation(const std::string& sizeArg, const std::string& fieldArg,
                const std::string& gradeArg) {
    const double size = numberArgument(sizeArg, "SIZE");
    if (!qm::isGradeText(gradeArg)) throw UsageError{"GRADE is not 01, 0, 1 ... 17: " + gradeArg};
    std::string field;
    try {
        // The field letters are handed to CDopuski in Windows-1251. Text that cannot be encoded is
        // reported as a bad FIELD.
        field = qm::utf8ToCp1251(fieldArg);
    } catch (const qm::EncodingError&) {
        throw UsageError{"FIELD is not a field: " + fieldArg};
    }
    // "01" becomes grade code -1; any other grade text that passed isGradeText is read as a plain
    // number, so "0" is 0 and "17" is 17.
    const int code = gradeArg == "01" ? -1 : std::stoi(gradeArg);
    qm::CDopuski dopuski;
    dopuski.designationFor(size, field, code, printMessage);
    std::cout << qm::cp1251ToUtf8(dopuski.designation)
              << " IT=" << qm::formatGeneral(dopuski.standardTolerance)
              << " upper=" << qm::formatGeneral(dopuski.upperDeviation)
              << " lower=" << qm::formatGeneral(dopuski.lowerDeviation) << "\n";
    return 0;
}

// Prints only the grade code found for SIZE and TOLERANCE. As the usage text says, -1 stands for
// grade 01 and -2 for no grade that fits.
int grade(const std::string& sizeArg, const std::string& toleranceArg) {
    const double size = numberArgument(sizeArg, "SIZE");
    const double tolerance = numberArgument(toleranceArg, "TOLERANCE");
    qm::CDopuski dopuski;
    dopuski.gradeForTolerance(size, tolerance);
    std::cout << dopuski.gradeCode << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Empty when no argument is given, so the comparisons below need no argc check of their
        // own.
        const std::string first = argc > 1 ? argv[1] : "";
        if (argc == 2 && (first == "--help" || first == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        if (argc == 2 && first == "--version") {
            std::cout << "quillmark-fits " QM_VERSION "\n";
            return 0;
        }
        if (argc == 4 && first == "--grade") return grade(argv[2], argv[3]);
        // Any three arguments whose first does not start with "--" are taken as SIZE FIELD GRADE.
        // A first argument such as "-5" still gets here and fails later as a number or a size.
        if (argc == 4 && first.rfind("--", 0) != 0) return designation(argv[1], argv[2], argv[3]);
        // Covers every other shape, including "--grade" with the wrong count and unknown "--"
        // options.
        throw UsageError{argc == 1 ? "missing arguments" : "wrong arguments"};
    } catch (const UsageError& e) {
        std::cerr << "quillmark-fits: " << e.what << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "quillmark-fits: " << qm::cp1251ToUtf8(e.what()) << "\n";
        return 1;
    }
}
