// quillmark: the desktop program.
#include "ui/windows.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return qm::runDesktop(app);
}
