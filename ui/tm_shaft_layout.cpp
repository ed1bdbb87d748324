// The shaft builder's controls: the tool bar, the pages and the panel under them. Only the table,
// the row commands, the file commands and "Построить вал" act; the blank preparation for heat
// treatment and "Технология" are there but disabled.
#include "ui/tm_shaft.h"

#include "ui/shaft_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Push buttons get their caption as the accessible name; auto-default is off so the button does
// not become the default one when focused.
QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

// Every check box made here starts disabled. An empty caption falls back to the object name, so
// "CheckBox3" is the accessible name of the uncaptioned box.
QCheckBox* check(const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(caption.isEmpty() ? QLatin1String(name) : caption);
    c->setEnabled(false);
    return c;
}

// Tool buttons show the caption both as text and as tooltip, and stay flat until hovered.
QToolButton* tool(const char* name, const QString& caption) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setAccessibleName(caption);
    b->setAutoRaise(true);
    return b;
}

// "Заготовка под ТО": the fields with their starting texts, all disabled.
QGroupBox* blankGroup() {
    auto* group = new QGroupBox(QStringLiteral("Заготовка под ТО"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(group);
    const struct {
        const char* name;
        QString caption, text;
    } fields[] = {{"EditAllowanceEnds", QStringLiteral("Припуск по торцам"), QStringLiteral("5")},
                  {"EditAllowanceSide", QStringLiteral("Припуск на сторону"), QStringLiteral("3")},
                  {"EditDx", QStringLiteral("d_x"), QStringLiteral("0")},
                  {"EditPaired", QStringLiteral("спареные шейки"), QStringLiteral("1-2 4-6")}};
    // Each field takes one column, with its label in row 0 and its edit in row 1. The four fields
    // fill columns 0 to 3, the two buttons column 4 and the two check boxes column 5.
    int column = 0;
    for (const auto& f : fields) {
        auto* edit = new QLineEdit(f.text);
        edit->setObjectName(QLatin1String(f.name));
        edit->setAccessibleName(f.caption);
        edit->setEnabled(false);
        // Starting texts longer than one character get the wider box: "1-2 4-6" has seven
        // characters and gets 80, while "5" gets 48.
        edit->setFixedWidth(f.text.size() > 1 ? 80 : 48);
        auto* label = new QLabel(f.caption);
        label->setBuddy(edit);
        label->setEnabled(false);
        g->addWidget(label, 0, column);
        g->addWidget(edit, 1, column++);
    }
    QPushButton* form = button("BtnForm", QStringLiteral("Сформировать"));
    QPushButton* draw = button("BtnDrawBlank", QStringLiteral("Построить"));
    form->setEnabled(false);
    draw->setEnabled(false);
    g->addWidget(form, 0, column);
    // The post-increment here moves the check boxes to the next column.
    g->addWidget(draw, 1, column++);
    // With no caption, these boxes are named for accessibility by their object names.
    g->addWidget(check("CheckBox3", {}), 0, column);
    g->addWidget(check("CheckBox4", {}), 1, column);
    return group;
}

} // namespace

// The four tool buttons call the row and file handlers; the trailing stretch keeps them at the
// left.
void TMShaft::buildToolBar(QWidget* bar) {
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    QToolButton* add = tool("TB_AddRow", QStringLiteral("Добавить строку"));
    QToolButton* remove = tool("TB_DeleteRow", QStringLiteral("Удалить строку"));
    QToolButton* open = tool("TB_OpenShaft", QStringLiteral("Открыть вал…"));
    QToolButton* save = tool("TB_SaveShaft", QStringLiteral("Сохранить вал…"));
    connect(add, &QToolButton::clicked, this, &TMShaft::addRowClick);
    connect(remove, &QToolButton::clicked, this, &TMShaft::deleteRowClick);
    connect(open, &QToolButton::clicked, this, &TMShaft::openClick);
    connect(save, &QToolButton::clicked, this, &TMShaft::saveClick);
    for (QToolButton* b : {add, remove, open, save})
        l->addWidget(b);
    l->addStretch();
}

QWidget* TMShaft::buildBottomPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    // Kept in `build_`, because setRunning toggles it and buildClick checks whether it is enabled.
    build_ = button("BtnBuild", QStringLiteral("Построить вал"));
    connect(build_, &QPushButton::clicked, this, &TMShaft::buildClick);
    left->addWidget(build_);
    // These two options, like the heat-treatment blank group and "Технология", are disabled at
    // creation.
    left->addWidget(check("CheckBox1", QStringLiteral("Осевая")));
    left->addWidget(check("CheckBox2", QStringLiteral("Объеденить")));
    left->addStretch();
    l->addLayout(left);
    l->addWidget(blankGroup());
    QPushButton* technology = button("BtnTechnology", QStringLiteral("Технология"));
    technology->setEnabled(false);
    // Aligned to the top so it stays level with the build button rather than centred against the
    // taller group.
    l->addWidget(technology, 0, Qt::AlignTop);
    l->addStretch();
    return panel;
}

} // namespace qm
