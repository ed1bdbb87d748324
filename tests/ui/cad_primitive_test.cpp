// The primitive code generator window: the pages the code editor's buttons open, the line type
// with the click on the group's frame, the leader box on activation, the code box commands and
// the way of the lines into the code editor and on to the drawing.
#include "code_edit_fixture.h"

#include "ui/tf_cad_primitive.h"

#include "drawing/companion.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

using namespace qm;
using namespace qm::test;

// init gives each test function new FakeDialogs and cleanup drops them, so the recorded errors and
// messages never carry over between tests.
class CadPrimitiveTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<FakeDialogs> fake;

    // A missing control stops the whole run through qFatal instead of handing the test a null
    // pointer.
    template <class T> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c) qFatal("no control %s", name);
        return c;
    }
    // BitBtn1 generates the current page's lines and appends them to the code box.
    static void create(TFCADPrimitive& g) { child<QPushButton>(&g, "BitBtn1")->click(); }

  private slots:
    void init() { fake = std::make_unique<FakeDialogs>(); }
    void cleanup() { fake.reset(); }

    // With no kind opened, the mode is empty and pressing BitBtn1 writes nothing.
    void nothingIsWrittenBeforeAPageIsChosen() {
        TFCADPrimitive g;
        QCOMPARE(g.mode(), QString());
        create(g);
        QVERIFY(g.codeBox()->lines().isEmpty());
    }

    // A click on the frame of "Тип линии" sets 0 while the button keeps its check.
    void frameClickSetsStyleZero() {
        // RadioButton5 stands for style 7, and the first segment line is generated with it. A
        // click 3 px inside the frame's lower-left corner sets 0 without unchecking the button.
        // That 0 carries over to the circle page, and RadioButton8 then gives 10 as the last
        // argument.
        TFCADPrimitive g;
        g.openKind(QStringLiteral("отрезок"));
        auto* fifth = child<QRadioButton>(&g, "RadioButton5");
        fifth->click();
        QCOMPARE(g.lineStyle(), 7);
        create(g);
        auto* frame = child<QGroupBox>(&g, "GroupBox1");
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, frame->height() - 3));
        QCOMPARE(g.lineStyle(), 0);
        QVERIFY(fifth->isChecked());
        g.openKind(QStringLiteral("окружность"));
        create(g);
        child<QRadioButton>(&g, "RadioButton8")->click();
        create(g);
        QCOMPARE(g.codeBox()->lines(),
                 QStringList({"ksLineSeg(0, 0, 0, 0, 7);", "ksCircle(0, 0, 0, 0);",
                              "ksCircle(0, 0, 0, 10);"}));
    }

    void leaderResetOnActivationAndItsConversionError() {
        TFCADPrimitive g;
        // The text "Ra 1,6" is written, but the bad leader angle ends the generation with the
        // conversion error, so no ksRough line follows. The WindowActivate event resets the leader
        // to "нет", and after that the full ksRough line is produced.
        g.openKind(QStringLiteral("шероховатость"));
        auto* leader = child<QComboBox>(&g, "ComboBox1");
        leader->setCurrentText(QStringLiteral("вверх"));
        child<QLineEdit>(&g, "EditLeaderAngle")->setText(QStringLiteral("abc"));
        child<QLineEdit>(&g, "Edit21")->setText(QStringLiteral("Ra 1,6"));
        create(g);
        QCOMPARE(g.codeBox()->lines(), QStringList({"ksSetKompasParamString('Ra 1,6');"}));
        QCOMPARE(fake->errors, QStringList({"'abc' не является правильным числом"}));

        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&g, &activate);
        QCOMPARE(leader->currentText(), QStringLiteral("нет"));
        create(g);
        QCOMPARE(g.codeBox()->lines().last(),
                 QStringLiteral("ksRough(0, 0, 0, 0, 90, 0, 0, 0, 1, 0, 0, 0);"));
    }

    void copyAndClear() {
        TFCADPrimitive g;
        g.openKind(QStringLiteral("дуга"));
        // The counter-clockwise button gives 1 as the last argument. BitBtn2 copies the box's
        // lines joined by newlines, and BitBtn4 empties it.
        child<QRadioButton>(&g, "RadioArcCounter")->click();
        create(g);
        create(g);
        child<QPushButton>(&g, "BitBtn2")->click();
        const QString arc = QStringLiteral("ksArcByAngle(0, 0, 0, 0, 0, 0, 1);");
        QCOMPARE(QGuiApplication::clipboard()->text(), arc + "\n" + arc);
        child<QPushButton>(&g, "BitBtn4")->click();
        QVERIFY(g.codeBox()->lines().isEmpty());
    }

    // Each "Графика" button opens its page at its height; the two without a kind stay disabled.
    void codeEditorButtonsOpenTheirPages() {
        CodeEditHarness h;
        h.openEditor();
        struct Case {
            const char* button;
            const char* mode;
            const char* page;
            const char* group; // the visible group of Panel2
            int height;
        };
        const Case cases[] = {
            {"TBLine", "отрезок", "Panel2", "Отрезок", 289},
            {"TBCircle", "окружность", "Panel2", "Окружность", 289},
            {"TBArc", "дуга", "Panel2", "Дуга", 289},
            {"TBText", "простой текст", "Panel7", nullptr, 255},
            {"ToolButton20", "линейный размер", "Panel9", nullptr, 417},
            {"ToolButton23", "угловой размер", "Panel10", nullptr, 417},
            {"TBSher", "шероховатость", "Panel8", nullptr, 289},
        };
        // The window is hidden before each trigger, so a visible window shows that the button
        // itself opened it. Only the Panel2 kinds also check the title of the group the stacked
        // widget shows.
        TFCADPrimitive& g = *h.windows.cadPrimitive;
        for (const Case& c : cases) {
            g.hide();
            QAction* button = h.editAction(c.button);
            QVERIFY2(button->isEnabled(), c.button);
            button->trigger();
            QVERIFY2(g.isVisible(), c.button);
            QCOMPARE(g.mode(), QString::fromUtf8(c.mode));
            QCOMPARE(g.currentPage()->objectName(), QString::fromLatin1(c.page));
            QCOMPARE(g.panelHeight(), c.height);
            if (c.group) {
                auto* groups = g.currentPage()->findChild<QStackedWidget*>();
                auto* shown = qobject_cast<QGroupBox*>(groups->currentWidget());
                QCOMPARE(shown->title(), QString::fromUtf8(c.group));
            }
        }
        QVERIFY(!h.editAction("ToolButton21")->isEnabled());
        QVERIFY(!h.editAction("ToolButton22")->isEnabled());
    }

    // Segment, circle, roughness mark and linear dimension inserted into the main code at the
    // caret, run, and drawn.
    void insertedLinesRunIntoTheDrawing() {
        CodeEditHarness h;
        QTemporaryDir dir;
        h.openProject(dir.filePath("p.qmp"),
                      projectLines({"printf('before');", "printf('after');"}));
        h.openEditor();
        TFCADPrimitive& g = *h.windows.cadPrimitive;
        h.editAction("TBLine")->trigger();
        child<QLineEdit>(&g, "EditSegX2")->setText("40");
        create(g);
        h.editAction("TBCircle")->trigger();
        child<QLineEdit>(&g, "EditCircleR")->setText("15");
        create(g);
        h.editAction("TBSher")->trigger();
        create(g);
        h.editAction("ToolButton20")->trigger();
        create(g);
        QCOMPARE(g.codeBox()->lines().size(), 9);

        CodeEditor& main = h.tab(0);
        const int after = main.lines().indexOf("printf('after');");
        main.setCaret(after, 0);
        child<QPushButton>(&g, "BitBtnInsert")->click();
        QCOMPARE(main.lines().mid(after, 10),
                 g.codeBox()->lines() + QStringList{"printf('after');"});
        h.editAction("Run")->trigger();
        QVERIFY(h.waitForRun());
        QCOMPARE(fake->statementErrors, QStringList());
        QCOMPARE(h.edit().textPanel()->toPlainText(), QStringLiteral("before\nafter"));
        using K = drawing::ObjectKind;
        std::vector<K> kinds;
        for (const auto& o : h.session.companion.drawing().objects())
            kinds.push_back(o.kind);
        QVERIFY(kinds == std::vector<K>({K::Segment, K::Circle, K::Roughness, K::LinearDimension}));
    }

    // Without an open code editor the insert only shows a message. Once the editor is open, lines
    // go into the current tab only (tab 1 here), and the caret at column 3 splits "abcdef" around
    // them.
    void insertWithoutTheCodeEditorSaysSo() {
        CodeEditHarness h;
        TFCADPrimitive& g = *h.windows.cadPrimitive;
        g.openKind(QStringLiteral("отрезок"));
        create(g);
        child<QPushButton>(&g, "BitBtnInsert")->click();
        QCOMPARE(fake->messages, QStringList({"Редактор кода не открыт"}));

        // Inside a line the lines start a line of their own and the rest of it follows them.
        h.openEditor();
        h.edit().tabs()->setCurrentIndex(1);
        h.tab(1).setLines({"abcdef"});
        h.tab(1).setCaret(0, 3);
        child<QPushButton>(&g, "BitBtnInsert")->click();
        QCOMPARE(h.tab(1).lines(), QStringList({"abc", "ksLineSeg(0, 0, 0, 0, 1);", "def"}));
        QCOMPARE(h.tab(0).lines().filter("ksLineSeg"), QStringList());
    }
};

// QTEST_MAIN creates the application that the widgets and the clipboard need. The moc include
// supplies the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(CadPrimitiveTest)
#include "cad_primitive_test.moc"
