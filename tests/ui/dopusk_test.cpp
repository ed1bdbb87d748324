// The limits-and-fits window: what its controls hand to the core and what they show of it, the
// field box's list on entry and its reset, the copy buttons, and the fit page.
#include "fake_dialogs.h"
#include "ui/fit_page.h"
#include "ui/tf_dopusk.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace qm;

namespace {

// Looks up a descendant by object name and stops the whole run with qFatal if it is absent, so a
// renamed widget fails at once with its name instead of through a null pointer later in a test.
template <class T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no %s", name);
    return c;
}

QString text(QWidget* w, const char* edit) {
    return child<QLineEdit>(w, edit)->text();
}

// Collects the box's list entries in order, so a test can compare them joined by single spaces or
// check whether one entry is present.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Gives the field box the focus as a user does, by the tab key or a click.
void enter(QWidget* window, QComboBox* box) {
    // The focus goes to Edit1 first so that the box's own setFocus is a new entry with a tab
    // reason; a widget that already has the focus gets no new focus-in event when it is focused
    // again.
    window->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, so every
// test starts from a new shared object, window and set of fake dialogs.
class DopuskTest : public QObject {
    Q_OBJECT
  private:
    // Its messages and errors lists are what the tests read to see what the window reported.
    std::unique_ptr<test::FakeDialogs> dialogs;
    // The tests read its fields (designation, nominal, gradeText, fieldList, fieldText) directly
    // to see what the window handed to it.
    std::unique_ptr<CDopuski> shared;
    std::unique_ptr<TFDopusk> w;
    // The ComboBox1 and ComboBox2 children, looked up once in each init.
    QComboBox *grade = nullptr, *field = nullptr;

    // Clicks Button1; the tests then read the results from Edit2 to Edit7 and from the shared
    // object.
    void run() { child<QPushButton>(w.get(), "Button1")->click(); }

  private slots:
    void init() {
        // The dialogs come first so they exist before the window can report anything, and the
        // shared object comes before the window, which is built on a reference to it.
        dialogs = std::make_unique<test::FakeDialogs>();
        shared = std::make_unique<CDopuski>();
        w = std::make_unique<TFDopusk>(*shared);
        grade = child<QComboBox>(w.get(), "ComboBox1");
        field = child<QComboBox>(w.get(), "ComboBox2");
        w->show();
        // The focus-driven tests need an active window, because focus events only reach widgets in
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() {
        // Resetting in the reverse order of creation destroys the window before the shared object
        // it refers to.
        w.reset();
        shared.reset();
        dialogs.reset();
    }

    void runAtOnce() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Допуски V0.0"));
        QCOMPARE(text(w.get(), "Edit1"), QStringLiteral("100"));
        QCOMPARE(grade->currentText(), QStringLiteral("14"));
        QVERIFY(child<QRadioButton>(w.get(), "RadioButton1")->isChecked());
        QCOMPARE(field->currentText(), QStringLiteral("не определено"));
        // With the defaults (size 100, grade 14, RadioButton1, field left undefined), a run gives
        // exactly one message and still fills Edit2, Edit5 and Edit3.
        run();
        QCOMPARE(dialogs->messages, QStringList{QStringLiteral("Поле не определено")});
        QCOMPARE(text(w.get(), "Edit2"), QStringLiteral("не определено"));
        QCOMPARE(text(w.get(), "Edit5"), QStringLiteral("870"));
        QCOMPARE(text(w.get(), "Edit3"), QStringLiteral("0"));
    }

    // Every result box shows its own number, from the shared object.
    void resultsOfRun() {
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("50"));
        grade->setCurrentText(QStringLiteral("6"));
        field->setEditText(QStringLiteral("k"));
        run();
        QVERIFY(dialogs->messages.isEmpty());
        // For 50k6, Edit3 and Edit4 hold the deviations in micrometres (18 and 2), Edit6 and Edit7
        // hold them in millimetres, and Edit5 holds 16, which is 18 minus 2.
        QCOMPARE(text(w.get(), "Edit2"), QStringLiteral("50k6(+0.018/+0.002)"));
        QCOMPARE(text(w.get(), "Edit5"), QStringLiteral("16"));
        QCOMPARE(text(w.get(), "Edit3"), QStringLiteral("18"));
        QCOMPARE(text(w.get(), "Edit4"), QStringLiteral("2"));
        QCOMPARE(text(w.get(), "Edit6"), QStringLiteral("0.018"));
        QCOMPARE(text(w.get(), "Edit7"), QStringLiteral("0.002"));
        QCOMPARE(shared->designation, std::string("50k6(+0.018/+0.002)"));

        // A field that does not exist: the message, and the results filled all the same.
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("10"));
        grade->setCurrentText(QStringLiteral("7"));
        field->setEditText(QStringLiteral("t"));
        run();
        // The text is compared exactly, including its double space and line break, so any change
        // in wording fails here.
        QCOMPARE(dialogs->messages,
                 QStringList{QStringLiteral("Для номинала  10 поле допуска t не существует\n"
                                            "Проверте исходные данные")});
        // Edit3 reads 0 and Edit5 reads 15, not the 18 and 16 of the 50k6 run, so a failed field
        // still refreshes the results.
        QCOMPARE(text(w.get(), "Edit3"), QStringLiteral("0"));
        QCOMPARE(text(w.get(), "Edit5"), QStringLiteral("15"));
    }

    void sizeThatIsNoNumber() {
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("50"));
        grade->setCurrentText(QStringLiteral("7"));
        field->setEditText(QStringLiteral("h"));
        // A good 50h7 run comes first, so that after each bad size the test can see that run's
        // designation left in place.
        run();
        // A comma is no decimal mark here; a character Windows-1251 lacks cannot reach the core.
        for (const QString& size : {QStringLiteral("1,5"), QStringLiteral("ø50")}) {
            child<QLineEdit>(w.get(), "Edit1")->setText(size);
            run();
            // Each bad size gives exactly one error and no message; clearing the list lets the
            // next size be counted from zero.
            QCOMPARE(dialogs->errors.size(), 1);
            dialogs->errors.clear();
            QCOMPARE(text(w.get(), "Edit2"), QStringLiteral("50h7(-0.025)"));
            QCOMPARE(shared->designation, std::string("50h7(-0.025)"));
        }
        QVERIFY(dialogs->messages.isEmpty());
    }

    void fieldListOnEntry_data() {
        // Each row gives a size, a grade, the side, and the list the field box must hold after
        // entry, joined by single spaces.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<bool>("hole");
        QTest::addColumn<QString>("fields");
        QTest::newRow("100 7 shaft") << "100"
                                     << "7" << false << "d e ef f g h js j k m n p r s t u v x z";
        QTest::newRow("600 shaft") << "600"
                                   << "01" << false << "c cd d e f g h js k m n p r s t u v";
        QTest::newRow("100 17 hole") << "100"
                                     << "17" << true << "H Js";
    }
    void fieldListOnEntry() {
        QFETCH(QString, size);
        QFETCH(QString, grade);
        QFETCH(bool, hole);
        QFETCH(QString, fields);
        child<QLineEdit>(w.get(), "Edit1")->setText(size);
        this->grade->setCurrentText(grade);
        // A true hole column chooses RadioButton2 and a false one chooses RadioButton1.
        child<QRadioButton>(w.get(), hole ? "RadioButton2" : "RadioButton1")->setChecked(true);
        enter(w.get(), field);
        QCOMPARE(items(field).join(' '), fields);
        // Filling the list leaves the box's current text at the default.
        QCOMPARE(field->currentText(), QStringLiteral("не определено")); // the text is kept
        QVERIFY(dialogs->errors.isEmpty());
    }

    // A click on the arrow may open the box before it has the focus: the list is taken then.
    void dropDownBeforeEntry() {
        grade->setCurrentText(QStringLiteral("12"));
        QVERIFY(!field->hasFocus());
        // The box has never had the focus, but opening it still fills the list, here for grade 12
        // and size 100.
        field->showPopup();
        QCOMPARE(items(field).join(' '), QStringLiteral("b h js"));
        field->hidePopup();
        // After the size becomes "x", opening the box again keeps the previous list and raises no
        // error, unlike entering the box with that size.
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("x"));
        field->showPopup(); // no box about the size while it drops down
        QCOMPARE(items(field).join(' '), QStringLiteral("b h js"));
        field->hidePopup();
        QVERIFY(dialogs->errors.isEmpty());
    }

    // The list is taken when the box is entered, not when the window comes back to the front.
    void entryAfterReturnOnly() {
        grade->setCurrentText(QStringLiteral("11"));
        enter(w.get(), field);
        QVERIFY(items(field).contains(QStringLiteral("a")));
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("700"));
        // A focus-in with the active-window reason is sent directly; it must not refill the list,
        // so the list built for size 100 remains.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field, &back);
        QVERIFY(items(field).contains(QStringLiteral("a"))); // still the list of 100
        // A real entry then lists for size 700: the list holds 17 fields and no longer includes
        // "a".
        enter(w.get(), field);
        QVERIFY(!items(field).contains(QStringLiteral("a")));
        QCOMPARE(items(field).size(), 17);
    }

    void entryWithASizeThatIsNoNumber() {
        enter(w.get(), field);
        const QStringList before = items(field);
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("abc"));
        // Entering the box with a size that is no number gives one error quoting the text, and
        // keeps the list from the earlier entry.
        enter(w.get(), field);
        QCOMPARE(dialogs->errors,
                 QStringList{QStringLiteral("'abc' не является правильным числом")});
        QCOMPARE(items(field), before);
    }

    void fieldResetByGradeAndKind() {
        // Sets the field to g and checks that it took, so each change below starts from a known
        // field.
        auto choose = [this] {
            field->setEditText(QStringLiteral("g"));
            QCOMPARE(field->currentText(), QStringLiteral("g"));
        };
        choose();
        grade->setCurrentText(QStringLiteral("6"));
        QCOMPARE(field->currentText(), QStringLiteral("не определено"));
        choose();
        QTest::mouseClick(child<QRadioButton>(w.get(), "RadioButton2"), Qt::LeftButton);
        QCOMPARE(field->currentText(), QStringLiteral("не определено"));
        choose();
        QTest::mouseClick(child<QRadioButton>(w.get(), "RadioButton1"), Qt::LeftButton);
        QCOMPARE(field->currentText(), QStringLiteral("не определено"));
        // Other edits leave the field alone.
        choose();
        // A new size leaves the field as it was, unlike a new grade or a click on either radio
        // button.
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("40"));
        QCOMPARE(field->currentText(), QStringLiteral("g"));
    }

    void copyDesignation() {
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("50"));
        grade->setCurrentText(QStringLiteral("7"));
        field->setEditText(QStringLiteral("js"));
        run();
        // The clipboard is cleared first, so the text compared afterwards can only have come from
        // the BitBtn1 click.
        QApplication::clipboard()->clear();
        child<QPushButton>(w.get(), "BitBtn1")->click();
        // A js field is shown with one symmetric deviation, here +/-0.0125.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("50js7(+/-0.0125)"));
    }

    void stayOnTopKeepsThePlace() {
        w->setGeometry(120, 140, 700, 360);
        // The short wait lets the window system apply the geometry before it is read back as the
        // reference place.
        QTest::qWait(20);
        const QRect place = w->geometry();
        // Changing a shown widget's window flags hides it in Qt, so after each action the test
        // checks that the window is visible again and in the same place.
        child<QAction>(w.get(), "N4")->trigger();
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), place);
        child<QAction>(w.get(), "N5")->trigger();
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), place);
    }

    void about() {
        child<QAction>(w.get(), "N3")->trigger();
        // Exactly one message is shown, and its first line is the window title.
        QCOMPARE(dialogs->messages.size(), 1);
        QVERIFY(dialogs->messages[0].startsWith(QStringLiteral("Допуски V0.0\n")));
    }

    // While a project run computes on the shared object, the window keeps its hands off it.
    void runGoingLeavesTheSharedObjectAlone() {
        // Known values are put into the shared object first, so any write by the window would show
        // up in the checks below.
        shared->nominal = 42;
        shared->gradeText = "9";
        shared->fieldList.clear();
        w->setRunGoing(true);
        QPushButton* button = child<QPushButton>(w.get(), "Button1");
        QVERIFY(!button->isEnabled());
        child<QLineEdit>(w.get(), "Edit1")->setText(QStringLiteral("600"));
        enter(w.get(), field);
        // The size 600 is listed for, yet nominal still holds 42 afterwards, so building the list
        // does not write into the shared object while a run is going.
        QCOMPARE(items(field).size(), 17); // listed all the same
        QCOMPARE(shared->nominal, 42.0);
        QCOMPARE(shared->gradeText, std::string("9"));
        QVERIFY(shared->fieldList.empty());
        w->setRunGoing(false);
        QVERIFY(button->isEnabled());
    }

    void fitPage() {
        FitPage* page = w->fitPage();
        w->pages()->setCurrentWidget(page);
        // The shared object's field text is saved so the test can show that running the fit page
        // leaves it unchanged.
        const std::string sharedField = shared->fieldText;
        child<QPushButton>(page, "FitRun")->click();
        QVERIFY(dialogs->messages.isEmpty());
        // For the default 50H7/g6 (hole +0.025/0, shaft -0.009/-0.025), the largest clearance is
        // 0.025 + 0.025 = 0.050 mm (50 µm) and the second value is 0 + 0.009 = 0.009 mm.
        QCOMPARE(text(page, "FitDesignation"), QStringLiteral("50H7/g6"));
        QCOMPARE(text(page, "FitKind"), QStringLiteral("с зазором"));
        QCOMPARE(text(page, "FitHoleDesignation"), QStringLiteral("50H7(+0.025)"));
        QCOMPARE(text(page, "FitShaftUpperUm"), QStringLiteral("-9"));
        QCOMPARE(text(page, "FitShaftLowerMm"), QStringLiteral("-0.025"));
        QCOMPARE(child<QLabel>(page, "FitFirstCaption")->text(),
                 QStringLiteral("Наибольший зазор"));
        QCOMPARE(text(page, "FitFirstUm"), QStringLiteral("50"));
        QCOMPARE(text(page, "FitSecondMm"), QStringLiteral("0.009"));
        QApplication::clipboard()->clear();
        child<QPushButton>(page, "FitCopy")->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("50H7/g6"));
        QCOMPARE(shared->fieldText, sharedField); // the page has objects of its own

        // An interference fit renames the lines; a hole letter in the shaft box defines none.
        child<QComboBox>(page, "FitShaftField")->setEditText(QStringLiteral("s"));
        child<QPushButton>(page, "FitRun")->click();
        QCOMPARE(text(page, "FitKind"), QStringLiteral("с натягом"));
        QCOMPARE(child<QLabel>(page, "FitSecondCaption")->text(),
                 QStringLiteral("Наименьший натяг"));
        child<QComboBox>(page, "FitShaftField")->setEditText(QStringLiteral("G"));
        // A hole letter in the shaft box gives one message; the kind and the shaft designation
        // fall back to the default text, and the first value is left blank.
        child<QPushButton>(page, "FitRun")->click();
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(text(page, "FitKind"), QStringLiteral("не определено"));
        QCOMPARE(text(page, "FitFirstUm"), QString());
        QCOMPARE(text(page, "FitShaftDesignation"), QStringLiteral("не определено"));

        child<QLineEdit>(page, "FitSize")->setText(QStringLiteral("x"));
        // A size that is no number gives one error, and the designation keeps the 50H7/G6 it
        // showed before.
        child<QPushButton>(page, "FitRun")->click();
        QCOMPARE(dialogs->errors, QStringList{QStringLiteral("'x' не является правильным числом")});
        QCOMPARE(text(page, "FitDesignation"), QStringLiteral("50H7/G6")); // as it was
    }

    // The fit page's field boxes offer the fields of their side, grade and size.
    void fitFieldLists() {
        FitPage* page = w->fitPage();
        w->pages()->setCurrentWidget(page);
        QComboBox* hole = child<QComboBox>(page, "FitHoleField");
        child<QComboBox>(page, "FitHoleGrade")->setCurrentText(QStringLiteral("11"));
        // The focus moves from FitSize to the hole box, so the box gets a new tab entry, as enter
        // gives in the main window.
        child<QLineEdit>(page, "FitSize")->setFocus(Qt::TabFocusReason);
        hole->setFocus(Qt::TabFocusReason);
        QCOMPARE(items(hole).join(' '), QStringLiteral("A B C D H Js"));
        // After listing, the hole box's text is H, not the undefined text the main window's field
        // box keeps.
        QCOMPARE(hole->currentText(), QStringLiteral("H"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output must be included here for
// the test main to link.
QTEST_MAIN(DopuskTest)
#include "dopusk_test.moc"
