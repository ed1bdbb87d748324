// The data form on a large table: seconds to open a table of 200,000 rows in the upper grid, to
// run a query returning all of them into the lower grid, and to scroll the lower grid from top
// to bottom a page at a time. Run on the offscreen platform: bench_data_form [ROWS].
#include "../fake_dialogs.h"

#include "ui/qtext.h"
#include "ui/session.h"
#include "ui/tf_mdata.h"

#include "db/new_database.h"
#include "db/project_database.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "ui/code_editor.h"

using namespace qm;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir dir;
    const QString file = dir.filePath("big.db");
    createEmptyDatabase(pathFromQ(file), fromQ(file));
    {
        ProjectDatabase fill;
        fill.connectDatabase(fromQ(file));
        fill.runQuery("CREATE TABLE parts (id INTEGER, name TEXT, mass REAL)");
        fill.runQuery("INSERT INTO parts WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                      "FROM c WHERE i < " +
                      std::to_string(rows) + ") SELECT i, 'part ' || i, i * 0.25 FROM c");
    }
    test::FakeDialogs dialogs;
    Session session;
    TFMData form(session);
    form.resize(900, 700);
    form.show();
    QTest::qWait(50);
    dialogs.openPaths << file;
    form.findChild<QAction*>("N2")->trigger();

    QElapsedTimer t;
    t.start();
    form.tableList()->setCurrentIndex(0);
    emit form.tableList()->activated(0);
    QCoreApplication::processEvents();
    std::printf("open_table %.3f\n", t.nsecsElapsed() / 1e9);

    form.queryEditor()->setLines({QStringLiteral("SELECT * FROM parts")});
    t.restart();
    form.findChild<QPushButton*>("BitBtn1")->click();
    QCoreApplication::processEvents();
    std::printf("query_all_rows %.3f\n", t.nsecsElapsed() / 1e9);

    // Page down to the end, painting every page; the slowest page is what the user feels.
    QTableView* grid = form.resultGrid();
    QScrollBar* bar = grid->verticalScrollBar();
    double slowest = 0;
    int pages = 0;
    t.restart();
    while (bar->value() < bar->maximum() || grid->model()->canFetchMore({})) {
        QElapsedTimer page;
        page.start();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        const double took = page.nsecsElapsed() / 1e9;
        if (took > 0.02 && std::getenv("QM_BENCH_VERBOSE"))
            std::printf("page %d: %.4f (%d rows)\n", pages, took, grid->model()->rowCount());
        slowest = std::max(slowest, took);
        ++pages;
    }
    std::printf("scroll_to_end %.3f (%d pages, slowest %.4f, %d rows shown)\n",
                t.nsecsElapsed() / 1e9, pages, slowest, grid->model()->rowCount());
    return dialogs.errors.isEmpty() ? 0 : 1;
}
