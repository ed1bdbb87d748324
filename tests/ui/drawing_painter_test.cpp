// The screen paints what the SVG file holds: per object, the painter's drawing calls (caught by a
// recording paint engine) match the elements the SVG writer wrote, both made from one display list.
#include "../drawing/sample.h"
#include "drawing/svg_writer.h"
#include "ui/drawing_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <sstream>

using namespace qm;
using namespace qm::drawing;

namespace {

// What one object put on the page: drawing calls other than text, the text painted, and the
// colours it was painted in.
struct Painted {
    int shapes = 0;
    QString text;
    QSet<QRgb> colours;
    // Equality ignores colours, so comparing an object with the SVG checks only the shape count
    // and the text; colours are checked on their own by the highlight test.
    bool operator==(const Painted& o) const { return shapes == o.shapes && text == o.text; }
};

class RecordingEngine : public QPaintEngine {
  public:
    // Claiming every feature makes QPainter pass paths, ellipses and polygons straight to these
    // overrides instead of breaking them into other calls, so each object-level call is counted
    // once.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawLines(const QLineF*, int) override { shape(true); }
    // A path drawn with no pen is only a fill, so its colour is taken from the brush instead of
    // the pen.
    void drawPath(const QPainterPath&) override { shape(painter()->pen().style() != Qt::NoPen); }
    void drawEllipse(const QRectF&) override { shape(true); }
    void drawRects(const QRectF*, int) override { shape(true); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { shape(true); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { shape(true); }
    // Text is joined in paint order and takes the pen colour, but is not counted as a shape.
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        now.text += item.text();
        now.colours.insert(painter()->pen().color().rgb());
    }

    Painted now;

  private:
    // Counts one drawing call and records the pen colour for stroked calls, or the brush colour
    // for fills.
    void shape(bool stroked) {
        ++now.shapes;
        now.colours.insert(stroked ? painter()->pen().color().rgb()
                                   : painter()->brush().color().rgb());
    }
};

// A 1000 by 1000 device at 96 dpi with nothing behind it but the recording engine; the engine is
// mutable because paintEngine is a const method.
class RecordingDevice : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            // 1000 pixels at 96 dpi is 1000 / 96 × 25.4 ≈ 264.6 mm, reported as 264.
            return 264;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0xffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// Per data-ref, what the SVG file draws: its elements other than text and its text.
std::map<int, Painted> svgObjects(const std::string& svg) {
    std::map<int, Painted> out;
    // Only whole lines match, so this relies on the writer putting each object's group on a single
    // line; the data-ref number becomes the map key.
    QRegularExpression group(QStringLiteral("^<g data-ref=\"(\\d+)\"[^>]*>(.*)</g>$"));
    QRegularExpression defs(QStringLiteral("<defs>.*?</defs>"));
    QRegularExpression shapes(QStringLiteral("<(line|circle|path)[ >]"));
    QRegularExpression texts(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (const QString& line : QString::fromStdString(svg).split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m = group.match(line);
        if (!m.hasMatch()) continue;
        // Definitions are removed before counting, so shapes inside them do not count as drawn.
        QString body = m.captured(2).remove(defs);
        Painted& p = out[m.captured(1).toInt()];
        // Only line, circle and path elements count as shapes, matching the engine's count of
        // non-text calls.
        for (auto i = shapes.globalMatch(body); i.hasNext(); i.next())
            ++p.shapes;
        for (auto i = texts.globalMatch(body); i.hasNext();)
            p.text += i.next().captured(1);
    }
    return out;
}

SheetMapping mappingFor(const DisplayList& list) {
    // The larger sheet side is scaled to 1000 device units, and the offset puts minX at the left
    // edge and maxY at the top; for example, a 200 by 100 sheet gets a scale of 5.
    double scale = 1000 / std::max(list.sheet.width(), list.sheet.height());
    return {scale, QPointF(-list.sheet.minX * scale, list.sheet.maxY * scale)};
}

} // namespace

class DrawingPainterTest : public QObject {
    Q_OBJECT

  private slots:
    void theScreenPaintsWhatTheSvgHoldsObjectByObject() {
        testing::Bench b;
        testing::drawSample(b);
        DisplayList list = displayList(b.companion.drawing());
        std::map<int, Painted> inFile = svgObjects(b.svg());
        // Both sides must hold the same number of objects before they are compared one by one.
        QCOMPARE(inFile.size(), list.objects.size());

        RecordingDevice device;
        QPainter painter(&device);
        DrawingPainter drawingPainter(painter, mappingFor(list));
        int shapes = 0;
        for (const DisplayObject& o : list.objects) {
            // The record is reset before each object, so what is compared belongs to that object
            // alone.
            device.engine.now = Painted{};
            drawingPainter.paintObject(o);
            QVERIFY2(device.engine.now == inFile[o.ref],
                     qPrintable(QStringLiteral("object %1: painted %2 shapes '%3', file %4 '%5'")
                                    .arg(o.ref)
                                    .arg(device.engine.now.shapes)
                                    .arg(device.engine.now.text)
                                    .arg(inFile[o.ref].shapes)
                                    .arg(inFile[o.ref].text)));
            shapes += device.engine.now.shapes;
        }
        // Requiring more than 30 shapes keeps the test from passing when both sides draw almost
        // nothing.
        QVERIFY(shapes > 30);
        // The whole list is every object once.
        device.engine.now = Painted{};
        drawingPainter.paint(list);
        // Painting the whole list must give the same total as painting its objects one at a time.
        QCOMPARE(device.engine.now.shapes, shapes);
    }

    void theSelectedObjectAloneIsPaintedInTheHighlightColour() {
        testing::Bench b;
        testing::drawSample(b);
        DisplayList list = displayList(b.companion.drawing());
        const QRgb lit = DrawingPainter::highlightColour().rgb();
        // The last linear dimension in the list is chosen; 0 means none was found, which the check
        // after the loop rejects.
        int chosen = 0;
        for (const DisplayObject& o : list.objects)
            if (o.kind == ObjectKind::LinearDimension) chosen = o.ref;
        QVERIFY(chosen != 0);

        RecordingDevice device;
        QPainter painter(&device);
        DrawingPainter drawingPainter(painter, mappingFor(list));
        drawingPainter.setHighlight(chosen);
        for (const DisplayObject& o : list.objects) {
            device.engine.now = Painted{};
            drawingPainter.paintObject(o);
            // The chosen object is painted in the highlight colour and no other colour, and every
            // other object never uses that colour.
            if (o.ref == chosen)
                QCOMPARE(device.engine.now.colours, QSet<QRgb>{lit});
            else
                QVERIFY(!device.engine.now.colours.contains(lit));
        }
    }
};

QTEST_MAIN(DrawingPainterTest)
#include "drawing_painter_test.moc"
