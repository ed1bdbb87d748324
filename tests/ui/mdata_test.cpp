// The SQL data form over the project database: the table list and its grid, the query and its
// result grid with the row SQLREZULT reads, the menu, new databases, errors, rows fetched as
// the grid scrolls, and long work that can be stopped.
#include "code_edit_fixture.h"

#include "ui/query_result_model.h"
#include "ui/tf_mdata.h"

#include "db/new_database.h"
#include "db/project_database.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>

using namespace qm;
using namespace qm::test;

namespace {

// A SQLite file with Cyrillic table and column names.
void makeDatabase(const QString& path, const QStringList& statements) {
    // Creates the empty file first, then connects a ProjectDatabase to it and runs the statements
    // in the order given.
    createEmptyDatabase(pathFromQ(path), fromQ(path));
    ProjectDatabase db;
    db.connectDatabase(fromQ(path));
    for (const QString& sql : statements) {
        try {
            db.runQuery(fromQ(sql));
        } catch (const std::exception& e) {
            // A statement that throws stops the whole run and names the statement, so a broken
            // fixture shows up as a setup failure rather than as a later mismatch.
            qFatal("%s: %s", qPrintable(sql), qPrintable(toQ(e.what())));
        }
    }
}

// Детали has three rows, and the weight of row 2 is NULL so that an empty cell can be checked;
// Пример1 is the table named in the form's start query.
const QStringList kParts = {
    "CREATE TABLE Детали (Код INTEGER, Имя TEXT, Вес REAL)",
    "INSERT INTO Детали VALUES (1, 'Вал', 2.5), (2, 'Втулка', NULL), (3, 'Ось', 7)",
    "CREATE TABLE Пример1 (Код INTEGER, Поле1 TEXT)",
    "INSERT INTO Пример1 VALUES (1, 'первая')",
};

// Reads column c as display strings for every row the model reports now; with a model that fetches
// rows lazily, that is only the rows fetched so far.
QStringList column(QTableView* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

class MDataTest : public CodeEditTestBase {
    Q_OBJECT
  private:

    TFMData& form() { return *h->windows.mData; }
    QAction* menu(const char* name) { return form().findChild<QAction*>(name); }
    // Makes the statement the editor's only line and presses BitBtn1, the same path a user takes
    // to run a query.
    void execute(const QString& sql) {
        form().queryEditor()->setLines({sql});
        form().findChild<QPushButton*>("BitBtn1")->click();
    }
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the helper emits it
    // itself to reach the form's handler.
    void chooseTable(const QString& name) {
        const int k = form().tableList()->findText(name);
        // findText gives -1 for a name that is not in the list, which fails the check here.
        QVERIFY(k >= 0);
        form().tableList()->setCurrentIndex(k);
        emit form().tableList()->activated(k);
    }
    // Connects the file through "Выбор базы проекта".
    void choose(const QString& path) {
        // Queues the path that the fake open dialog will return when N2 asks for a file.
        fake->openPaths << path;
        menu("N2")->trigger();
    }

  private slots:

    void toolButtonOpensTheFormWithItsStartState() {
        QAction* button = h->action("TB_SqlForm");
        QVERIFY(button->isEnabled());
        button->trigger();
        QVERIFY(form().isVisible());
        QCOMPARE(form().windowTitle(), QStringLiteral("FMData"));
        QCOMPARE(form().queryEditor()->lines(),
                 QStringList({"Select  Поле1 from Пример1 where Код =1"}));
        QCOMPARE(form().queryEditor()->mode(), CodeEditor::Mode::Sql);
        // With no database connected, the N4 report and the query each add one entry with the same
        // text, one to messages and one to errors.
        menu("N4")->trigger();
        execute("SELECT 1");
        QCOMPARE(fake->messages, QStringList({"База не подсоединена"}));
        QCOMPARE(fake->errors, QStringList({"База не подсоединена"}));
    }

    // Tables, a query, the second row chosen and read by a script's SQLREZULT.
    void tablesQueryAndTheChosenRow() {
        const QString db = dir->filePath("детали.db");
        makeDatabase(db, kParts);
        h->openProject(dir->filePath("p.qmp"),
                       projectLines({"printf(SQLREZULT(0) + ' ' + STR(SQLREZULT(1)));"}));
        // Cleared so the check after connecting shows that connecting marks the session as
        // modified.
        h->session.modified = false;
        form().show();
        choose(db);
        // The third '|'-separated field of the recorded dialog call is its filter string.
        QCOMPARE(fake->fileDialogs.last().section('|', 2),
                 QStringLiteral("Базы данных SQLite (*.db *.sqlite *.sqlite3);;Файлы Access "
                                "(*.mdb);;Все файлы (*.*)"));
        QCOMPARE(form().windowTitle(), "FMData - " + db);
        QVERIFY(h->session.modified);
        QCOMPARE(toQ(h->session.doc.vizor.dbPath), db);
        QStringList names;
        for (int k = 0; k < form().tableList()->count(); ++k)
            names << form().tableList()->itemText(k);
        QCOMPARE(names, QStringList({"Детали", "Пример1"}));
        // Connecting fills the list but leaves no table chosen.
        QCOMPARE(form().tableList()->currentText(), QString());

        chooseTable("Детали");
        QCOMPARE(column(form().tableGrid(), 1), QStringList({"Вал", "Втулка", "Ось"}));
        QCOMPARE(form().tableGrid()->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Вес"));
        // The NULL weight of Втулка shows as an empty cell, and the integer 7 in the REAL column
        // shows as "7".
        QCOMPARE(column(form().tableGrid(), 2), QStringList({"2.5", "", "7"}));

        // Код > 1 in descending order gives rows 3 and 2, so column 0 reads Ось, Втулка.
        execute("SELECT Имя, Вес FROM Детали WHERE Код > 1 ORDER BY Код DESC");
        QCOMPARE(fake->errors, QStringList());
        QCOMPARE(column(form().resultGrid(), 0), QStringList({"Ось", "Втулка"}));
        // Row 1 is Втулка, whose weight is NULL; the script prints SQLREZULT(0) and
        // STR(SQLREZULT(1)), which gives "Втулка 0".
        form().resultGrid()->selectRow(1);
        h->action("TB_Run")->trigger();
        QVERIFY(h->waitForRun());
        QCOMPARE(h->main().textPanel()->toPlainText(), QStringLiteral("Втулка 0"));
        // After the run the form shows what the run left and takes commands again.
        QVERIFY(form().centralWidget()->isEnabled());
        QCOMPARE(form().resultGrid()->currentIndex().row(), 1);
    }

    void currentDatabaseDisconnectAndErrors() {
        const QString db = dir->filePath("база.db");
        makeDatabase(db, kParts);
        choose(db);
        menu("N4")->trigger();
        QCOMPARE(fake->messages, QStringList({"Текущая база: '" + db + "'"}));
        // The column Нет does not exist; the error carries the "Ошибка SQL: " prefix and the
        // driver's text, which names the column.
        execute("SELECT Нет FROM Детали");
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY2(fake->errors[0].startsWith("Ошибка SQL: ") && fake->errors[0].contains("Нет"),
                 qPrintable(fake->errors[0]));
        // Reset so the check after N3 shows that disconnecting also marks the session as modified.
        h->session.modified = false;
        // N3 disconnects: the title loses the path, the table list empties and the stored path is
        // cleared.
        menu("N3")->trigger();
        QCOMPARE(form().windowTitle(), QStringLiteral("FMData"));
        QCOMPARE(form().tableList()->count(), 0);
        QCOMPARE(h->session.doc.vizor.dbPath, std::string());
        QVERIFY(h->session.modified);
        menu("N4")->trigger();
        QCOMPARE(fake->messages.last(), QStringLiteral("База не подсоединена"));
    }

    // A new database from the menu, filled and queried from the form; a file that exists is
    // never replaced.
    void newDatabaseIsCreatedAndConnected() {
        const QString db = dir->filePath("новая.db");
        // Queues the path that the fake save dialog returns to NNewBase.
        fake->savePaths << db;
        menu("NNewBase")->trigger();
        QCOMPARE(form().windowTitle(), "FMData - " + db);
        execute("CREATE TABLE Валы (Диаметр REAL)");
        execute("INSERT INTO Валы VALUES (40), (52.5)");
        execute("SELECT Диаметр FROM Валы ORDER BY Диаметр");
        QCOMPARE(fake->errors, QStringList());
        QCOMPARE(column(form().resultGrid(), 0), QStringList({"40", "52.5"}));

        // The same path a second time: the file now exists, so only an error is reported, and the
        // count of 2 below shows the old connection and its rows are still there.
        fake->savePaths << db;
        menu("NNewBase")->trigger();
        QCOMPARE(fake->errors, QStringList({"Файл '" + db + "' уже существует"}));
        execute("SELECT count(*) FROM Валы");
        QCOMPARE(column(form().resultGrid(), 0), QStringList({"2"}));
    }

    void accessFileOpensReadOnly() {
        // An Access file from the source tree's fixtures; connecting must report no error.
        choose(sourceDir() + "/tests/fixtures/mdb/testV1997.mdb");
        QCOMPARE(fake->errors, QStringList());
        QVERIFY(form().tableList()->count() > 0);
        chooseTable(form().tableList()->itemText(0));
        QVERIFY(form().tableGrid()->model()->rowCount() > 0);
        // The name is quoted because table names in the file may hold spaces; the delete is
        // refused with a read-only error.
        execute("DELETE FROM \"" + form().tableList()->itemText(0) + "\"");
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY2(fake->errors[0].contains("только для чтения"), qPrintable(fake->errors[0]));
    }

    // The grid takes rows in batches as it scrolls; the selected row stays the one SQLREZULT
    // reads.
    void largeResultIsFetchedInBatches() {
        const QString db = dir->filePath("big.db");
        // The recursive CTE inserts 1 to 1200, one row each.
        makeDatabase(db, {"CREATE TABLE Числа (n INTEGER)",
                          "INSERT INTO Числа WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT "
                          "i + 1 FROM c WHERE i < 1200) SELECT i FROM c"});
        // Sized and shown so the grid has a viewport to scroll.
        form().resize(600, 500);
        form().show();
        choose(db);
        execute("SELECT n FROM Числа ORDER BY n");
        QAbstractItemModel* model = form().resultGrid()->model();
        // Right after the query, the model holds exactly one batch.
        QCOMPARE(model->rowCount(), QueryResultModel::kBatch);
        form().resultGrid()->scrollToBottom();
        // The view asks for more rows through the event loop when scrolled, so the check waits
        // instead of testing at once.
        QTRY_VERIFY(model->rowCount() > QueryResultModel::kBatch);
        while (model->canFetchMore({}))
            model->fetchMore({});
        QCOMPARE(model->rowCount(), 1200);
        QCOMPARE(model->index(1199, 0).data().toString(), QStringLiteral("1200"));
        form().resultGrid()->selectRow(1100);
        // The selected grid row becomes the session result's currentRow, which SQLREZULT reads.
        QCOMPARE(h->session.db.result().currentRow, 1100);
    }

    void longQueryCanBeStopped() {
        const QString db = dir->filePath("long.db");
        makeDatabase(db, {});
        choose(db);
        // Zero delay so the stop panel appears as soon as the query starts.
        form().stopOfferDelayMs = 0;
        // Fires after 100 ms while the query is still running, and clicks ButtonStop on whichever
        // visible top-level StopPanel it finds.
        QTimer::singleShot(100, this, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "StopPanel" && w->isVisible())
                    w->findChild<QPushButton*>("ButtonStop")->click();
        });
        // The CTE has no limit, so only the stop ends it.
        execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                "SELECT count(*) FROM n");
        QCOMPARE(fake->errors, QStringList({"Запрос прерван"}));
        // After the stop the same connection still runs queries.
        execute("SELECT 5");
        QCOMPARE(column(form().resultGrid(), 0), QStringList({"5"}));
    }
};

QTEST_MAIN(MDataTest)
#include "mdata_test.moc"
