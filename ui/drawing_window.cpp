/*
 * Builds the "Чертёж" window: a toolbar of fit, export and clearing commands with a "clear before
 * run" check box, the drawing view, and a status bar with a selection panel and a pointer panel.
 * The window keeps its own copy of the companion's drawing together with the companion revision it
 * was taken at. refresh() compares revisions and takes the drawing again only when they differ,
 * while the export base name is recomputed on every call. Clicks and double clicks in the view go
 * through select(), which looks the reference up in the view's list and updates the highlight and
 * the status text; activate() then emits the statement's section and line.
 */
#include "ui/drawing_window.h"

#include "ui/drawing_view.h"
#include "ui/qtext.h"
#include "ui/session.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace qm {

namespace {

// Gives each object kind its Russian name for the selection panel; a value outside the listed
// cases falls out of the switch to the generic "объект".
QString kindText(drawing::ObjectKind kind) {
    using K = drawing::ObjectKind;
    switch (kind) {
    case K::AuxLine:
        return QStringLiteral("вспомогательная прямая");
    case K::Segment:
        return QStringLiteral("отрезок");
    case K::Circle:
        return QStringLiteral("окружность");
    case K::Arc:
        return QStringLiteral("дуга");
    case K::Text:
        return QStringLiteral("текст");
    case K::Hatch:
        return QStringLiteral("штриховка");
    case K::LinearDimension:
        return QStringLiteral("линейный размер");
    case K::AngularDimension:
        return QStringLiteral("угловой размер");
    case K::DiametralDimension:
        return QStringLiteral("диаметральный размер");
    case K::RadialDimension:
        return QStringLiteral("радиальный размер");
    case K::BreakDimension:
        return QStringLiteral("радиальный размер с изломом");
    case K::Roughness:
        return QStringLiteral("шероховатость");
    case K::Group:
        return QStringLiteral("группа");
    }
    return QStringLiteral("объект");
}

// "ссылка 12 (отрезок): Unit1, строка 5"
QString describe(const drawing::DisplayObject& o) {
    QString s = QStringLiteral("ссылка %1 (%2)").arg(o.ref).arg(kindText(o.kind));
    // The section and line are appended only when the source place is known; a segment with
    // reference 12 and no known place reads just "ссылка 12 (отрезок)".
    if (o.where.known())
        s += QStringLiteral(": %1, строка %2").arg(toQ(o.where.section)).arg(o.where.line);
    return s;
}

} // namespace

DrawingWindow::DrawingWindow(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FDrawing"));
    setWindowTitle(QStringLiteral("Чертёж"));
    setAccessibleName(windowTitle());
    // Closing the drawing only hides it; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The view must exist before buildToolBar(), which connects the fit action straight to view_.
    view_ = new DrawingView(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("DrawingToolBar"));
    bar->setAccessibleName(QStringLiteral("Панель чертежа"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildToolBar(bar);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setAccessibleName(status->objectName());
    selection_ = new QLabel(status);
    selection_->setObjectName(QStringLiteral("SelectionPanel"));
    selection_->setAccessibleName(selection_->objectName());
    pointer_ = new QLabel(status);
    pointer_->setObjectName(QStringLiteral("PointerPanel"));
    pointer_->setAccessibleName(pointer_->objectName());
    // The selection text takes the stretch and fills the left side; the pointer panel is a
    // permanent widget, so it stays at the right.
    status->addWidget(selection_, 1);
    status->addPermanentWidget(pointer_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // Only the view stretches; the toolbar and the status bar keep their natural heights.
    layout->addWidget(view_, 1);
    layout->addWidget(status);
    resize(900, 650);

    connect(view_, &DrawingView::clicked, this, &DrawingWindow::select);
    connect(view_, &DrawingView::doubleClicked, this, &DrawingWindow::activate);
    connect(view_, &DrawingView::pointerMoved, this, [this](double x, double y) {
        // Two decimals each: x = 12.3456 and y = 7 show as "x = 12.35  y = 7.00 мм".
        pointer_->setText(QStringLiteral("x = %1  y = %2 мм").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2));
    });

    // Runs last, because it calls select() and view_->setList(), which need selection_ and view_
    // built above.
    takeDrawing();
}

QAction* DrawingWindow::tool(const char* name, const QString& text, const QString& hint) {
    // Parented to the window, so the window owns it; the same hint serves as tooltip and status
    // tip.
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hint);
    a->setStatusTip(hint);
    return a;
}

void DrawingWindow::buildToolBar(QToolBar* bar) {
    QAction* fit =
        tool("TB_Fit", QStringLiteral("По размеру окна"), QStringLiteral("Показать весь чертёж"));
    QAction* svg = tool("TB_ExportSvg", QStringLiteral("Экспорт SVG"),
                        QStringLiteral("Сохранить чертёж в файл SVG"));
    QAction* dxf = tool("TB_ExportDxf", QStringLiteral("Экспорт DXF"),
                        QStringLiteral("Сохранить чертёж в файл DXF"));
    QAction* pdf = tool("TB_ExportPdf", QStringLiteral("Экспорт PDF"),
                        QStringLiteral("Сохранить чертёж в файл PDF в масштабе 1:1"));
    newDrawing_ =
        tool("TB_NewDrawing", QStringLiteral("Новый чертёж"), QStringLiteral("Очистить чертёж"));
    // Each button is named after its action plus "Button" and read out by its caption. The
    // separators after fit and PDF give the groups fit | three exports | new drawing, and the one
    // below sets the check box apart.
    for (QAction* a : {fit, svg, dxf, pdf, newDrawing_}) {
        bar->addAction(a);
        QWidget* button = bar->widgetForAction(a);
        button->setObjectName(a->objectName() + QStringLiteral("Button"));
        button->setAccessibleName(a->text());
        if (a == fit || a == pdf) bar->addSeparator();
    }
    bar->addSeparator();
    clearBeforeRun_ = new QCheckBox(QStringLiteral("Очищать перед запуском"), bar);
    clearBeforeRun_->setObjectName(QStringLiteral("ClearBeforeRun"));
    clearBeforeRun_->setAccessibleName(clearBeforeRun_->text());
    clearBeforeRun_->setToolTip(
        QStringLiteral("Каждый запуск начинает новый чертёж; снимите, чтобы запуски рисовали "
                       "поверх прежнего"));
    // On by default, so unless the user unchecks it each run starts from an empty sheet.
    clearBeforeRun_->setChecked(true);
    bar->addWidget(clearBeforeRun_);

    connect(fit, &QAction::triggered, view_, &DrawingView::fit);
    connect(svg, &QAction::triggered, this, &DrawingWindow::exportSvg);
    connect(dxf, &QAction::triggered, this, &DrawingWindow::exportDxf);
    connect(pdf, &QAction::triggered, this, &DrawingWindow::exportPdf);
    connect(newDrawing_, &QAction::triggered, this, &DrawingWindow::clearDrawing);
}

bool DrawingWindow::refresh() {
    // With an equal revision the shown copy stays, but the export base is still re-taken, so the
    // dialogs follow the project's current file name even when the drawing did not change.
    if (session_.companion.revision() == revision_) {
        takeExportBase();
        return false;
    }
    takeDrawing();
    return true;
}

void DrawingWindow::takeDrawing() {
    takeExportBase();
    // The revision is stored together with the copy, so the next refresh() compares against
    // exactly the drawing now shown.
    revision_ = session_.companion.revision();
    drawing_ = session_.companion.drawing();
    select(0); // references may name other objects now
    view_->setList(drawing::displayList(drawing_));
}

// The exports are offered beside the project, named after it.
void DrawingWindow::takeExportBase() {
    const std::string& project = session_.doc.projectFileName;
    // An unnamed project proposes "Чертёж" in the home folder. Otherwise the name keeps the folder
    // and drops only the last suffix: "/work/shaft.v2.qmp" gives "/work/shaft.v2".
    if (project == unnamedProject()) {
        exportBase_ = QDir::homePath() + QStringLiteral("/Чертёж");
        return;
    }
    QFileInfo file(pathToQ(project));
    exportBase_ = file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
}

bool DrawingWindow::clearBeforeRun() const {
    return clearBeforeRun_->isChecked();
}

void DrawingWindow::clearDrawing() {
    session_.companion.clear();
    // The drawing is taken again only if clearing changed the companion's revision; otherwise just
    // the export base is renewed.
    refresh();
}

void DrawingWindow::setRunning(bool running) {
    // Only "Новый чертёж" depends on the run; the exports and fit stay available.
    newDrawing_->setEnabled(!running);
}

void DrawingWindow::select(int ref) {
    const drawing::DisplayObject* o = view_->list().find(ref);
    // A reference the view's list does not find, 0 among them, clears the selection: selected_
    // becomes 0, nothing is highlighted and the panel is emptied.
    selected_ = o ? ref : 0;
    view_->setHighlight(selected_);
    selection_->setText(o ? describe(*o) : QString());
}

void DrawingWindow::activate(int ref) {
    select(ref);
    const drawing::DisplayObject* o = view_->list().find(ref);
    // The selection changes in any case; the signal goes out only for a found object whose source
    // place is known.
    if (o && o->where.known()) emit objectActivated(toQ(o->where.section), o->where.line);
}

} // namespace qm
