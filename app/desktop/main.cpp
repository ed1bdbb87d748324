// quillmark: the desktop program.
#include "ui/windows.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// The help text, printed to stdout by --help only; the program exits right after it.
const char kUsage[] = "usage: quillmark [PROJECT.qmp | MODULE.qmu]\n"
                      "       quillmark -calc | /calc\n"
                      "       quillmark --help | --version\n"
                      "\n"
                      "PROJECT.qmp   opened as soon as the main window is shown (the words of the\n"
                      "              command line are joined by blanks; a leading and a trailing\n"
                      "              double quote are removed)\n"
                      "MODULE.qmu    opened in the code editor as the main code of a new project\n"
                      "-calc, /calc  only the calculator, without a project\n";

} // namespace

// Only a lone --version or --help is handled here. Any other command line, flags included, goes
// whole to QApplication and then to qm::runDesktop.
int main(int argc, char** argv) {
    // Answered before any window exists, so that they work without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // QM_VERSION must be a string literal: it is joined to "quillmark " when compiled.
        std::puts("quillmark " QM_VERSION);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // QApplication is built only after the two checks above.
    QApplication app(argc, argv);
    // The exit status is whatever runDesktop returns for the application.
    return qm::runDesktop(app);
}
