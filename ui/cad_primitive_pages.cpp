/*
 * Builds the line, text and roughness pages of the primitive code generator and supplies the
 * widget factories that the dimension pages also use. Each build function creates a parentless
 * panel, fills its widgets from a PrimitiveForm and stores every widget pointer in the page
 * struct. The matching read function then copies the widgets' texts and states back into the form,
 * so build must run before read. The factories give each widget an object name and an accessible
 * name, and convert text through toQ and fromQ.
 */
#include "ui/cad_primitive_pages.h"

#include "ui/memo_lines.h"
#include "ui/qtext.h"

#include "drawing/display_list.h"
#include "text/cp1251.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace qm {

namespace cadui {

QLineEdit* edit(const char* name, const std::string& text, const QString& label, int width) {
    auto* e = new QLineEdit(toQ(text));
    e->setObjectName(QString::fromLatin1(name));
    // The accessible name falls back to the object name when label is empty. A width of 0 or less
    // leaves the width unbounded.
    e->setAccessibleName(label.isEmpty() ? e->objectName() : label);
    if (width > 0) e->setMaximumWidth(width);
    return e;
}

QComboBox* combo(const char* name, const std::vector<std::string>& items, const std::string& text,
                 const QString& label) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(label.isEmpty() ? c->objectName() : label);
    // The box is editable with NoInsert, so typed text becomes the current text without being
    // added to the list. Because the box is editable, setCurrentText below puts text into the edit
    // field even when it matches no item.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items)
        c->addItem(toQ(item));
    c->setCurrentText(toQ(text));
    // A minimum length of 12 characters with the matching adjust policy keeps long items from
    // widening the box. Callers may raise the length afterwards.
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QCheckBox* check(const char* name, const QString& caption, bool checked) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(caption);
    c->setChecked(checked);
    return c;
}

QRadioButton* radio(const char* name, const QString& caption, bool checked) {
    auto* r = new QRadioButton(caption);
    r->setObjectName(QString::fromLatin1(name));
    r->setAccessibleName(caption.isEmpty() ? r->objectName() : caption);
    r->setChecked(checked);
    return r;
}

QPlainTextEdit* memo(const char* name, const StringList& lines, const QString& label) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QString::fromLatin1(name));
    m->setAccessibleName(label.isEmpty() ? m->objectName() : label);
    // Tab moves the focus instead of inserting a tab. With no wrapping, each stored line shows as
    // one screen line.
    m->setTabChangesFocus(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    setMemoLines(m, toQ(lines));
    return m;
}

std::string text(const QLineEdit* e) {
    return fromQ(e->text());
}

// The current text of an editable box may have been typed rather than picked.
std::string text(const QComboBox* c) {
    return fromQ(c->currentText());
}

StringList lines(const QPlainTextEdit* m) {
    // Lines come back through memoLines, the counterpart of the setMemoLines call in memo.
    return fromQ(memoLines(m));
}

} // namespace cadui

using namespace cadui;

namespace {

// One line type as our drawing companion draws it.
class LineSample : public QWidget {
  public:
    explicit LineSample(int style) : style_(style) { setFixedSize(70, 16); }

  protected:
    // The pen width is the style's width times 3 pixels per millimetre, at least 1 pixel. Dash
    // lengths are divided by the pen width because QPen dash patterns are in units of that width.
    // A 0.5 mm pen draws 1.5 px wide, so a 5 mm dash gives 15 / 1.5 = 10.
    void paintEvent(QPaintEvent*) override {
        const drawing::Pen& pen = drawing::penOf(drawing::lineKindOfStyle(unsigned(style_)));
        const double pxPerMm = 3;
        QPen p(Qt::black, std::max(1.0, pen.width * 3));
        if (!pen.dashes.empty()) {
            QVector<qreal> dashes;
            for (double d : pen.dashes)
                dashes << std::max(0.5, d * pxPerMm / p.widthF());
            p.setDashPattern(dashes);
        }
        QPainter painter(this);
        painter.setPen(p);
        painter.drawLine(2, height() / 2, width() - 2, height() / 2);
    }
    // The picture is no part of the group's frame: a click on it changes nothing.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

  private:
    // The style code handed to lineKindOfStyle when painting.
    int style_;
};

// The roughness sign with its four text places numbered.
class RoughnessSign : public QWidget {
  public:
    // The fixed size matches the hard-coded coordinates in paintEvent.
    RoughnessSign() { setFixedSize(150, 120); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        const QPointF tip(40, 100), left(25, 74), top(70, 30), shelfEnd(140, 30);
        p.drawLine(left, tip);
        p.drawLine(tip, top);
        p.drawLine(top, shelfEnd);
        p.drawLine(QPointF(31, 84), QPointF(55, 84));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        // The numbers 1 to 4 match the labels that roughnessPlaces puts beside its four fields.
        p.drawText(QPointF(100, 22), QStringLiteral("1"));
        p.drawText(QPointF(100, 48), QStringLiteral("2"));
        p.drawText(QPointF(8, 62), QStringLiteral("3"));
        p.drawText(QPointF(66, 100), QStringLiteral("4"));
    }
};

// Returns the field, so a call can wrap an assignment to a page member. A char* caption converts
// to QString implicitly.
QWidget* labelled(QFormLayout* form, const QString& caption, QWidget* field) {
    form->addRow(caption, field);
    return field;
}

QGroupBox* segmentGroup(LinePage& p, const tools::SegmentFields& f) {
    auto* g = new QGroupBox(QStringLiteral("Отрезок"));
    g->setObjectName(QStringLiteral("GroupBoxSegment"));
    auto* form = new QFormLayout(g);
    // Parallel arrays: index i fills p.segment[i], in the order readLinePage reads them back.
    const char* names[] = {"EditSegX1", "EditSegY1", "EditSegX2", "EditSegY2"};
    const char* captions[] = {"X1", "Y1", "X2", "Y2"};
    const std::string* values[] = {&f.x1, &f.y1, &f.x2, &f.y2};
    for (size_t i = 0; i < 4; ++i)
        labelled(form, captions[i],
                 p.segment[i] = edit(names[i], *values[i], QString::fromLatin1(captions[i])));
    return g;
}

QGroupBox* circleGroup(LinePage& p, const tools::CircleFields& f) {
    auto* g = new QGroupBox(QStringLiteral("Окружность"));
    g->setObjectName(QStringLiteral("GroupBoxCircle"));
    auto* form = new QFormLayout(g);
    const char* names[] = {"EditCircleX", "EditCircleY", "EditCircleR"};
    const char* captions[] = {"X", "Y", "R"};
    const std::string* values[] = {&f.x, &f.y, &f.r};
    for (size_t i = 0; i < 3; ++i)
        labelled(form, captions[i],
                 p.circle[i] = edit(names[i], *values[i], QString::fromLatin1(captions[i])));
    return g;
}

QGroupBox* arcGroup(LinePage& p, const tools::ArcFields& f) {
    auto* g = new QGroupBox(QStringLiteral("Дуга"));
    g->setObjectName(QStringLiteral("GroupBoxArc"));
    auto* form = new QFormLayout(g);
    const char* names[] = {"EditArcX", "EditArcY", "EditArcR", "EditArcU1", "EditArcU2"};
    const char* captions[] = {"X", "Y", "R", "U1", "U2"};
    const std::string* values[] = {&f.x, &f.y, &f.r, &f.u1, &f.u2};
    for (size_t i = 0; i < 5; ++i)
        labelled(form, captions[i],
                 p.arc[i] = edit(names[i], *values[i], QString::fromLatin1(captions[i])));
    // Both radios sit in one group box, so one of them starts checked according to f.clockwise.
    // readLinePage stores only the state of p.clockwise.
    p.clockwise = radio("RadioArcClockwise", QStringLiteral("по часовой"), f.clockwise);
    p.counterClockwise = radio("RadioArcCounter", QStringLiteral("против часовой"), !f.clockwise);
    form->addRow(p.clockwise);
    form->addRow(p.counterClockwise);
    return g;
}

QGroupBox* lineTypeGroup(LinePage& p) {
    auto* g = new QGroupBox(QStringLiteral("Тип линии"));
    g->setObjectName(QStringLiteral("GroupBox1"));
    g->setAccessibleName(g->title());
    auto* rows = new QVBoxLayout(g);
    rows->setSpacing(2);
    // Object names use numbers[i], which has no 7. The sample and the accessible name use
    // lineStyleTags()[i] instead, so RadioButton9, at index 6, shows style 10.
    static const int numbers[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (size_t i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("RadioButton%1").arg(numbers[i]);
        // The caption is empty, so the sample beside the radio serves as its visible label. Only
        // the first radio starts checked, whatever initial holds.
        auto* r = radio(name.toLatin1().constData(), QString(), i == 0);
        r->setAccessibleName(QStringLiteral("Тип линии %1").arg(lineStyleTags()[i]));
        p.styles[i] = r;
        auto* row = new QHBoxLayout;
        row->addWidget(r);
        row->addWidget(new LineSample(lineStyleTags()[i]));
        row->addStretch();
        rows->addLayout(row);
    }
    return g;
}

} // namespace

const std::array<int, 10>& lineStyleTags() {
    // Index i holds the style code of p.styles[i], listed in on-screen order rather than
    // ascending.
    static const std::array<int, 10> tags{1, 2, 3, 4, 7, 8, 10, 9, 6, 5};
    return tags;
}

void buildLinePage(LinePage& p, const tools::PrimitiveForm& initial) {
    p.panel = new QWidget;
    p.panel->setObjectName(QStringLiteral("Panel2"));
    // The stack's page indexes are segment 0, circle 1 and arc 2.
    p.groups = new QStackedWidget;
    p.groups->addWidget(segmentGroup(p, initial.segment));
    p.groups->addWidget(circleGroup(p, initial.circle));
    p.groups->addWidget(arcGroup(p, initial.arc));
    p.lineTypes = lineTypeGroup(p);
    auto* layout = new QHBoxLayout(p.panel);
    layout->addWidget(p.groups, 1);
    layout->addWidget(p.lineTypes);
}

void buildTextPage(TextPage& p, const tools::PrimitiveForm& initial) {
    const tools::SimpleTextFields& f = initial.text;
    p.panel = new QWidget;
    p.panel->setObjectName(QStringLiteral("Panel7"));
    auto* g = new QGroupBox(QStringLiteral("Простой текст"));
    g->setObjectName(QStringLiteral("GroupBoxText"));
    auto* form = new QFormLayout(g);
    const char* names[] = {"EditTextX",         "EditTextY",    "EditTextU",   "EditTextSize",
                           "EditTextNarrowing", "EditTextFlag", "EditTextText"};
    const QString captions[] = {QStringLiteral("X"),       QStringLiteral("Y"),
                                QStringLiteral("U"),       QStringLiteral("Размер"),
                                QStringLiteral("Сужение"), QStringLiteral("Битовый флаг"),
                                QStringLiteral("Текст")};
    // Parallel with names and captions: the seven edits land in p.fields in the order readTextPage
    // reads them back.
    const std::string* values[] = {&f.x, &f.y, &f.u, &f.size, &f.narrowing, &f.bitFlag, &f.text};
    for (size_t i = 0; i < 7; ++i)
        labelled(form, captions[i], p.fields[i] = edit(names[i], *values[i], captions[i]));
    auto* layout = new QHBoxLayout(p.panel);
    layout->addWidget(g);
}

namespace {

QGroupBox* roughnessPlaces(RoughnessPage& p, const tools::RoughnessFields& f) {
    auto* g = new QGroupBox(QStringLiteral("Знак шероховатости"));
    g->setObjectName(QStringLiteral("GroupBoxRoughSign"));
    auto* grid = new QGridLayout(g);
    // The sign picture spans grid rows 0 to 3 in column 0. Places 1 to 3 are memos on rows 0 to 2,
    // and place 4 is a single-line edit on row 3.
    grid->addWidget(new RoughnessSign, 0, 0, 4, 1);
    const StringList* boxes[] = {&f.place1, &f.place2, &f.place3};
    for (int i = 0; i < 3; ++i) {
        const QString caption = QString::number(i + 1);
        const QByteArray name = "Memo" + QByteArray::number(i + 1);
        p.places[size_t(i)] = memo(name.constData(), *boxes[i], QStringLiteral("Место ") + caption);
        p.places[size_t(i)]->setFixedHeight(48);
        grid->addWidget(new QLabel(caption), i, 1);
        grid->addWidget(p.places[size_t(i)], i, 2);
    }
    p.place4 = edit("Edit21", f.place4, QStringLiteral("Место 4"));
    grid->addWidget(new QLabel(QStringLiteral("4")), 3, 1);
    grid->addWidget(p.place4, 3, 2);
    return g;
}

// Radios placed in one box exclude each other only within that box, so the type and contour
// choices stay independent.
QGroupBox* buttonGroup(const char* name, const QString& title,
                       std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QGroupBox(title);
    g->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(g);
    for (QRadioButton* b : buttons)
        row->addWidget(b);
    return g;
}

} // namespace

void buildRoughnessPage(RoughnessPage& p, const tools::PrimitiveForm& initial) {
    const tools::RoughnessFields& f = initial.roughness;
    p.panel = new QWidget;
    p.panel->setObjectName(QStringLiteral("Panel8"));
    auto* place = new QGroupBox(QStringLiteral("Координаты"));
    place->setObjectName(QStringLiteral("GroupBoxRoughPlace"));
    auto* xyu = new QHBoxLayout(place);
    const char* names[] = {"EditRoughX", "EditRoughY", "EditRoughU"};
    const char* captions[] = {"X", "Y", "U"};
    const std::string* values[] = {&f.x, &f.y, &f.u};
    for (size_t i = 0; i < 3; ++i) {
        xyu->addWidget(new QLabel(QString::fromLatin1(captions[i])));
        xyu->addWidget(p.xyu[i] = edit(names[i], *values[i], QString::fromLatin1(captions[i]), 70));
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "RadioRoughType" + QByteArray::number(i);
        // Object names are RadioRoughType0 to RadioRoughType2 with captions 0 to 2. The radio
        // equal to f.type starts checked, and none does if f.type is out of range.
        p.types[size_t(i)] = radio(name.constData(), QString::number(i), f.type == i);
    }
    p.contour1 = radio("RadioContour1", QStringLiteral("1"), f.contour);
    p.contour0 = radio("RadioContour0", QStringLiteral("0"), !f.contour);
    auto* leader = new QGroupBox(QStringLiteral("Выносная полка"));
    leader->setObjectName(QStringLiteral("GroupBoxLeader"));
    auto* lf = new QFormLayout(leader);
    p.leader = combo("ComboBox1", tools::shelfNames(), f.leader, QStringLiteral("Выносная полка"));
    p.leader->setEditable(false); // a fixed list
    labelled(lf, QStringLiteral("Направление"), p.leader);
    labelled(lf, QStringLiteral("Угол"),
             p.leaderAngle = edit("EditLeaderAngle", f.leaderAngle, QStringLiteral("Угол")));
    labelled(lf, QStringLiteral("Длина"),
             p.leaderLength = edit("EditLeaderLength", f.leaderLength, QStringLiteral("Длина")));

    // The right column holds the coordinates, then the type and contour boxes side by side, then
    // the leader group.
    auto* right = new QVBoxLayout;
    right->addWidget(place);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(
        buttonGroup("GroupBoxType", QStringLiteral("Тип"), {p.types[0], p.types[1], p.types[2]}));
    kinds->addWidget(
        buttonGroup("GroupBoxContour", QStringLiteral("Контур"), {p.contour1, p.contour0}));
    right->addLayout(kinds);
    right->addWidget(leader);
    auto* layout = new QHBoxLayout(p.panel);
    layout->addWidget(roughnessPlaces(p, f), 1);
    layout->addLayout(right);
}

void readLinePage(const LinePage& p, tools::PrimitiveForm& form) {
    // Each brace list fills its struct in member order from the widgets, taken in the order the
    // build functions created them.
    form.segment = {text(p.segment[0]), text(p.segment[1]), text(p.segment[2]), text(p.segment[3])};
    form.circle = {text(p.circle[0]), text(p.circle[1]), text(p.circle[2])};
    form.arc = {text(p.arc[0]), text(p.arc[1]), text(p.arc[2]),
                text(p.arc[3]), text(p.arc[4]), p.clockwise->isChecked()};
}

void readTextPage(const TextPage& p, tools::PrimitiveForm& form) {
    form.text = {text(p.fields[0]), text(p.fields[1]), text(p.fields[2]), text(p.fields[3]),
                 text(p.fields[4]), text(p.fields[5]), text(p.fields[6])};
}

void readRoughnessPage(const RoughnessPage& p, tools::PrimitiveForm& form) {
    tools::RoughnessFields& f = form.roughness;
    f.place1 = lines(p.places[0]);
    f.place2 = lines(p.places[1]);
    f.place3 = lines(p.places[2]);
    f.place4 = text(p.place4);
    f.x = text(p.xyu[0]);
    f.y = text(p.xyu[1]);
    f.u = text(p.xyu[2]);
    // Type 0 is the result whenever neither radio 1 nor radio 2 is checked, so radio 0's own state
    // is never read.
    f.type = p.types[1]->isChecked() ? 1 : p.types[2]->isChecked() ? 2 : 0;
    // The contour is true only when the "1" radio is checked.
    f.contour = p.contour1->isChecked();
    f.leader = text(p.leader);
    f.leaderAngle = text(p.leaderAngle);
    f.leaderLength = text(p.leaderLength);
}

} // namespace qm
