// The code editor in a whole desktop session: opening it as the main window does, projects on
// disk, and runs waited for.
#pragma once

#include "main_window_fixture.h"

#include "project/declarations.h"
#include "ui/code_editor.h"
#include "ui/run_controller.h"
#include "ui/tf_code_edit.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace qm::test {

class CodeEditHarness : public MainWindowHarness {
  public:
    CodeEditHarness() { main().show(); }

    TFCodeEdit& edit() { return *windows.codeEdit; }
    CodeEditor& tab(int k) { return *edit().editor(k); }
    QAction* editAction(const char* name) {
        QAction* a = edit().findChild<QAction*>(QString::fromLatin1(name));
        if (!a) qFatal("no action %s", name);
        return a;
    }

    // The main window's "Редактор кода".
    void openEditor() { action("TB_CodeEditor")->trigger(); }
    // Writes a project from UTF-8 lines into `dir` and opens it in the main window.
    void openProject(const QString& path, const QStringList& lines) {
        writeProjectFile(path, lines);
        main().openProject(path);
    }
    bool waitForRun() { return windows.run->waitForFinished(20000); }
    // The project's code list k as UTF-8 lines.
    QStringList code(int k) { return toQ(session.doc.vizor.project.code[static_cast<size_t>(k)]); }
};

// A project with an empty table and the given main code and units ("UnitK" lines included).
inline QStringList projectLines(const QStringList& code) {
    return QStringList{"проект", "", "данные", "конец данных", "", "код проекта"} + code;
}

inline QString marker() {
    return toQ(declarationMarker());
}

// The base of the tests that drive the code editor's session: a fresh session, fake dialogs and
// a temporary folder for every test function.
class CodeEditTestBase : public QObject {
    Q_OBJECT
  protected:
    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<CodeEditHarness> h;
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const char* name) { return dir->filePath(QString::fromLatin1(name)); }

  private slots:
    // Qt Test calls these private slots of the base before and after every test function.
    void init() {
        fake = std::make_unique<FakeDialogs>();
        h = std::make_unique<CodeEditHarness>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        h.reset();
        fake.reset();
        dir.reset();
    }
};

} // namespace qm::test
