/*
 * Shows a frameless 474×195 splash window: three light labels on the right, placed at fixed
 * positions with no layout, and an emblem painted on the left over a black background. start
 * centres the window on the primary screen, shows it and starts a one-shot one-second timer, which
 * then calls timeUp once.
 */
#include "ui/tf_first.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace qm {

namespace {

// The labels have a transparent background, so the black painted by paintEvent shows through
// behind them.
QLabel* label(QWidget* parent, const QString& text, const char* objectName, int pointSize,
              const QRect& place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(objectName));
    l->setAccessibleName(text);
    QFont font = l->font();
    font.setPointSize(pointSize);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: #e8e8e8; background: transparent;"));
    l->setWordWrap(true);
    l->setGeometry(place);
    return l;
}

// The emblem: a stepped shaft on its axis, the way the program's projects start.
void drawEmblem(QPainter& p, const QRectF& box) {
    const double cy = box.center().y();
    // Each row is {start of the step as a fraction of the width, half-height as a fraction of the
    // height}, and a step runs up to the next step's start or to the right edge. In the 160×100
    // box at x 24, the second step spans x 52.8 to 107.2 and is 68 pixels tall.
    const double steps[][2] = {{0.00, 0.22}, {0.18, 0.34}, {0.52, 0.28}, {0.80, 0.16}};
    QPainterPath outline;
    for (int i = 0; i < 4; ++i) {
        const double x0 = box.left() + steps[i][0] * box.width();
        const double x1 = box.left() + (i < 3 ? steps[i + 1][0] : 1.0) * box.width();
        const double h = steps[i][1] * box.height();
        outline.addRect(QRectF(x0, cy - h, x1 - x0, 2 * h));
    }
    p.setPen(QPen(QColor(0xf0, 0xa0, 0x30), 2));
    p.setBrush(QColor(0x30, 0x30, 0x38));
    // simplified merges the four overlapping rectangles into a single outline, so the borders
    // inside the shape are not drawn.
    p.drawPath(outline.simplified());
    p.setPen(QPen(QColor(0x90, 0xc8, 0xf0), 1, Qt::DashDotLine));
    // The dash-dot axis runs 8 pixels past each end of the shaft.
    p.drawLine(QPointF(box.left() - 8, cy), QPointF(box.right() + 8, cy));
}

} // namespace

TFFirst::TFFirst(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("FFirst"));
    setWindowTitle(QStringLiteral("Quillmark"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(474, 195);
    label(this, QStringLiteral("Quillmark"), "AuthorLabel", 20, QRect(210, 40, 250, 40));
    label(this, QStringLiteral("Замечания и предложения: в трекер проекта"), "ContactLabel", 9,
          QRect(210, 88, 250, 40));
    label(this, QStringLiteral("версия " QM_VERSION), "VersionLabel", 9, QRect(210, 150, 250, 24));
    timer_->setSingleShot(true);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TFFirst::timeUp);
}

void TFFirst::start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    timer_->start();
}

void TFFirst::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    drawEmblem(p, QRectF(24, 48, 160, 100));
}

} // namespace qm
