// The widgets of the allowance window's two pages, with their defaults.
#include "ui/tf_pripusk.h"

#include "ui/qtext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Fixed row height of every grid; the grids' fixed heights are computed from it.
constexpr int rowHeight = 20;

// The object name doubles as the accessible name; many callers set a better one afterwards.
QLineEdit* box(const QString& name, const QString& text, int width = 56) {
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    e->setAccessibleName(name);
    e->setFixedWidth(width);
    return e;
}

QLineEdit* resultBox(const QString& name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setAccessibleName(name);
    e->setReadOnly(true);
    return e;
}

// With a buddy, the label's text becomes the buddy's accessible name and replaces the one box()
// set.
QLabel* label(const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text);
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return l;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    // Auto-default off, so the button does not become the default button when it takes focus.
    b->setAutoDefault(false);
    return b;
}

QTableWidget* grid(const char* name, int rows, const QStringList& columns,
                   const QStringList& rowLabels) {
    auto* t = new QTableWidget(rows, static_cast<int>(columns.size()));
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(QLatin1String(name));
    t->setHorizontalHeaderLabels(columns);
    t->setVerticalHeaderLabels(rowLabels);
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    // Every cell gets an item, so schemeGrid and buildSurface can call item(r, c) without checking
    // for null.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * t->frameWidth();
    // The height fits the rows exactly: for 9 rows, 9 × 20 = 180 px plus the header and the frame
    // on both sides; the scrollbars are off, so nothing scrolls.
    t->setFixedHeight(rows * rowHeight + t->horizontalHeader()->sizeHint().height() + frame);
    return t;
}

// A grid of results: one wide read-only column. With `header` its rows line up with those of a
// table that has a header row.
QTableWidget* resultGrid(const char* name, const QStringList& rowLabels, bool header = false) {
    // One column with an empty caption, stretched to the full width.
    QTableWidget* t = grid(name, static_cast<int>(rowLabels.size()), {QString()}, rowLabels);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    if (!header) {
        // height() already equals the fixed height grid() set; taking the header off it keeps the
        // rows fitting exactly once the header is hidden.
        t->setFixedHeight(t->height() - t->horizontalHeader()->sizeHint().height());
        t->horizontalHeader()->hide();
    }
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// Inclusive at both ends: numbers(1, 9) gives "1" to "9".
QStringList numbers(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out;
}

// Column captions in the same order as semi, fin and fine in the scheme and depth data.
QStringList kindNames() {
    return {QStringLiteral("п/чист."), QStringLiteral("чист."), QStringLiteral("тонк.")};
}

// The nine scheme rows with their default counts; `extra` adds empty columns on the right.
QTableWidget* schemeGrid(const char* name, const QStringList& extra = {}) {
    // Each extra column is given 28 px in the width; buildSurface narrows its single extra column
    // to 26 px. With one extra column the width is the row-label width + 156 + 28 + both frames.
    QTableWidget* t = grid(name, 9, kindNames() + extra, numbers(1, 9));
    const tools::SchemeTable defaults = tools::defaultSchemes();
    for (int r = 0; r < 9; ++r) {
        const tools::SchemeCounts& row = defaults[static_cast<size_t>(r)];
        t->item(r, 0)->setText(toQ(row.semi));
        t->item(r, 1)->setText(toQ(row.fin));
        t->item(r, 2)->setText(toQ(row.fine));
        for (int c = 0; c < 3; ++c)
            t->item(r, c)->setTextAlignment(Qt::AlignCenter);
    }
    for (int c = 0; c < 3; ++c)
        t->setColumnWidth(c, 52);
    t->setFixedWidth(t->verticalHeader()->sizeHint().width() + 3 * 52 + 28 * extra.size() +
                     2 * t->frameWidth());
    return t;
}

QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        l->addWidget(x);
    if (stretch) l->addStretch();
    return w;
}

} // namespace

QWidget* TFPripusk::buildDepthTable(DepthBoxes& boxes, const QString& suffix, QCheckBox** shkurka) {
    // A default-constructed table supplies the starting texts of all seven boxes.
    const tools::DepthTable defaults;
    auto* w = new QWidget;
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // labels stay beside their boxes
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    boxes.tmax = box("EditTmax" + suffix, toQ(defaults.tmax), 44);
    g->addWidget(new QLabel(QStringLiteral("T")), 0, 0, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("max")), 1, 0, Qt::AlignCenter);
    boxes.tmax->setAccessibleName(QStringLiteral("T max"));
    // Layout: "T" and "max" in rows 0 and 1 of column 0, the Tmax box across rows 2 and 3; row
    // names in column 1; the three kinds in columns 2 to 4.
    g->addWidget(boxes.tmax, 2, 0, 2, 1, Qt::AlignVCenter);
    const QStringList kinds = kindNames();
    const tools::FinishDepths* rows[2] = {&defaults.maxDepths, &defaults.optDepths};
    const QString rowNames[2] = {QStringLiteral("max -->>"), QStringLiteral("opt -->>")};
    for (int k = 0; k < 3; ++k)
        g->addWidget(new QLabel(kinds[k]), 1, k + 2, Qt::AlignCenter);
    for (int r = 0; r < 2; ++r) {
        g->addWidget(new QLabel(rowNames[r]), r + 2, 1);
        const std::string* texts[3] = {&rows[r]->semi, &rows[r]->fin, &rows[r]->fine};
        for (int k = 0; k < 3; ++k) {
            // E.g. the opt row's third box on the second page is "EditOpt3Pair"; the suffix keeps
            // the two pages' names apart.
            const QString name =
                QStringLiteral("Edit%1%2%3").arg(r == 0 ? "Max" : "Opt").arg(k + 1).arg(suffix);
            QLineEdit* e = box(name, toQ(*texts[k]), 48);
            e->setAccessibleName(rowNames[r] + " " + kinds[k]);
            (r == 0 ? boxes.maxDepths : boxes.optDepths)[static_cast<size_t>(k)] = e;
            g->addWidget(e, r + 2, k + 2);
        }
    }
    if (shkurka) {
        *shkurka = new QCheckBox(QStringLiteral("Шкурка"));
        (*shkurka)->setObjectName(QStringLiteral("CheckShkurka"));
        (*shkurka)->setAccessibleName((*shkurka)->text());
        // Row 0 across the three kind columns, above their captions; only the first page passes a
        // checkbox.
        g->addWidget(*shkurka, 0, 2, 1, 3);
    }
    return w;
}

// ---- first page ----

QWidget* TFPripusk::buildAllowanceGroup() {
    auto* group = new QGroupBox(QStringLiteral("Припуск"));
    group->setObjectName(QStringLiteral("GroupAllowance"));
    auto* g = new QGridLayout(group);
    // Same order as modes_ and modeChanged's mode array.
    const QString captions[4] = {"h", "h/2", "L1", "D1"};
    const char* names[4] = {"RadioH", "RadioHalfH", "RadioL", "RadioD"};
    auto* choice = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        modes_[i] = new QRadioButton(captions[i]);
        modes_[i]->setObjectName(QLatin1String(names[i]));
        modes_[i]->setAccessibleName(captions[i]);
        choice->addButton(modes_[i], i);
        g->addWidget(modes_[i], i, 0);
    }
    h_ = box("EditH", toQ(core_.hText));
    h_->setToolTip(QStringLiteral("припуск на сторону"));
    halfH_ = box("EditHalfH", toQ(core_.halfHText));
    halfH_->setToolTip(QStringLiteral("припуск/2"));
    l1_ = box("EditL1", {});
    l2_ = box("EditL2", {});
    d1_ = box("EditD1", {});
    d2_ = box("EditD2", {});
    h_->setAccessibleName(h_->toolTip());
    halfH_->setAccessibleName(halfH_->toolTip());
    l1_->setAccessibleName(QStringLiteral("L1"));
    d1_->setAccessibleName(QStringLiteral("D1"));
    g->addWidget(h_, 0, 1);
    g->addWidget(halfH_, 1, 1);
    g->addWidget(l1_, 2, 1);
    g->addWidget(label(QStringLiteral("L2"), l2_), 2, 2);
    g->addWidget(l2_, 2, 3);
    g->addWidget(d1_, 3, 1);
    g->addWidget(label(QStringLiteral("D2"), d2_), 3, 2);
    g->addWidget(d2_, 3, 3);
    g->setColumnStretch(4, 1);
    // Checked before the connect below, so this does not call modeChanged; the constructor does.
    modes_[0]->setChecked(true);
    connect(choice, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // idToggled fires for the button turned off as well as for the one turned on; acting only
        // on "on" runs modeChanged once per switch.
        if (on) modeChanged();
    });
    return group;
}

QWidget* TFPripusk::buildCountPanels() {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    QStringList countLabels, depthLabels;
    for (int r = 0; r < 8; ++r) {
        countLabels << toQ(tools::byCountLabel(r));
        depthLabels << toQ(tools::byDepthLabel(r));
    }
    // One description per panel; the pointer fields receive the widgets built in the loop, so both
    // panels share one build path.
    struct Panel {
        QString caption;
        const char *group, *grid, *box, *button, *result;
        QTableWidget** table;
        QLineEdit **input, **output;
        // Refers to the local label lists, which outlive the loop.
        const QStringList& labels;
        std::string text;
        void (tools::AllowanceWindow::*action)();
    };
    const Panel panels[2] = {
        {QStringLiteral("По количеству проходов"), "GroupByCount", "GridByCount", "EditPassCount",
         "ButtonByCount", "EditPassCountResult", &byCount_, &passCount_, &passCountResult_,
         countLabels, core_.passCountText, &tools::AllowanceWindow::calcByPassCount},
        {QStringLiteral("По максимальным глубинам"), "GroupByDepth", "GridByDepth", "EditMaxDepth",
         "ButtonByDepth", "EditMaxDepthResult", &byDepth_, &maxDepth_, &maxDepthResult_,
         depthLabels, core_.maxDepthText, &tools::AllowanceWindow::calcByMaxDepth}};
    for (const Panel& p : panels) {
        auto* group = new QGroupBox(p.caption);
        group->setObjectName(QLatin1String(p.group));
        auto* v = new QVBoxLayout(group);
        *p.table = resultGrid(p.grid, p.labels);
        (*p.table)->setAccessibleName(p.caption);
        *p.input = box(QLatin1String(p.box), toQ(p.text), 44);
        *p.output = resultBox(QLatin1String(p.result));
        QPushButton* calc = button(p.button, QStringLiteral("Расчет"));
        // Copied out and captured by value, because the panels array is gone by the time the
        // button is clicked.
        auto action = p.action;
        connect(calc, &QPushButton::clicked, this, [this, action] { act(action); });
        v->addWidget(*p.table);
        v->addWidget(row({*p.input, calc}));
        v->addWidget(*p.output);
        l->addWidget(group, 1);
    }
    return w;
}

QWidget* TFPripusk::buildSchemePart() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(buildDepthTable(depths_, QString(), &shkurka_));
    QPushButton* calc = button("ButtonSchemes", QStringLiteral("Расчет"));
    connect(calc, &QPushButton::clicked, this,
            [this] { act(&tools::AllowanceWindow::calcSchemes); });
    top->addWidget(calc, 0, Qt::AlignBottom);
    top->addStretch();
    v->addLayout(top);
    // Each scheme's result on the same line as its counts.
    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    schemes_ = schemeGrid("GridSchemes");
    // Kept with its header so its rows line up with those of schemes_, which has a header row.
    schemeResults_ = resultGrid("GridSchemeResults", numbers(1, 9), true);
    grids->addWidget(schemes_, 0, Qt::AlignTop);
    // Stretch 1: the result grid takes the width that schemes_ leaves.
    grids->addWidget(schemeResults_, 1, Qt::AlignTop);
    v->addLayout(grids);
    v->addStretch();
    return w;
}

QWidget* TFPripusk::buildSinglePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PageSingle"));
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(buildAllowanceGroup());
    auto* leave = new QVBoxLayout;
    leave_ = box("EditLeave", toQ(core_.leaveText));
    leave->addWidget(new QLabel(QStringLiteral("оставить")));
    leave->addWidget(new QLabel(QStringLiteral("на стор.")));
    leave_->setAccessibleName(QStringLiteral("оставить на стор."));
    leave->addWidget(leave_);
    leave->addStretch();
    top->addLayout(leave);
    top->addSpacing(16);
    auto* start = new QVBoxLayout;
    QPushButton* startButton = button("ButtonStart", QStringLiteral("Старт"));
    connect(startButton, &QPushButton::clicked, this,
            [this] { act(&tools::AllowanceWindow::start); });
    computed_ = resultBox(QStringLiteral("EditComputed"));
    computed_->setText(toQ(core_.computedAllowance));
    computed_->setFixedWidth(120);
    start->addWidget(startButton);
    start->addWidget(label(QStringLiteral("Расчетный припуск"), computed_));
    start->addWidget(computed_);
    start->addStretch();
    top->addLayout(start);
    top->addStretch();
    v->addLayout(top);
    v->addWidget(buildCountPanels());
    v->addWidget(buildSchemePart(), 1);
    return page;
}

// ---- second page ----

QWidget* TFPripusk::buildSurface(int surface, const QString& caption) {
    // Surface 1 or 2 selects surfaces_[0] or [1].
    Surface& s = surfaces_[static_cast<size_t>(surface - 1)];
    auto* group = new QGroupBox(caption);
    group->setObjectName(QStringLiteral("GroupSurface%1").arg(surface));
    auto* l = new QHBoxLayout(group);
    // One extra empty column holds the radio buttons.
    s.schemes = schemeGrid(surface == 1 ? "GridSchemes1" : "GridSchemes2", {QString()});
    s.schemes->setAccessibleName(caption);
    s.schemes->setColumnWidth(3, 26);
    auto* choice = new QButtonGroup(this);
    for (int r = 0; r < 9; ++r) {
        auto* radio = new QRadioButton;
        radio->setObjectName(QStringLiteral("RadioScheme%1_%2").arg(surface).arg(r + 1));
        radio->setAccessibleName(caption + " " + QString::number(r + 1));
        s.radios[static_cast<size_t>(r)] = radio;
        // The ids 1 to 9 are the scheme row numbers that schemeChosen passes on to the core.
        choice->addButton(radio, r + 1);
        auto* centred = new QWidget;
        auto* cl = new QHBoxLayout(centred);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(radio, 0, Qt::AlignCenter);
        // The radio widget covers the cell; its item is only enabled, so the cell can be neither
        // selected nor edited.
        s.schemes->setCellWidget(r, 3, centred);
        s.schemes->item(r, 3)->setFlags(Qt::ItemIsEnabled);
    }
    // Checked before the connect below, so schemeChosen is not called; the big row box takes the
    // core's text instead.
    s.radios[0]->setChecked(true);
    connect(choice, &QButtonGroup::idToggled, this, [this, surface](int id, bool on) {
        if (on) schemeChosen(surface, id);
    });
    s.row = resultBox(QStringLiteral("EditRow%1").arg(surface));
    QFont big = s.row->font();
    big.setPointSize(28);
    big.setBold(true);
    s.row->setFont(big);
    s.row->setAlignment(Qt::AlignCenter);
    s.row->setFixedSize(64, 64);
    s.row->setText(toQ(core_.selectedRowText(surface)));
    l->addWidget(s.schemes);
    l->addWidget(s.row, 0, Qt::AlignTop);
    l->addStretch();
    return group;
}

QWidget* TFPripusk::buildPairResults() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    const QString captions[2] = {QStringLiteral("Черновая симметрия"),
                                 QStringLiteral("Черновая ассиметрия")};
    // The order matches pairLines_ and the PairLine order that showResults and copyLine use.
    const char* names[4] = {"EditEven1", "EditEven2", "EditUneven1", "EditUneven2"};
    for (int g = 0; g < 2; ++g) {
        auto* group = new QGroupBox(captions[g]);
        group->setObjectName(g == 0 ? QStringLiteral("GroupEven") : QStringLiteral("GroupUneven"));
        auto* lines = new QGridLayout(group);
        for (int i = 0; i < 2; ++i) {
            const int n = 2 * g + i;
            QLineEdit* line = resultBox(QLatin1String(names[n]));
            line->setAccessibleName(captions[g] + " " + QString::number(i + 1));
            pairLines_[static_cast<size_t>(n)] = line;
            QPushButton* copy = button("", QStringLiteral("Копировать"));
            // Skipping the first four characters drops "Edit": "EditUneven2" gives
            // "ButtonCopyUneven2".
            copy->setObjectName(QStringLiteral("ButtonCopy%1").arg(names[n] + 4));
            // The cast, and copyLine's index, take line n as enumerator value n.
            const auto which = static_cast<tools::PairLine>(n);
            connect(copy, &QPushButton::clicked, this, [this, which] { copyLine(which); });
            lines->addWidget(new QLabel(QString::number(i + 1)), i, 0);
            lines->addWidget(line, i, 1);
            lines->addWidget(copy, i, 2);
        }
        v->addWidget(group);
    }
    return w;
}

QWidget* TFPripusk::buildPairPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PagePair"));
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    total_ = box("EditTotal", toQ(core_.totalText));
    top->addWidget(label(QStringLiteral("Припуск"), total_));
    top->addWidget(total_);
    top->addSpacing(24);
    // No checkbox on this page; the "Pair" suffix keeps its box names apart from the first page's.
    top->addWidget(buildDepthTable(pairDepths_, QStringLiteral("Pair"), nullptr));
    QPushButton* calc = button("ButtonPair", QStringLiteral("Расчет"));
    connect(calc, &QPushButton::clicked, this, [this] { act(&tools::AllowanceWindow::calcPair); });
    top->addWidget(calc, 0, Qt::AlignBottom);
    top->addStretch();
    v->addLayout(top);
    auto* surfaces = new QHBoxLayout;
    surfaces->addWidget(buildSurface(1, QStringLiteral("Первая поверхность")));
    surfaces->addWidget(buildSurface(2, QStringLiteral("Вторая поверхность")));
    v->addLayout(surfaces);
    v->addWidget(buildPairResults());
    v->addStretch();
    return page;
}

} // namespace qm
