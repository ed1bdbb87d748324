/*
 * Builds the code editor's main menu, its tool bar and the tabbed palette of primitive buttons,
 * filling a CodeEditActions with every action made. Each tool-bar button goes through `tool`,
 * which gives the action and its button the same control name and derives the tool tip, status tip
 * and accessible name from the hint or caption. Icons come either from the application style or
 * from small pictures drawn on a transparent square. The nine palette buttons get their hints from
 * primitiveKind and all start disabled, so they stay inert until something enables them.
 */
#include "ui/code_edit_actions.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <cmath>
#include <functional>

namespace qm {

namespace {

// The icon follows whatever style the application uses.
QIcon stockIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// A 48-pixel picture drawn by `paint` in dark blue lines.
QIcon drawnIcon(const std::function<void(QPainter&)>& paint) {
    // Drawn at 48 pixels; the tool bars show it at their 24-pixel icon size.
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x80), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    paint(p);
    return QIcon(pix);
}

QIcon labelIcon(const QString& label) {
    return drawnIcon([label](QPainter& p) {
        QFont f = p.font();
        // A two-letter label such as "S+" gets a 20-pixel font to fit the 48-pixel square; a
        // single letter such as "T" gets 30.
        f.setPixelSize(label.size() > 1 ? 20 : 30);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, label);
    });
}

void dimensionArrows(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    // d is the unit vector from a to b scaled to 7 pixels, and n is d turned a quarter turn and
    // scaled by 0.6, so each head is two strokes 7 pixels along the line and 4.2 across. For
    // a=(9,22), b=(39,22): d=(7,0), n=(0,4.2), giving strokes from a to (16,26.2) and (16,17.8).
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 7;
    const QPointF n(-d.y() * 0.6, d.x() * 0.6);
    p.drawLine(a, a + d + n);
    p.drawLine(a, a + d - n);
    p.drawLine(b, b - d + n);
    p.drawLine(b, b - d - n);
}

// Buttons 5 and 6 and any other number get the grey circle at the end.
QIcon primitiveIcon(int button) {
    switch (button) {
    case 0:
        return drawnIcon([](QPainter& p) { p.drawLine(8, 40, 40, 8); });
    case 1:
        return drawnIcon([](QPainter& p) { p.drawEllipse(QRectF(8, 8, 32, 32)); });
    case 2:
        // Qt measures arc angles in sixteenths of a degree, so 180*16 draws the upper half of the
        // circle.
        return drawnIcon([](QPainter& p) { p.drawArc(QRectF(8, 12, 32, 32), 0, 180 * 16); });
    case 3:
        return labelIcon(QStringLiteral("T"));
    case 4:
        return drawnIcon([](QPainter& p) {
            p.drawLine(8, 14, 8, 40);
            p.drawLine(40, 14, 40, 40);
            dimensionArrows(p, QPointF(9, 22), QPointF(39, 22));
        });
    case 7:
        return drawnIcon([](QPainter& p) {
            p.drawLine(8, 40, 40, 40);
            p.drawLine(8, 40, 34, 12);
            // The rectangle is centred on (8,40), the corner of the angle, with radius 24; the arc
            // runs 48 degrees counter-clockwise from the base line, about as far as the slanted
            // line.
            p.drawArc(QRectF(-16, 16, 48, 48), 0, 48 * 16);
        });
    case 8:
        return drawnIcon([](QPainter& p) {
            QPainterPath v;
            v.moveTo(6, 20);
            v.lineTo(16, 40);
            v.lineTo(34, 6);
            v.lineTo(44, 6);
            p.drawPath(v);
        });
    }
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(Qt::gray, 3));
        p.drawEllipse(QRectF(10, 10, 28, 28));
    });
}

// A tool button whose hint is its tool tip, its status-bar text and its accessible name; a
// button without a hint is named by its caption, else by its control name.
QAction* tool(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon,
              bool enabled = true, const QString& caption = QString()) {
    QAction* a = bar->addAction(icon, hint.isEmpty() ? caption : hint);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint.isEmpty() ? caption : hint);
    a->setStatusTip(hint);
    a->setEnabled(enabled);
    // The button the tool bar made for the action gets the same control name, so both the action
    // and its button can be found by it.
    QWidget* button = bar->widgetForAction(a);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(!hint.isEmpty()      ? hint
                              : !caption.isEmpty() ? caption
                                                   : QString::fromLatin1(name));
    return a;
}

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // Menu items start disabled, like the menus that hold them.
    a->setEnabled(false);
    return a;
}

QMenu* disabledMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // Disabling the menu's own action greys its title so the menu cannot be opened.
    m->menuAction()->setEnabled(false);
    return m;
}

} // namespace

const char* primitiveKind(int button) {
    static const char* const kinds[] = {"отрезок",         "окружность", "дуга", "простой текст",
                                        "линейный размер", "",           "",     "угловой размер",
                                        "шероховатость"};
    // Numbers outside 0..8 give the empty string, the same as buttons 5 and 6, so callers treat
    // them as buttons without action.
    return button >= 0 && button < 9 ? kinds[button] : "";
}

CodeEditActions buildCodeEditActions(QMainWindow* window) {
    CodeEditActions a;
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    a.fileMenu = disabledMenu(bar, "N1", QStringLiteral("Файл"));
    a.menuOpen = item(a.fileMenu, "Open1", QStringLiteral("Открыть"));
    a.menuSave = item(a.fileMenu, "Save1", QStringLiteral("Сохранить"));
    a.menuSaveAll = item(a.fileMenu, "SaveAll1", QStringLiteral("Сохранить все"));
    a.editorMenu = disabledMenu(bar, "N2", QStringLiteral("Редактор"));
    a.viewMenu = disabledMenu(bar, "N3", QStringLiteral("Вид"));
    a.optionsMenu = disabledMenu(bar, "N4", QStringLiteral("Опции"));

    QToolBar* tb = window->addToolBar(QStringLiteral("Панель инструментов"));
    tb->setObjectName(QStringLiteral("ToolBar1"));
    tb->setMovable(false);
    tb->setIconSize(QSize(24, 24));
    a.save = tool(tb, "Save", QStringLiteral("Сохранить код"),
                  stockIcon(QStyle::SP_DialogSaveButton), false);
    a.saveAll = tool(tb, "SaveAll", QStringLiteral("Сохранить все"), labelIcon("S+"));
    tb->addSeparator();
    a.run = tool(tb, "Run", QStringLiteral("Запуск проекта на выполнение"),
                 stockIcon(QStyle::SP_MediaPlay));
    a.stop = tool(tb, "TBStop", QStringLiteral("Стоп"), stockIcon(QStyle::SP_MediaStop), false);
    a.stepInto = tool(tb, "TBStepInto", QStringLiteral("Шаг с заходом"),
                      stockIcon(QStyle::SP_ArrowDown), false);
    a.stepOver = tool(tb, "TBStepOver", QStringLiteral("Шаг без захода"),
                      stockIcon(QStyle::SP_ArrowRight), false);
    tb->addSeparator();
    a.results = tool(tb, "TBResults", QStringLiteral("Окна результата"),
                     stockIcon(QStyle::SP_FileDialogDetailedView));
    // The toggle starts down; its toggled signal is what shows or hides the output panels.
    a.results->setCheckable(true);
    a.results->setChecked(true);
    a.mainForm = tool(tb, "TBMainForm", QStringLiteral("Основная форма"),
                      stockIcon(QStyle::SP_TitleBarNormalButton));
    tb->addSeparator();
    a.undo = tool(tb, "TBUndo", QStringLiteral("Отменить вод"), stockIcon(QStyle::SP_ArrowBack));
    a.redo = tool(tb, "TBRedo", QStringLiteral("Вернуть ввод"), stockIcon(QStyle::SP_ArrowForward));
    tb->addSeparator();
    // Find passes no hint, so its tool tip and accessible name come from the caption "Найти" and
    // its status tip stays empty.
    a.find = tool(tb, "TBFind", QString(), stockIcon(QStyle::SP_FileDialogContentsView), true,
                  QStringLiteral("Найти"));
    return a;
}

QTabWidget* buildPalette(CodeEditActions& actions, QWidget* parent) {
    static const char* const names[] = {"TBLine",       "TBCircle",     "TBArc",
                                        "TBText",       "ToolButton20", "ToolButton21",
                                        "ToolButton22", "ToolButton23", "TBSher"};
    auto* pages = new QTabWidget(parent);
    pages->setObjectName(QStringLiteral("PageControl2"));
    auto* graphics = new QToolBar(pages);
    graphics->setObjectName(QStringLiteral("ToolBarGraphics"));
    graphics->setIconSize(QSize(24, 24));
    for (int k = 0; k < 9; ++k) {
        QString hint = QString::fromUtf8(primitiveKind(k));
        // The kind texts are lower-case; the hint capitalises the first letter, so "отрезок"
        // becomes "Отрезок". Buttons 5 and 6 keep an empty hint, and `tool` then names them by
        // their control name.
        if (!hint.isEmpty()) hint[0] = hint[0].toUpper();
        actions.primitives[static_cast<size_t>(k)] =
            tool(graphics, names[k], hint, primitiveIcon(k), false);
    }
    pages->addTab(graphics, QStringLiteral("Графика"));
    // Two placeholder tabs with no content, each named and titled by its page text.
    for (const char* page : {"Технология", "Структуры"}) {
        auto* empty = new QWidget(pages);
        empty->setObjectName(QString::fromUtf8(page));
        pages->addTab(empty, QString::fromUtf8(page));
    }
    // The height is capped at the tab bar plus one row of the graphics tool bar and 6 pixels, so
    // the palette stays one row of buttons tall.
    pages->setMaximumHeight(pages->tabBar()->sizeHint().height() + graphics->sizeHint().height() +
                            6);
    return pages;
}

} // namespace qm
