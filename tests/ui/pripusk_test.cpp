// The allowance distribution window: its boxes reach the calculation, its results reach the
// boxes and grids, failures keep what was shown, and the copy buttons fill the clipboard.
#include "fake_dialogs.h"
#include "ui/tf_pripusk.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace qm;

// init builds fake dialogs and a shown window for each test, and cleanup destroys them in the
// reverse order, so no state carries over between tests.
class PripuskTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<test::FakeDialogs> fake;
    std::unique_ptr<TFPripusk> w;

    // Looks a child up by object name and aborts the whole run with the name if it is missing, so
    // a renamed widget fails loudly rather than through a null pointer.
    template <class T> T* find(const QString& name) {
        T* x = w->findChild<T*>(name);
        if (!x) qFatal("no %s", qPrintable(name));
        return x;
    }
    QLineEdit* edit(const QString& name) { return find<QLineEdit>(name); }
    QTableWidget* grid(const QString& name) { return find<QTableWidget>(name); }
    void click(const QString& name) { find<QPushButton>(name)->click(); }
    // Gives an empty string for a cell that has no item yet, so checks never touch a null item.
    static QString cell(QTableWidget* t, int row, int column = 0) {
        return t->item(row, column) ? t->item(row, column)->text() : QString();
    }

  private slots:
    void init() {
        fake = std::make_unique<test::FakeDialogs>();
        w = std::make_unique<TFPripusk>();
        w->show();
    }
    void cleanup() {
        w.reset();
        fake.reset();
    }

    void startsWithTheDefaultsAndOnlyTheHBoxEnabled() {
        QCOMPARE(edit("EditH")->text(), QStringLiteral("10"));
        QCOMPARE(edit("EditLeave")->text(), QStringLiteral("0"));
        QCOMPARE(edit("EditComputed")->text(), QStringLiteral("0"));
        QCOMPARE(edit("EditPassCount")->text(), QStringLiteral("12"));
        QCOMPARE(edit("EditMaxDepth")->text(), QStringLiteral("12"));
        QCOMPARE(edit("EditTmax")->text(), QStringLiteral("4"));
        QCOMPARE(edit("EditOpt2")->text(), QStringLiteral("0.75"));
        QCOMPARE(edit("EditMax3Pair")->text(), QStringLiteral("0.3"));
        QCOMPARE(edit("EditTotal")->text(), QStringLiteral("10"));
        // Row 8, column 2 of the scheme grid and the header texts, spaces included, are checked as
        // shipped defaults.
        QCOMPARE(cell(grid("GridSchemes"), 8, 2), QStringLiteral("3"));
        QCOMPARE(cell(grid("GridSchemes2"), 4, 1), QStringLiteral("2"));
        QCOMPARE(grid("GridByCount")->verticalHeaderItem(1)->text(), QStringLiteral(" 3х "));
        QCOMPARE(grid("GridByDepth")->verticalHeaderItem(7)->text(), QStringLiteral("t_m=9"));
        QVERIFY(find<QRadioButton>("RadioH")->isChecked());
        QVERIFY(edit("EditH")->isEnabled());
        // In the default mode only EditH takes input; the other mode boxes stay disabled.
        for (const char* off : {"EditHalfH", "EditL1", "EditL2", "EditD1", "EditD2"})
            QVERIFY2(!edit(off)->isEnabled(), off);
        QCOMPARE(edit("EditRow1")->text(), QStringLiteral("1"));
        QVERIFY(find<QRadioButton>("RadioScheme2_1")->isChecked());
    }

    // The selected mode decides which boxes take input and which ones "Старт" reads.
    void modeRadioChoosesTheBoxes_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("computed");
        // Worked values: h/2 of 7 gives 3.5, L1 − L2 = 40 − 32.5 gives 7.5, and (D1 − D2) / 2 =
        // (50 − 40) / 2 gives 5.
        QTest::newRow("h/2") << "RadioHalfH" << QStringList{"EditHalfH"} << QStringList{"7"}
                             << "3.5";
        QTest::newRow("L1 L2") << "RadioL" << QStringList{"EditL1", "EditL2"}
                               << QStringList{"40", "32.5"} << "7.5";
        QTest::newRow("D1 D2") << "RadioD" << QStringList{"EditD1", "EditD2"}
                               << QStringList{"50", "40"} << "5";
    }
    void modeRadioChoosesTheBoxes() {
        QFETCH(QString, radio);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QString, computed);
        find<QRadioButton>(radio)->click();
        // Choosing any other mode disables EditH.
        QVERIFY(!edit("EditH")->isEnabled());
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY(edit(boxes[i])->isEnabled());
            edit(boxes[i])->setText(texts[i]);
        }
        click("ButtonStart");
        QCOMPARE(fake->errors, QStringList());
        QCOMPARE(edit("EditComputed")->text(), computed);
    }

    void startFillsBothGridsAndThePanelsUseTheResult() {
        click("ButtonStart");
        // With the default h of 10, the computed allowance is 10; row 1 of both grids splits it
        // into 3 passes of 10 / 3 = 3.33.
        QCOMPARE(edit("EditComputed")->text(), QStringLiteral("10"));
        QCOMPARE(cell(grid("GridByCount"), 1), QStringLiteral("t=3.33  i=3"));
        QCOMPARE(cell(grid("GridByDepth"), 2), QStringLiteral("t=3.33  i=3"));
        // Four passes of the allowance of 10 give 10 / 4 = 2.50 each.
        edit("EditPassCount")->setText(QStringLiteral("4"));
        click("ButtonByCount");
        QCOMPARE(edit("EditPassCountResult")->text(), QStringLiteral("i=4  t=2.50"));
        click("ButtonByDepth"); // 12 is not below the allowance: one pass takes it all
        QCOMPARE(edit("EditMaxDepthResult")->text(), QStringLiteral("i=1  t=10"));
        // A maximal depth of 3 is below 10, so 10 / 3 = 3.33 needs 4 passes of 2.50.
        edit("EditMaxDepth")->setText(QStringLiteral("3"));
        click("ButtonByDepth");
        QCOMPARE(edit("EditMaxDepthResult")->text(), QStringLiteral("i=4  t=2.50"));
        QCOMPARE(fake->errors, QStringList());
    }

    void boxThatHoldsNoNumberKeepsWhatWasShown() {
        click("ButtonStart");
        // A comma is not accepted as a decimal point; the error quotes the box's text.
        edit("EditH")->setText(QStringLiteral("1,5"));
        click("ButtonStart");
        QCOMPARE(fake->errors, QStringList{QStringLiteral("'1,5' не является правильным числом")});
        // The failed start leaves the first start's results in place: the computed 10 and row 0 as
        // 2 passes of 5.00.
        QCOMPARE(edit("EditComputed")->text(), QStringLiteral("10"));
        QCOMPARE(cell(grid("GridByCount"), 0), QStringLiteral("t=5.00  i=2"));
        // A fractional pass count is rejected as a second error, and the result box stays empty.
        edit("EditPassCount")->setText(QStringLiteral("2.5"));
        click("ButtonByCount");
        QCOMPARE(fake->errors.size(), 2);
        QCOMPARE(edit("EditPassCountResult")->text(), QString());
    }

    void schemesWithShkurkaAndACellThatIsNoCount() {
        click("ButtonStart");
        // With the check box on, each scheme line ends with the clean-up note.
        find<QCheckBox>("CheckShkurka")->setChecked(true);
        click("ButtonSchemes");
        QTableWidget* results = grid("GridSchemeResults");
        QCOMPARE(cell(results, 0), QStringLiteral("t=3.33  i=3  зачистить шлиф шкуркой"));
        // Row 1 splits 10 into 2 passes of 4.00 and 1 pass of 2.00.
        QCOMPARE(cell(results, 1),
                 QStringLiteral("t=4.00  i=2  t=2.00  i=1  зачистить шлиф шкуркой"));
        const QString row5 = cell(results, 4);
        find<QCheckBox>("CheckShkurka")->setChecked(false);
        // A non-integer cell in row 4 gives an error; row 1 is redone without the note, while row
        // 4 keeps the text it had before.
        grid("GridSchemes")->item(4, 1)->setText(QStringLiteral("x"));
        click("ButtonSchemes");
        QCOMPARE(fake->errors,
                 QStringList{QStringLiteral("'x' не является правильным целым числом")});
        QCOMPARE(cell(results, 1), QStringLiteral("t=4.00  i=2  t=2.00  i=1"));
        QCOMPARE(cell(results, 4), row5);
    }

    void schemeRadioShowsItsRowAndChoosesTheScheme() {
        // The chosen radio writes its scheme's row numbers, 2 and 1, into the two row boxes.
        find<QRadioButton>("RadioScheme1_2")->click();
        QCOMPARE(edit("EditRow1")->text(), QStringLiteral("2"));
        QCOMPARE(edit("EditRow2")->text(), QStringLiteral("1"));
        click("ButtonPair");
        QCOMPARE(fake->errors, QStringList());
        // One semi-finishing pass of surface 1 leaves 8 of the maximal variant: 1 pass per side.
        QCOMPARE(edit("EditEven1")->text(), QStringLiteral("t=4.00  i=1  t=2.00  i=1"));
        // Surface 2 takes the single remaining pass of 4.00 from the same split.
        QCOMPARE(edit("EditEven2")->text(), QStringLiteral("t=4.00  i=1"));
    }

    void copyButtonsPutTheirLineOnTheClipboard_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        // Each row names a copy button, the line it copies and the text that line holds after
        // ButtonPair with the default boxes.
        QTest::newRow("even 1") << "ButtonCopyEven1"
                                << "EditEven1"
                                << "t=2.50  i=2";
        QTest::newRow("even 2") << "ButtonCopyEven2"
                                << "EditEven2"
                                << "t=2.50  i=2";
        QTest::newRow("uneven 1") << "ButtonCopyUneven1"
                                  << "EditUneven1"
                                  << "t=3.33  i=1";
        QTest::newRow("uneven 2") << "ButtonCopyUneven2"
                                  << "EditUneven2"
                                  << "t=3.33  i=2";
    }
    void copyButtonsPutTheirLineOnTheClipboard() {
        QFETCH(QString, button);
        QFETCH(QString, line);
        QFETCH(QString, text);
        click("ButtonPair");
        // A known value is placed first so the check proves the button wrote the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        click(button);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // The button also selects the whole line it copied.
        QCOMPARE(edit(line)->selectedText(), text);
    }

    // An even count of roughing passes cannot be shared unevenly: those lines are emptied.
    void unevenLinesEmptyAgainForAnEvenCount() {
        click("ButtonPair");
        QVERIFY(!edit("EditUneven1")->text().isEmpty());
        // A total of 8 is an even count, so ButtonPair gives each surface one pass of 4.00 and
        // leaves the uneven lines empty.
        edit("EditTotal")->setText(QStringLiteral("8"));
        click("ButtonPair");
        QCOMPARE(edit("EditEven1")->text(), QStringLiteral("t=4.00  i=1"));
        QCOMPARE(edit("EditUneven1")->text(), QString());
        QCOMPARE(edit("EditUneven2")->text(), QString());
    }
};

QTEST_MAIN(PripuskTest)
#include "pripusk_test.moc"
