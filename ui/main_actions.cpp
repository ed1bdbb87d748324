/*
 * Builds the main window's toolbar and menu bar and hands their actions back in a MainActions for
 * the caller to connect; nothing here connects them. Toolbar commands get either a stock style
 * icon or a drawn label square; several start disabled, the constructor and result commands are
 * checkable, and stop also answers Esc. The window and its bars own every widget and action
 * created.
 */
#include "ui/main_actions.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolBar>

namespace qm {

namespace {

// A small square icon with a short label, for commands without a stock picture.
QIcon labelIcon(const QString& label, const QColor& color) {
    // Drawn at 48 by 48 pixels, with the rounded square inset 3 pixels on each side.
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 2));
    p.setBrush(color.lighter(175));
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 7, 7);
    QFont f = p.font();
    // Labels of more than two characters get the smaller font: "{ }", "Вал" and "SQL" at 15
    // pixels, "Пр" and "±" at 22.
    f.setPixelSize(label.size() > 2 ? 15 : 22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color.darker(150));
    p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, label);
    return QIcon(pix);
}

QIcon stockIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

QAction* tool(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon,
              bool enabled = true) {
    // The hint is also the action's text; with the toolbar's default style the button shows the
    // icon and the text serves as tooltip.
    QAction* a = bar->addAction(icon, hint);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setEnabled(enabled);
    QWidget* button = bar->widgetForAction(a);
    // The button takes the action's own name, without a suffix.
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(hint);
    return a;
}

// Menu entries get only a name; their captions are their text.
QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void buildToolBar(QMainWindow* window, MainActions& a) {
    QToolBar* bar = window->addToolBar(QStringLiteral("Панель инструментов"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    // The 48-pixel label icons are scaled down to this size.
    bar->setIconSize(QSize(24, 24));
    const QColor blue(0x2f, 0x5f, 0x9f), green(0x2f, 0x8f, 0x4f), brown(0x9f, 0x6f, 0x2f);
    a.newProject = tool(bar, "TB_New", QStringLiteral("Новый"), stockIcon(QStyle::SP_FileIcon));
    a.open = tool(bar, "TB_Open", QStringLiteral("Открыть файл проекта"),
                  stockIcon(QStyle::SP_DialogOpenButton));
    a.save = tool(bar, "TB_Save", QStringLiteral("Записать проект"),
                  stockIcon(QStyle::SP_DialogSaveButton));
    bar->addSeparator();
    a.run = tool(bar, "TB_Run", QStringLiteral("Запуск проекта на выполнение"),
                 stockIcon(QStyle::SP_MediaPlay));
    bar->addSeparator();
    a.codeEditor = tool(bar, "TB_CodeEditor", QStringLiteral("Редактор кода"),
                        labelIcon(QStringLiteral("{ }"), blue), false);
    bar->addSeparator();
    a.constructor = tool(bar, "TB_Constructor", QStringLiteral("Режим конструктора"),
                         labelIcon(QStringLiteral("К"), brown));
    a.constructor->setCheckable(true);
    bar->addSeparator();
    a.showResult = tool(bar, "TB_ShowResult", QStringLiteral("Показывать результат в окне"),
                        labelIcon(QStringLiteral("Р"), green));
    a.showResult->setCheckable(true);
    bar->addSeparator();
    a.dopuski = tool(bar, "TB_Dopuski", QStringLiteral("Допуски"),
                     labelIcon(QStringLiteral("±"), blue), false);
    a.calculator = tool(bar, "TB_Calculator", QStringLiteral("Калькулятор"),
                        labelIcon(QStringLiteral("="), blue), false);
    a.allowance = tool(bar, "TB_Allowance", QStringLiteral("Распределение припуска"),
                       labelIcon(QStringLiteral("Пр"), blue), false);
    bar->addSeparator();
    a.shafts = tool(bar, "TB_Shafts", QStringLiteral("Валы"),
                    labelIcon(QStringLiteral("Вал"), blue), false);
    bar->addSeparator();
    a.sqlForm = tool(bar, "TB_SqlForm", QStringLiteral("SQL Data Form"),
                     labelIcon(QStringLiteral("SQL"), blue), false);
    a.drawing =
        tool(bar, "TB_Drawing", QStringLiteral("Чертёж"), labelIcon(QStringLiteral("Ч"), green));
    a.stop = tool(bar, "TB_Stop", QStringLiteral("Стоп"), stockIcon(QStyle::SP_MediaStop), false);
    // Esc triggers stop whenever it is enabled; only the tooltip mentions the key, while the
    // status tip and accessible name stay "Стоп".
    a.stop->setShortcut(QKeySequence(Qt::Key_Escape));
    a.stop->setToolTip(QStringLiteral("Стоп (Esc)"));
}

void buildMenu(QMainWindow* window, MainActions& a) {
    QMenuBar* bar = window->menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("FileMenu"));
    a.menuOpen = item(file, "N_Open", QStringLiteral("Открыть"));
    a.menuSave = item(file, "N_Save", QStringLiteral("Сохранить"));
    a.menuSaveAs = item(file, "N_SaveAs", QStringLiteral("Сохранить как"));
    a.viewMenu = bar->addMenu(QStringLiteral("Вид"));
    a.viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    a.viewMenu->setEnabled(false);
    // Disabling the menu's own action as well greys its title in the menu bar.
    a.viewMenu->menuAction()->setEnabled(false);
    QMenu* help = bar->addMenu(QStringLiteral("Справка"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    a.helpQuillmark = item(help, "N_Help", QStringLiteral("Справка по Quillmark"));
    a.helpLanguage = item(help, "N_HelpLanguage",
                          QStringLiteral("Справка по встроенному языку программирования"));
    a.about = item(help, "N_About", QStringLiteral("О программе"));
}

} // namespace

// The toolbar is built before the menu, so it is added to the window first; the returned struct
// holds pointers whose objects the window owns.
MainActions buildMainActions(QMainWindow* window) {
    MainActions a;
    buildToolBar(window, a);
    buildMenu(window, a);
    return a;
}

} // namespace qm
