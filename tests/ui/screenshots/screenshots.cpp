// Takes the pictures of the windows that the documentation shows and that we look at before a
// release: run under a real X server (take.sh starts Xvfb), each window alone on the screen.
#include "../fake_dialogs.h"

#include "ui/code_editor.h"
#include "ui/drawing_window.h"
#include "ui/main_actions.h"
#include "ui/main_table.h"
#include "ui/password_dlg.h"
#include "ui/qtext.h"
#include "ui/run_controller.h"
#include "ui/session.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_cad_primitive.h"
#include "ui/tf_calc.h"
#include "ui/tf_code_edit.h"
#include "ui/tf_dopusk.h"
#include "ui/tf_mdata.h"
#include "ui/tf_pripusk.h"
#include "ui/tf_quillmark.h"
#include "ui/tf_var_edit.h"
#include "ui/tm_shaft.h"
#include "ui/windows.h"

#include "db/new_database.h"
#include "db/project_database.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace qm;

namespace {

QString outDir;
int failures = 0;

void settle(int ms = 400) {
    QTest::qWait(ms);
}

// What the screen shows of `w`, frame included; `bringToFront` false keeps a popup above it.
void shoot(QWidget* w, const QString& name, bool bringToFront = true) {
    if (bringToFront) {
        w->show();
        w->raise();
    }
    settle();
    QRect g = w->frameGeometry();
    QPixmap shot = w->screen()->grabWindow(0, g.x(), g.y(), g.width(), g.height());
    QString path = QDir(outDir).filePath(name + ".png");
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        failures++;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void hideAll(const QList<QWidget*>& windows) {
    for (QWidget* w : windows)
        if (w) w->hide();
    settle(100);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qm_screenshots OUT_DIR PROJECT.qmp\n");
        return 2;
    }
    outDir = args[1];
    QDir().mkpath(outDir);
    test::FakeDialogs dialogs;
    dialogs.onExec = [](QWidget* dlg) {
        if (auto* p = qobject_cast<TPasswordDlg*>(dlg)) {
            p->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(p->accessCode());
            return 1;
        }
        // The parameter editor as it opens on a row; closed again without a change.
        if (auto* v = qobject_cast<TFVarEdit*>(dlg)) {
            v->move(0, 0);
            shoot(v, "parameter_editor");
            v->reject();
        }
        return 0;
    };
    Session session;
    Windows windows(session);
    QList<QWidget*> all = {windows.main, windows.addSlide, windows.drawing, windows.codeEdit};

    windows.main->resize(1280, 860);
    windows.main->move(0, 0);
    windows.main->show();
    windows.main->openProject(args[2]);
    shoot(windows.main, "main");

    windows.main->actions().run->trigger();
    windows.run->waitForFinished(20000);
    hideAll(all);
    shoot(windows.main, "main_after_run");

    hideAll(all);
    windows.drawing->resize(1100, 760);
    windows.drawing->move(0, 0);
    shoot(windows.drawing, "drawing");

    hideAll(all);
    windows.main->actions().constructor->trigger();
    shoot(windows.main, "main_constructor");

    hideAll(all);
    windows.addSlide->move(0, 0);
    shoot(windows.addSlide, "slide_editor");

    // The parameter editor on the example's first dimension row.
    hideAll(all);
    const auto& rows = session.doc.table.rows;
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r][ColType] == kindText(KindRazmer)) {
            windows.main->table()->onParameterEditor(int(r));
            break;
        }

    // The code editor on the example: the main code under its declarations, the completion list
    // open where a statement is being typed.
    hideAll(all);
    windows.codeEdit->resize(1100, 760);
    windows.codeEdit->move(0, 0);
    windows.main->actions().codeEditor->trigger();
    settle();
    CodeEditor* code = windows.codeEdit->editor(0);
    windows.codeEdit->activateWindow();
    code->setFocus(); // the list closes when its editor has no focus
    settle(100);
    const int mainCode = code->lines().indexOf(QStringLiteral("implementation")) + 1;
    code->ensureLineVisible(mainCode + 30);
    code->setCaret(mainCode + 5, 0);
    code->insertText(QStringLiteral("pri\n"));
    code->setCaret(mainCode + 5, 3);
    windows.codeEdit->raise();
    settle(100);
    code->showCompletion();
    shoot(windows.codeEdit, "code_editor", false);
    // A run from the editor that fails, and the way to the failing line with its marks.
    code->setText(code->text().replace("pri\n", "x = 1/0;\n"));
    dialogs.jumpToError = true;
    windows.codeEdit->findChild<QAction*>("Run")->trigger();
    windows.run->waitForFinished(20000);
    settle();
    shoot(windows.codeEdit, "code_editor_error");
    dialogs.jumpToError = false;

    // The allowance distribution with results on both pages, the shaft builder and its build
    // alone in the drawing window.
    hideAll(all);
    TFPripusk* allowance = windows.pripusk;
    allowance->move(0, 0);
    windows.main->actions().allowance->trigger();
    for (const char* b : {"ButtonStart", "ButtonByCount", "ButtonByDepth", "ButtonSchemes"})
        allowance->findChild<QPushButton*>(b)->click();
    shoot(allowance, "allowance");
    allowance->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    allowance->findChild<QRadioButton*>(QStringLiteral("RadioScheme1_5"))->click();
    allowance->findChild<QPushButton*>(QStringLiteral("ButtonPair"))->click();
    shoot(allowance, "allowance_two_surfaces");
    allowance->hide();
    windows.mShaft->move(0, 0);
    windows.main->actions().shafts->trigger();
    shoot(windows.mShaft, "shaft_builder");
    windows.mShaft->hide();
    windows.drawing->clearDrawing();
    windows.mShaft->findChild<QPushButton*>(QStringLiteral("BtnBuild"))->click();
    shoot(windows.drawing, "shaft_drawing");
    windows.drawing->hide();

    // The limits-and-fits window with a result on each page, the calculator with the lines of
    // its everyday use.
    TFDopusk* dopusk = windows.dopusk;
    dopusk->move(0, 0);
    windows.main->actions().dopuski->trigger();
    dopusk->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("50"));
    dopusk->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("7"));
    dopusk->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(QStringLiteral("f"));
    dopusk->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    shoot(dopusk, "tolerance");
    dopusk->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    dopusk->findChild<QComboBox*>(QStringLiteral("FitShaftField"))
        ->setEditText(QStringLiteral("k"));
    dopusk->findChild<QPushButton*>(QStringLiteral("FitRun"))->click();
    shoot(dopusk, "tolerance_fit");
    dopusk->hide();
    TFCalc* calc = windows.calc;
    calc->move(0, 0);
    windows.main->actions().calculator->trigger();
    calc->registerEdit(0)->setText(QStringLiteral("2"));
    const QString lines[] = {QStringLiteral("A*3; // удвоенное A"), QStringLiteral("M1+sina(30)"),
                             QStringLiteral("'Ra '+str(M2)"), QStringLiteral("dimtostr(50,'h',7)")};
    for (int m = 0; m < 4; ++m)
        calc->line(m)->setText(lines[m]);
    calc->recalculate();
    shoot(calc, "calculator");
    calc->hide();

    // The primitive code generator on the linear dimension and the roughness mark, each with its
    // lines in the code box; the data form with a table and a query result.
    TFCADPrimitive* generator = windows.cadPrimitive;
    generator->move(0, 0);
    windows.codeEdit->findChild<QAction*>(QStringLiteral("ToolButton20"))->trigger();
    generator->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    shoot(generator, "generator_linear");
    windows.codeEdit->findChild<QAction*>(QStringLiteral("TBSher"))->trigger();
    generator->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText("Ra 1,6");
    generator->findChild<QLineEdit*>(QStringLiteral("Edit21"))->setText(QStringLiteral("="));
    generator->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    generator->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    shoot(generator, "generator_roughness");
    generator->hide();
    QTemporaryDir dataDir;
    const QString dbFile = dataDir.filePath(QStringLiteral("детали.db"));
    createEmptyDatabase(pathFromQ(dbFile), fromQ(dbFile));
    {
        ProjectDatabase fill;
        fill.connectDatabase(fromQ(dbFile));
        for (
            const char* sql :
            {u8"CREATE TABLE Детали (Код INTEGER, Обозначение TEXT, Наименование TEXT, Масса REAL)",
             u8"INSERT INTO Детали VALUES (1, 'КМ.01.001', 'Вал', 2.5), (2, 'КМ.01.002', "
             u8"'Втулка', 0.42), (3, 'КМ.01.003', 'Ось', 1.75), (4, 'КМ.01.004', 'Шестерня', 3.1)"})
            fill.runQuery(fromQ(QString::fromUtf8(sql)));
    }
    TFMData* data = windows.mData;
    data->move(0, 0);
    windows.main->actions().sqlForm->trigger();
    dialogs.openPaths << dbFile;
    data->findChild<QAction*>(QStringLiteral("N2"))->trigger();
    data->tableList()->setCurrentIndex(0);
    emit data->tableList()->activated(0);
    data->queryEditor()->setLines({QStringLiteral("SELECT Наименование, Масса FROM Детали"),
                                   QStringLiteral("WHERE Масса > 1 ORDER BY Масса")});
    data->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    shoot(data, "data_form");
    data->hide();

    if (!dialogs.errors.isEmpty()) {
        std::fprintf(stderr, "errors shown: %s\n", qPrintable(dialogs.errors.join("; ")));
        failures++;
    }
    return failures == 0 ? 0 : 1;
}
