// The shaft builder window: the steps table with its row commands and dragging, the table kept
// between starts and in shaft files, and "Построить вал" reaching the drawing companion.
#include "fake_dialogs.h"
#include "ui/qtext.h"
#include "ui/session.h"
#include "ui/shaft_grid.h"
#include "ui/tm_shaft.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace qm;
using tools::ShaftColumn;

class ShaftWindowTest : public QObject {
    Q_OBJECT
  private:
    // Lives as long as the test object, so state() is the same path in every test.
    QTemporaryDir tmp;
    std::unique_ptr<test::FakeDialogs> fake;
    std::unique_ptr<Session> session; // its companion receives what the builder sends
    std::unique_ptr<TMShaft> w;
    // Counts afterBuild calls. init sets it back to zero.
    int builds = 0;

    QString state() const { return tmp.filePath(QStringLiteral("config/shaft.csv")); }
    // Each call makes a new window that reads the kept table at state(). Calling it after
    // w.reset() is how a test stands for a new start.
    void open() {
        w = std::make_unique<TMShaft>(state());
        w->afterBuild = [this] { ++builds; };
        w->show();
    }
    QString cell(int row, int column) const {
        QTableWidgetItem* item = w->grid()->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    void type(int row, int column, const QString& text) {
        // The cell must already have an item. The text goes in through the grid, as a user's edit
        // would.
        w->grid()->item(row, column)->setText(text);
    }
    void click(const char* name) {
        QAbstractButton* b = w->findChild<QAbstractButton*>(QLatin1String(name));
        // A button that cannot be found aborts the run with its name, instead of dereferencing
        // null.
        if (!b) qFatal("no %s", name);
        b->click();
    }
    QStringList numbers() const {
        QStringList out;
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            out << cell(r, tools::colNumber);
        return out;
    }
    QStringList lengths() const {
        QStringList out;
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            out << cell(r, tools::colL);
        return out;
    }
    QPoint centre(int row, int column) const {
        // Gives viewport coordinates, which is where the QTest mouse events below are sent.
        return w->grid()->visualItemRect(w->grid()->item(row, column)).center();
    }

  private slots:
    void init() {
        QVERIFY(tmp.isValid());
        // Removing any kept table makes every test begin with the sample shaft.
        QFile::remove(state());
        builds = 0;
        fake = std::make_unique<test::FakeDialogs>();
        session = std::make_unique<Session>();
        open();
    }
    // Torn down in reverse order of creation, so the fake dialogs outlive the window and the
    // session.
    void cleanup() {
        w.reset();
        session.reset();
        fake.reset();
    }

    void startsWithTheSampleShaftInTheTable() {
        QCOMPARE(w->windowTitle(), QStringLiteral("MShaft  -  пока не все работает"));
        ShaftGrid* g = w->grid();
        QCOMPARE(g->columnCount(), 16);
        QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral(" № "));
        QCOMPARE(g->horizontalHeaderItem(5)->text(), QStringLiteral(" Конус "));
        QCOMPARE(g->horizontalHeaderItem(15)->text(), QStringLiteral(" Примечание "));
        QCOMPARE(g->columnWidth(1), 47);
        QCOMPARE(g->columnWidth(15), 248);
        QCOMPARE(g->rowHeight(3), 20);
        // Sample cells are padded with spaces; the fourth step has no length.
        QCOMPARE(lengths().mid(0, 4), (QStringList{" 100 ", " 60 ", " 50 ", ""}));
        QCOMPARE(cell(1, tools::colD1), QStringLiteral(" 80 "));
        QCOMPARE(numbers().size(), 10);
        QCOMPARE(numbers().last(), QStringLiteral(" 10 "));
        // The number column is read-only, while data cells such as the length are editable.
        QVERIFY(!(g->item(0, tools::colNumber)->flags() & Qt::ItemIsEditable));
        QVERIFY(g->item(0, tools::colL)->flags() & Qt::ItemIsEditable);
        auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->tabText(1), QStringLiteral("  Под Т.О. "));
        QVERIFY(pages->isTabEnabled(0));
        // Only the first page is enabled at start.
        QVERIFY(!pages->isTabEnabled(1) && !pages->isTabEnabled(2));
        for (const char* off : {"BtnTechnology", "BtnForm", "BtnDrawBlank", "CheckBox1"})
            QVERIFY2(!w->findChild<QAbstractButton*>(QLatin1String(off))->isEnabled(), off);
    }

    void addAndDeleteRows() {
        click("TB_AddRow");
        QCOMPARE(numbers().size(), 11);
        QCOMPARE(numbers().last(), QStringLiteral(" 11 "));
        // The new row, index 10, gets a length of 7. Its absence after the delete shows which row
        // was removed.
        type(10, tools::colL, QStringLiteral("7"));
        // The last row goes, not the selected one.
        w->grid()->setCurrentCell(0, tools::colL);
        click("TB_DeleteRow");
        QCOMPARE(numbers().size(), 10);
        QCOMPARE(lengths().first(), QStringLiteral(" 100 "));
        QVERIFY(!lengths().contains(QStringLiteral("7")));
        // The model behind the grid shrinks along with it.
        QCOMPARE(w->table().rowCount(), 10);
    }

    void draggingARowByItsNumberRenumbers() {
        QWidget* vp = w->grid()->viewport();
        // Pressing on row 0's number and releasing over row 2 moves that row to third place.
        // Lengths 100, 60, 50 become 60, 50, 100, and the numbers are rewritten as 1, 2, 3.
        QTest::mousePress(vp, Qt::LeftButton, {}, centre(0, tools::colNumber));
        QTest::mouseMove(vp, centre(1, tools::colNumber));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, centre(2, tools::colNumber));
        QCOMPARE(lengths().mid(0, 3), (QStringList{" 60 ", " 50 ", " 100 "}));
        QCOMPARE(numbers().mid(0, 3), (QStringList{" 1 ", " 2 ", " 3 "}));
        // The model moves too, not only the grid's items.
        QCOMPARE(toQ(w->table().cell(2, tools::colD2)), QStringLiteral(" 50 "));
        // A press on a data cell is no drag: nothing moves.
        QTest::mousePress(vp, Qt::LeftButton, {}, centre(0, tools::colL));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, centre(2, tools::colL));
        QCOMPARE(lengths().mid(0, 3), (QStringList{" 60 ", " 50 ", " 100 "}));
    }

    void tableIsKeptForTheNextStart() {
        type(3, tools::colL, QStringLiteral("20"));
        // A comma and quotes in a note check that the kept file's quoting survives a reload.
        type(3, tools::colNote, QStringLiteral("шейка, \"вал\""));
        click("TB_AddRow");
        // Destroying the window and opening a new one stands for a restart. The added row and both
        // edits must come back.
        w.reset();
        open();
        QCOMPARE(numbers().size(), 11);
        QCOMPARE(cell(3, tools::colL), QStringLiteral("20"));
        QCOMPARE(cell(3, tools::colNote), QStringLiteral("шейка, \"вал\""));
        QCOMPARE(toQ(w->table().cell(3, tools::colNote)), QStringLiteral("шейка, \"вал\""));
        QCOMPARE(fake->errors, QStringList());
    }

    // A kept table that cannot be read is put aside and told about once; the window starts with
    // the sample shaft.
    void unreadableKeptTableIsPutAside() {
        w.reset();
        {
            QFile f(state());
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Content with no shaft header, so reading it fails.
            f.write("no shaft here\r\n");
        }
        open();
        QCOMPARE(fake->errors.size(), 1);
        // The single error names the ".bad" file, and the original bytes are moved there
        // unchanged.
        QVERIFY2(fake->errors[0].contains(state() + ".bad"), qPrintable(fake->errors[0]));
        QCOMPARE(cell(0, tools::colL), QStringLiteral(" 100 "));
        QFile aside(state() + ".bad");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("no shaft here\r\n"));
        // Showing the window again must not repeat the error.
        w->hide();
        w->show();
        QCOMPARE(fake->errors.size(), 1);
    }

    void saveAndOpenShaftFiles() {
        const QString file = tmp.filePath(QStringLiteral("вал.csv"));
        type(0, tools::colC1, QStringLiteral("1.5"));
        // The fake save dialog takes this name from its queue.
        fake->savePaths.enqueue(file);
        click("TB_SaveShaft");
        // The table is changed after saving, so opening the file must bring back the saved table.
        click("TB_DeleteRow");
        type(0, tools::colL, QStringLiteral("1"));
        fake->openPaths.enqueue(file);
        click("TB_OpenShaft");
        QCOMPARE(numbers().size(), 10);
        QCOMPARE(lengths().first(), QStringLiteral(" 100 "));
        QCOMPARE(cell(0, tools::colC1), QStringLiteral("1.5"));
        // A file that is no shaft table: said so, the table stays.
        QFile other(tmp.filePath(QStringLiteral("other.csv")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // "a,b" is not the shaft header, so the open is refused and the current table is kept.
        other.write("a,b\r\n");
        other.close();
        fake->openPaths.enqueue(other.fileName());
        click("TB_OpenShaft");
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY2(fake->errors[0].contains(QStringLiteral("это не заголовок таблицы вала")),
                 qPrintable(fake->errors[0]));
        QCOMPARE(cell(0, tools::colC1), QStringLiteral("1.5"));
    }

    void buildSendsTheShaftToTheCompanion() {
        click("BtnBuild");
        QCOMPARE(fake->errors, QStringList());
        QCOMPARE(builds, 1);
        // Three steps of three lines each, then the axis from -5 to 215.
        const auto& objects = session->companion.drawing().objects();
        QCOMPARE(objects.size(), size_t(10));
        // Each build raises the companion's revision. The second build adds ten more objects on
        // top of the first ten.
        const std::uint64_t revision = session->companion.revision();
        click("BtnBuild"); // each build draws again, on top
        QCOMPARE(session->companion.drawing().objects().size(), size_t(20));
        QVERIFY(session->companion.revision() > revision);
    }

    void cellThatIsNoNumberStopsTheBuild() {
        // A comma decimal is not a number to the builder. The current cell is set elsewhere first,
        // so the build can be seen to select the faulty cell, row 1 in column D1.
        type(1, tools::colD1, QStringLiteral("1,5"));
        w->grid()->setCurrentCell(5, tools::colNote);
        click("BtnBuild");
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY2(fake->errors[0].contains(QStringLiteral("'1,5'")), qPrintable(fake->errors[0]));
        QCOMPARE(w->grid()->currentRow(), 1);
        QCOMPARE(w->grid()->currentColumn(), int(tools::colD1));
        // Nothing is drawn, and afterBuild is never called.
        QCOMPARE(session->companion.drawing().objects().size(), size_t(0));
        QCOMPARE(builds, 0);
    }

    void noBuildWhileARunIsGoing() {
        // While a run is marked as going, the build button draws nothing and does not call
        // afterBuild.
        w->setRunning(true);
        click("BtnBuild");
        QCOMPARE(builds, 0);
        QCOMPARE(session->companion.drawing().objects().size(), size_t(0));
        w->setRunning(false);
        click("BtnBuild");
        QCOMPARE(builds, 1);
    }

    void textWithoutAWindows1251FormIsRefused() {
        // "⌀" has no Windows-1251 form, so one error is shown. The cell is emptied in both the
        // grid and the model.
        type(0, tools::colNote, QStringLiteral("вал ⌀40"));
        QCOMPARE(fake->errors.size(), 1);
        QCOMPARE(cell(0, tools::colNote), QString());
        QCOMPARE(w->table().cell(0, tools::colNote), std::string());
    }
};

QTEST_MAIN(ShaftWindowTest)
#include "shaft_window_test.moc"
