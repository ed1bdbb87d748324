// The drawing window: its copy of the companion's drawing, fit, zoom and pan, selecting and
// activating objects, the exports and a new drawing.
#include "fake_dialogs.h"
#include "ui/drawing_view.h"
#include "ui/drawing_window.h"
#include "ui/session.h"

#include "kompas/link.h"
#include "text/cp1251.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace qm;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // An unreadable file gives a visible marker instead of empty bytes, so a failed comparison
    // shows what went wrong.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

kompas::SegmentRecord segment(double x1, double y1, double x2, double y2) {
    kompas::SegmentRecord r;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2, r.style = 1;
    return r;
}

// A session whose companion receives records as a run's KS commands send them.
struct Fixture {
    // Members are built in declaration order, so the dialogs exist before the session, and the
    // window is built on the session.
    test::FakeDialogs dialogs;
    Session session;
    kompas::KompasLink link;
    DrawingWindow window{session};

    Fixture() {
        // The link is given the companion as its transport and then finds it, so every later send
        // reaches the session's companion.
        link.setTransport(&session.companion);
        link.findCompanion();
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Sends from `section`, line `line`; answers the reference.
    int draw(const kompas::SegmentRecord& r, const char* section = "Unit1", int line = 5) {
        // The origin is set before each send; it is what the status bar and activation later
        // report for the object.
        link.current = kompas::Origin{ru(section), line};
        link.send(r);
        return link.lastResult;
    }
    // A horizontal shaft outline with its axis and a diameter.
    void drawPart() {
        // The four sends get references 1 to 4 in this order, which the selection tests rely on:
        // the right edge is 2 and the circle is 4.
        draw(segment(0, 0, 100, 0), "Unit1", 5);
        draw(segment(100, 0, 100, 30), "Unit1", 6);
        draw(segment(0, 30, 100, 30), "основной код", 12);
        kompas::CircleRecord c;
        c.xc = 50, c.yc = 15, c.radius = 8, c.style = 1;
        link.current = kompas::Origin{ru("Unit2"), 3};
        link.send(c);
    }
    DrawingView* view() { return window.view(); }
    // Maps a sheet point to a widget pixel through the view's current mapping, so clicks follow
    // any zoom or pan.
    QPoint at(double x, double y) { return view()->mapping().toDevice({x, y}).toPoint(); }
    QAction* action(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    QString status() { return window.findChild<QLabel*>(QStringLiteral("SelectionPanel"))->text(); }
    std::string companionSvg() {
        std::ostringstream s;
        session.companion.writeSvg(s);
        return s.str();
    }
};

void wheel(QWidget* w, QPoint pos, int delta) {
    // The delta is a vertical angle delta; in Qt one notch is 120, so 240 is two notches.
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void near(drawing::Point p, drawing::Point q, double tolerance) {
    // Both coordinates must lie within the tolerance; on failure the message prints both points.
    QVERIFY2(
        std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance,
        qPrintable(QStringLiteral("(%1, %2) vs (%3, %4)").arg(p.x).arg(p.y).arg(q.x).arg(q.y)));
}

} // namespace

class DrawingWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void captionAndDefaults() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Чертёж"));
        QVERIFY(f.window.clearBeforeRun());
        f.window.findChild<QCheckBox*>(QStringLiteral("ClearBeforeRun"))->setChecked(false);
        QVERIFY(!f.window.clearBeforeRun());
        // Refresh answers false when there is nothing new to show.
        QVERIFY2(!f.window.refresh(), "nothing drawn yet");
    }

    void refreshReportsEachChangeOnce() {
        Fixture f;
        f.drawPart();
        // The view stays empty until refresh takes a copy of the companion's drawing.
        QVERIFY2(f.view()->list().objects.empty(), "the window paints its copy, taken by refresh");
        QVERIFY(f.window.refresh());
        QCOMPARE(f.view()->list().objects.size(), std::size_t(4));
        // A second refresh with no change answers false, so each change is reported once.
        QVERIFY(!f.window.refresh());
        f.link.sendText(kompas::cmdParamText, "x");
        QVERIFY2(!f.window.refresh(), "a parameter text draws nothing");
        f.draw(segment(0, 0, 0, 30));
        QVERIFY(f.window.refresh());
    }

    void fitShowsTheWholeSheet() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        // The wheel first moves away from the fitted view, so TB_Fit has something to undo.
        wheel(f.view(), QPoint(10, 10), 600); // away from the fitted view
        f.action("TB_Fit")->trigger();
        const drawing::Extents& s = f.view()->list().sheet;
        // The sheet's top-left corner is (minX, maxY) because sheet y grows upward while widget y
        // grows downward.
        QRectF sheet(f.view()->mapping().toDevice({s.minX, s.maxY}),
                     f.view()->mapping().toDevice({s.maxX, s.minY}));
        QRectF widget = f.view()->rect();
        QVERIFY(widget.contains(sheet));
        // It fills the window one way (the padding aside).
        QVERIFY(sheet.width() > widget.width() - 30 || sheet.height() > widget.height() - 30);
    }

    void wheelZoomKeepsThePointUnderTheCursor() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        QPoint cursor(200, 150);
        // The sheet point under the cursor is saved; two notches must zoom in more than 1.4 times,
        // four notches back out must end below the first scale, and the point must stay under the
        // cursor within 1e-9 both times.
        drawing::Point before = f.view()->mapping().toSheet(cursor);
        double scale = f.view()->mapping().scale;
        wheel(f.view(), cursor, 240);
        QVERIFY(f.view()->mapping().scale > scale * 1.4);
        near(f.view()->mapping().toSheet(cursor), before, 1e-9);
        wheel(f.view(), cursor, -480);
        QVERIFY(f.view()->mapping().scale < scale);
        near(f.view()->mapping().toSheet(cursor), before, 1e-9);
    }

    void draggingPansWithoutSelecting() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        // The drag starts on the bottom edge at (50, 0) and moves 120 by 80 pixels with one step
        // in between; the grabbed point must end under the release position, with nothing
        // selected.
        QPoint from = f.at(50, 0), to = from + QPoint(120, 80);
        drawing::Point grabbed = f.view()->mapping().toSheet(from);
        QTest::mousePress(f.view(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(f.view(), from + QPoint(30, 20));
        QTest::mouseMove(f.view(), to);
        QTest::mouseRelease(f.view(), Qt::LeftButton, Qt::NoModifier, to);
        near(f.view()->mapping().toSheet(to), grabbed, 1e-9);
        QCOMPARE(f.window.selectedRef(), 0);
    }

    void aClickSelectsAndTheStatusBarNamesTheStatement() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        // (100, 12) lies on the right edge, giving ref 2; (58, 15) lies on the circle of radius 8
        // centred at (50, 15); (30, 15) lies inside the outline, away from every object, and
        // clears the selection and the status.
        QTest::mouseClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(100, 12));
        QCOMPARE(f.window.selectedRef(), 2);
        QCOMPARE(f.status(), QStringLiteral("ссылка 2 (отрезок): Unit1, строка 6"));
        QTest::mouseClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(58, 15));
        QCOMPARE(f.status(), QStringLiteral("ссылка 4 (окружность): Unit2, строка 3"));
        QTest::mouseClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(30, 15));
        QCOMPARE(f.window.selectedRef(), 0);
        QCOMPARE(f.status(), QString());
    }

    void aDoubleClickActivatesTheStatement() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        QSignalSpy spy(&f.window, &DrawingWindow::objectActivated);
        QTest::mouseDClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(40, 30));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("основной код"));
        QCOMPARE(spy.at(0).at(1).toInt(), 12);
        QTest::mouseDClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(30, 15));
        QCOMPARE(spy.count(), 1); // nothing there
    }

    void exportsWriteTheDrawing() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        QTemporaryDir dir;
        const QString svg = dir.filePath(QStringLiteral("чертёж.svg"));
        const QString dxf = dir.filePath(QStringLiteral("чертёж.dxf"));
        const QString pdf = dir.filePath(QStringLiteral("чертёж.pdf"));
        // The fake dialogs hand out these paths in order, one to each export.
        f.dialogs.savePaths << svg << dxf << pdf;
        f.action("TB_ExportSvg")->trigger();
        f.action("TB_ExportDxf")->trigger();
        f.action("TB_ExportPdf")->trigger();
        QCOMPARE(f.dialogs.errors, QStringList());
        // The SVG and DXF files must match byte for byte what the companion itself writes.
        QCOMPARE(fileBytes(svg).toStdString(), f.companionSvg());
        std::ostringstream companionDxf;
        f.session.companion.writeDxf(companionDxf);
        QCOMPARE(fileBytes(dxf).toStdString(), companionDxf.str());
        QByteArray bytes = fileBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY2(!bytes.contains("/Subtype /Image"), "lines and texts, not a picture of them");
        // One page the size of the sheet, 1:1: 100 + 2 · 10 by 30 + 2 · 10 millimetres.
        QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
        QVERIFY(m.hasMatch());
        // Millimetres become points by × 72 / 25.4: 120 mm ≈ 340.2 pt and 50 mm ≈ 141.7 pt, each
        // allowed within one point.
        QVERIFY(std::fabs(m.captured(1).toDouble() - 120 * 72 / 25.4) < 1);
        QVERIFY(std::fabs(m.captured(2).toDouble() - 50 * 72 / 25.4) < 1);
    }

    void exportsTakeTheWindowsCopyNotADrawingInProgress() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        std::string shown = f.companionSvg();
        // This segment reaches the companion after the refresh, so it is not in the window's copy;
        // the exported SVG must equal the snapshot taken before it.
        f.draw(segment(0, 0, -50, -50)); // a run still drawing
        QTemporaryDir dir;
        f.dialogs.savePaths << dir.filePath(QStringLiteral("a.svg"));
        f.action("TB_ExportSvg")->trigger();
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("a.svg"))).toStdString(), shown);
    }

    void aFailedOrCancelledExportSaysWhyOrNothing() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        QTemporaryDir dir;
        // The subdirectory does not exist, so writing fails and the one error names the path.
        const QString missing = dir.filePath(QStringLiteral("нет/чертёж.svg"));
        f.dialogs.savePaths << missing;
        f.action("TB_ExportSvg")->trigger();
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors[0].contains(missing), qPrintable(f.dialogs.errors[0]));
        // No save path is left, which counts as a cancel: no new error and no file written.
        f.action("TB_ExportPdf")->trigger(); // no path: cancelled
        QCOMPARE(f.dialogs.errors.size(), 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    void newDrawingEmptiesItUnlessARunIsDrawing() {
        Fixture f;
        f.drawPart();
        f.window.refresh();
        f.window.setRunning(true);
        // While a run is going, TB_NewDrawing is disabled, and triggering it leaves all four
        // objects.
        QVERIFY(!f.action("TB_NewDrawing")->isEnabled());
        f.action("TB_NewDrawing")->trigger();
        QCOMPARE(f.session.companion.drawing().objects().size(), std::size_t(4));
        f.window.setRunning(false);
        // Something is selected first, so the test can see the new drawing clear the selection and
        // the status.
        QTest::mouseClick(f.view(), Qt::LeftButton, Qt::NoModifier, f.at(100, 12));
        f.action("TB_NewDrawing")->trigger();
        QVERIFY(f.session.companion.drawing().objects().empty());
        QVERIFY(f.view()->list().objects.empty());
        QCOMPARE(f.window.selectedRef(), 0);
        QCOMPARE(f.status(), QString());
        QVERIFY2(!f.window.refresh(), "the window already shows the empty sheet");
        // The first segment sent after a new drawing gets reference 1 again.
        QCOMPARE(f.draw(segment(0, 0, 10, 0)), 1); // references start again
        QVERIFY(f.window.refresh());
    }
};

QTEST_MAIN(DrawingWindowTest)
#include "drawing_window_test.moc"
