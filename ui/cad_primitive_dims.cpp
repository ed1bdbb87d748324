// The linear and angular dimension pages of the primitive code generator.
#include "ui/cad_primitive_pages.h"

#include "ui/qtext.h"

#include "drawing/dimlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

using namespace cadui;

namespace {

// Gives tighter vertical spacing and margins than a default form. Most group boxes on these pages
// use it.
QFormLayout* compactForm(QGroupBox* g) {
    auto* form = new QFormLayout(g);
    form->setVerticalSpacing(3);
    form->setContentsMargins(6, 4, 6, 4);
    return form;
}

QGroupBox* group(const char* name, const QString& title) {
    // The box is made without a parent and is owned by the widget it ends up in once it is added
    // to a layout installed on that widget.
    auto* g = new QGroupBox(title);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

// No signal is connected to this button. Its accessible name drops the caption's padding, so "+ /-
// " becomes "+ /-".
QPushButton* idleButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption.trimmed());
    return b;
}

// The combo names: arrow 1, arrow 2, text base, shelf. The linear page's boxes carry their
// lists; the angular page's get none and show only their texts.
QGroupBox* drawingGroup(DrawingFields& d, const tools::DimDrawingFields& f,
                        const char* const names[4], bool listed, const char* prefix) {
    // The empty list handed to every box that gets no items.
    static const std::vector<std::string> none;
    // The prefix, "Lin" or "Ang", keeps the object names of the two pages' matching fields apart,
    // for example LinCheckExt1 and AngCheckExt1.
    const QByteArray p(prefix);
    QGroupBox* g = group((p + "GroupDrawing").constData(), QStringLiteral("Оформление"));
    QFormLayout* form = compactForm(g);
    d.extension1 =
        check((p + "CheckExt1").constData(), QStringLiteral("Выносная линия 1"), f.extension1);
    d.extension2 =
        check((p + "CheckExt2").constData(), QStringLiteral("Выносная линия 2"), f.extension2);
    form->addRow(d.extension1);
    form->addRow(d.extension2);
    // When listed is false, both arrow boxes get the empty list. Because combo makes every box
    // editable, each box still shows f.arrow1 or f.arrow2 as its current text.
    const std::vector<std::string>& arrows = listed ? tools::arrowNames() : none;
    d.arrow1 = combo(names[0], arrows, f.arrow1, QStringLiteral("Стрелка 1"));
    d.arrow2 = combo(names[1], arrows, f.arrow2, QStringLiteral("Стрелка 2"));
    // Position is a plain edit, even though it sits between the combo rows.
    d.position = edit((p + "EditPosition").constData(), f.position, QStringLiteral("Положение"));
    d.textBase = combo(names[2], listed ? tools::textBaseNames() : none, f.textBase,
                       QStringLiteral("Размещение текста"));
    d.shelf =
        combo(names[3], listed ? tools::shelfNames() : none, f.shelf, QStringLiteral("Полка"));
    form->addRow(QStringLiteral("Стрелка 1"), d.arrow1);
    form->addRow(QStringLiteral("Стрелка 2"), d.arrow2);
    form->addRow(QStringLiteral("Положение"), d.position);
    form->addRow(QStringLiteral("Размещение текста"), d.textBase);
    form->addRow(QStringLiteral("Полка"), d.shelf);
    d.shelfAngle =
        edit((p + "EditShelfAngle").constData(), f.shelfAngle, QStringLiteral("Угол полки"));
    d.shelfLength =
        edit((p + "EditShelfLength").constData(), f.shelfLength, QStringLiteral("Длина полки"));
    form->addRow(QStringLiteral("Угол полки"), d.shelfAngle);
    form->addRow(QStringLiteral("Длина полки"), d.shelfLength);
    return g;
}

// Used for both pages' text style box; with listed false the box holds no items and shows only
// text.
QComboBox* styleBox(const char* name, const std::string& text, bool listed) {
    static const std::vector<std::string> none;
    return combo(name, listed ? tools::textStyleNames() : none, text,
                 QStringLiteral("Стиль текста"));
}

// Puts an Auto check box beside a field on one form row. Zero margins keep that row as tall as a
// plain field.
QWidget* withAuto(QWidget* field, QCheckBox* autoBox) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field);
    row->addWidget(autoBox);
    return w;
}

// Creates the linear page's text fields, stores each one in p and fills it from f. readLinearPage
// reads the same members back.
QGroupBox* linearText(LinearPage& p, const tools::LinearDimFields& f) {
    QGroupBox* g = group("GroupLinText", QStringLiteral("Текст размера"));
    QFormLayout* form = compactForm(g);
    p.nominal = edit("EditLinNominal", f.nominal, QStringLiteral("Номинал"));
    p.nominalAuto = check("CheckLinNominalAuto", QStringLiteral("Авто"), f.nominalAuto);
    form->addRow(QStringLiteral("Номинал"), withAuto(p.nominal, p.nominalAuto));
    // The assignment inside addRow stores the box in p.frame and adds it as a full-width row in
    // the same step.
    form->addRow(p.frame = check("CheckLinFrame", QStringLiteral("Рамка"), f.frame));
    form->addRow(QStringLiteral("Текст до"),
                 p.textBefore = edit("EditLinBefore", f.textBefore, QStringLiteral("Текст до")));
    form->addRow(QStringLiteral("Квалитет"),
                 p.grade = edit("EditLinGrade", f.grade, QStringLiteral("Квалитет")));
    // deviations and deviationsAuto share one row with the unconnected +/- button.
    p.deviations = check("CheckLinDeviations", QStringLiteral("Есть"), f.deviations);
    p.deviationsAuto = check("CheckLinDeviationsAuto", QStringLiteral("Авто"), f.deviationsAuto);
    auto* devRow = new QWidget;
    auto* dr = new QHBoxLayout(devRow);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(p.deviations);
    dr->addWidget(p.deviationsAuto);
    dr->addWidget(idleButton("ButtonLinPlusMinus", QStringLiteral("+ /- ")));
    form->addRow(QStringLiteral("Отклонения"), devRow);
    form->addRow(QStringLiteral("Верхнее"),
                 p.upper = edit("EditLinUpper", f.upper, QStringLiteral("Верхнее")));
    form->addRow(QStringLiteral("Нижнее"),
                 p.lower = edit("EditLinLower", f.lower, QStringLiteral("Нижнее")));
    form->addRow(QStringLiteral("Единица"),
                 p.unit = edit("EditLinUnit", f.unit, QStringLiteral("Единица")));
    form->addRow(QStringLiteral("Текст после"),
                 p.textAfter = edit("EditLinAfter", f.textAfter, QStringLiteral("Текст после")));
    p.following = memo("MemoLinFollowing", f.following, QStringLiteral("Последующий текст"));
    // The memo has a fixed height of 48 pixels. Its caption gets a row of its own above it, so the
    // memo spans the form's full width.
    p.following->setFixedHeight(48);
    form->addRow(new QLabel(QStringLiteral("Последующий текст")));
    form->addRow(p.following);
    return g;
}

QGroupBox* linearGeometry(LinearPage& p, const tools::LinearDimFields& f) {
    QGroupBox* g = group("GroupLinGeometry", QStringLiteral("Положение размера"));
    QFormLayout* form = compactForm(g);
    p.orientation =
        combo("ComboBox9", tools::orientationNames(), f.orientation, QStringLiteral("Ориентация"));
    // Raises the minimum contents length from the 12 that combo sets to 20.
    p.orientation->setMinimumContentsLength(20);
    form->addRow(QStringLiteral("Ориентация"), p.orientation);
    // names, captions and values are parallel arrays: index i gives the object name, caption and
    // starting text of p.geometry[i].
    const char* names[] = {"EditLinX1", "EditLinY1", "EditLinX2",
                           "EditLinY2", "EditLinDx", "EditLinDy"};
    const char* captions[] = {"X1", "Y1", "X2", "Y2", "dx", "dy"};
    const std::string* values[] = {&f.x1, &f.y1, &f.x2, &f.y2, &f.dx, &f.dy};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < 6; ++i) {
        p.geometry[size_t(i)] = edit(names[i], *values[i], QString::fromLatin1(captions[i]));
        // Two label and field pairs share each grid row. i / 2 is the row and (i % 2) * 2 is the
        // label's column, so X1 sits at (0,0) with its edit at (0,1), Y1 at (0,2) and (0,3), X2
        // and Y2 on row 1, and dx and dy on row 2.
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i])), i / 2, (i % 2) * 2);
        grid->addWidget(p.geometry[size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    form->addRow(grid);
    p.basePoint =
        combo("ComboBox10", tools::basePointNames(), f.basePoint, QStringLiteral("Базовая точка"));
    form->addRow(QStringLiteral("Базовая точка"), p.basePoint);
    return g;
}

QGroupBox* linearSign(LinearPage& p, const tools::LinearDimFields& f) {
    QGroupBox* g = group("GroupLinSign", QStringLiteral("Знак"));
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    // Radio i stands for codes[i]. f.signChoice holds the index i, not the code, and
    // readLinearPage writes back the index too.
    static const int codes[] = {0, 1, 2, 3, 77};
    for (int i = 0; i < 5; ++i) {
        QString caption = QString::fromStdString(drawing::signText(codes[i]));
        // A code whose signText is empty is labelled нет.
        if (caption.isEmpty()) caption = QStringLiteral("нет");
        // Object names carry the code, from RadioLinSign0 through RadioLinSign77, and the tooltip
        // below shows the same number.
        const QByteArray name = "RadioLinSign" + QByteArray::number(codes[i]);
        // A radio starts checked only when f.signChoice equals its index, so a signChoice outside
        // 0..4 leaves none checked.
        p.signs[size_t(i)] = radio(name.constData(), caption, f.signChoice == i);
        p.signs[size_t(i)]->setToolTip(QString::number(codes[i]));
        grid->addWidget(p.signs[size_t(i)], 0, i);
    }
    p.signCode = edit("EditLinSignCode", f.signCode, QStringLiteral("Код"), 60);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Код")));
    row->addWidget(p.signCode);
    row->addWidget(idleButton("ButtonLinOtherSign", QStringLiteral("Другой...")));
    row->addStretch();
    // The code row spans all five radio columns on grid row 1.
    grid->addLayout(row, 1, 0, 1, 5);
    return g;
}

// Builds three narrow edits for degrees, minutes and seconds, each followed by its unit label.
// Object names are prefix plus Deg, Min or Sec, for example EditAngUpperDeg.
QHBoxLayout* angleRow(AngleEdits& a, const tools::AngleText& f, const char* prefix,
                      const QString& label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    const char* units[] = {"гр", "'", "\""};
    const char* parts[] = {"Deg", "Min", "Sec"};
    const std::string* values[] = {&f.degrees, &f.minutes, &f.seconds};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QByteArray(prefix) + parts[i];
        // The accessible name is the row label plus the unit, for example "Верхнее гр", so the
        // three edits of a row can be told apart.
        a.parts[size_t(i)] = edit(name.constData(), *values[i],
                                  label + QStringLiteral(" ") + QString::fromUtf8(units[i]), 44);
        row->addWidget(a.parts[size_t(i)]);
        row->addWidget(new QLabel(QString::fromUtf8(units[i])));
    }
    return row;
}

QGroupBox* angularText(AngularPage& p, const tools::AngularDimFields& f) {
    QGroupBox* g = group("GroupAngText", QStringLiteral("Текст размера"));
    QFormLayout* form = compactForm(g);
    QHBoxLayout* value = angleRow(p.value, f.value, "EditAngValue", QStringLiteral("Значение"));
    // The Auto box is appended to the end of the value row, after the seconds unit label.
    value->addWidget(p.valueAuto = check("CheckAngValueAuto", QStringLiteral("Авто"), f.valueAuto));
    form->addRow(QStringLiteral("Значение"), value);
    p.frame = check("CheckAngFrame", QStringLiteral("Размер в рамке"), f.frame);
    p.underline = check("CheckAngUnderline", QStringLiteral("Подчеркнуть"), false);
    p.plusMinus = check("CheckAngPlusMinus", QStringLiteral("+/-"), false);
    // The three check boxes share one form row.
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {p.frame, p.underline, p.plusMinus})
        checks->addWidget(c);
    form->addRow(checks);
    form->addRow(QStringLiteral("Текст до"),
                 p.textBefore = edit("EditAngBefore", f.textBefore, QStringLiteral("Текст до")));
    form->addRow(QStringLiteral("Верхнее"),
                 angleRow(p.upper, f.upper, "EditAngUpper", QStringLiteral("Верхнее")));
    form->addRow(QStringLiteral("Нижнее"),
                 angleRow(p.lower, f.lower, "EditAngLower", QStringLiteral("Нижнее")));
    form->addRow(QStringLiteral("Текст после"),
                 p.textAfter = edit("EditAngAfter", f.textAfter, QStringLiteral("Текст после")));
    p.following = memo("MemoAngFollowing", f.following, QStringLiteral("Последующий текст"));
    p.following->setFixedHeight(48);
    form->addRow(new QLabel(QStringLiteral("Последующий текст")));
    form->addRow(p.following);
    return g;
}

QGroupBox* angularGeometry(AngularPage& p, const tools::AngularDimFields& f) {
    QGroupBox* g = group("GroupAngGeometry", QStringLiteral("Положение размера"));
    QFormLayout* form = compactForm(g);
    // Parallel arrays again: index i fills p.arc[i], in the order readAngularPage reads them back
    // (xc, yc, r, start, end).
    const char* names[] = {"EditAngXc", "EditAngYc", "EditAngR", "EditAngStart", "EditAngEnd"};
    const QString captions[] = {QStringLiteral("Xc"), QStringLiteral("Yc"), QStringLiteral("R"),
                                QStringLiteral("Начальный угол"), QStringLiteral("Конечный угол")};
    const std::string* values[] = {&f.xc, &f.yc, &f.r, &f.startAngle, &f.endAngle};
    for (size_t i = 0; i < 5; ++i)
        form->addRow(captions[i], p.arc[i] = edit(names[i], *values[i], captions[i]));
    p.direction = combo("ComboBox14", tools::angleDirectionNames(), f.direction,
                        QStringLiteral("Направление"));
    p.direction->setMinimumContentsLength(20);
    form->addRow(QStringLiteral("Направление"), p.direction);
    const char* exitNames[] = {"EditAngX1", "EditAngY1", "EditAngX2", "EditAngY2"};
    const char* exitCaptions[] = {"X1", "Y1", "X2", "Y2"};
    const std::string* exits[] = {&f.x1, &f.y1, &f.x2, &f.y2};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Same two-pairs-per-row grid as the linear geometry: X1 and Y1 on row 0, X2 and Y2 on row 1.
    for (int i = 0; i < 4; ++i) {
        p.exits[size_t(i)] = edit(exitNames[i], *exits[i], QString::fromLatin1(exitCaptions[i]));
        grid->addWidget(new QLabel(QString::fromLatin1(exitCaptions[i])), i / 2, (i % 2) * 2);
        grid->addWidget(p.exits[size_t(i)], i / 2, (i % 2) * 2 + 1);
    }
    form->addRow(new QLabel(QStringLiteral("Выход выносных линий")));
    form->addRow(grid);
    return g;
}

// Stacks the given groups vertically with a stretch at the bottom, so they stay at the top when
// the panel is taller.
QVBoxLayout* column(std::initializer_list<QWidget*> widgets) {
    auto* c = new QVBoxLayout;
    for (QWidget* w : widgets)
        c->addWidget(w);
    c->addStretch();
    return c;
}

// Reverses drawingGroup, putting each widget back into the field it was filled from. A combo gives
// its current text, which may have been typed rather than picked from the list.
tools::DimDrawingFields readDrawing(const DrawingFields& d) {
    tools::DimDrawingFields f;
    f.extension1 = d.extension1->isChecked();
    f.extension2 = d.extension2->isChecked();
    f.arrow1 = text(d.arrow1);
    f.arrow2 = text(d.arrow2);
    f.position = text(d.position);
    f.textBase = text(d.textBase);
    f.shelf = text(d.shelf);
    f.shelfAngle = text(d.shelfAngle);
    f.shelfLength = text(d.shelfLength);
    return f;
}

tools::AngleText readAngle(const AngleEdits& a) {
    // Reads the parts in degrees, minutes, seconds order, matching the index order angleRow used.
    return {text(a.parts[0]), text(a.parts[1]), text(a.parts[2])};
}

} // namespace

// Creates the panel and sets every widget pointer in p, so it must run before readLinearPage.
void buildLinearPage(LinearPage& p, const tools::PrimitiveForm& initial) {
    const tools::LinearDimFields& f = initial.linear;
    p.panel = new QWidget;
    p.panel->setObjectName(QStringLiteral("Panel9"));
    // Names for arrow 1, arrow 2, text base and shelf, in the order drawingGroup expects.
    static const char* const boxes[] = {"ComboBox6", "ComboBox7", "ComboBox8", "ComboBox5"};
    QGroupBox* style = group("GroupLinStyle", QStringLiteral("Стиль текста"));
    (new QVBoxLayout(style))->addWidget(p.textStyle = styleBox("ComboBox3", f.textStyle, true));
    auto* layout = new QHBoxLayout(p.panel);
    // Stretch factor 1 on each column makes the three columns share the width equally.
    layout->addLayout(column({linearText(p, f)}), 1);
    layout->addLayout(column({style, drawingGroup(p.drawing, f.drawing, boxes, true, "Lin")}), 1);
    layout->addLayout(column({linearGeometry(p, f), linearSign(p, f)}), 1);
}

// Has the same three-column shape as the linear page. Here the style and drawing boxes get no
// lists, and the third column holds only the geometry group.
void buildAngularPage(AngularPage& p, const tools::PrimitiveForm& initial) {
    const tools::AngularDimFields& f = initial.angular;
    p.panel = new QWidget;
    p.panel->setObjectName(QStringLiteral("Panel10"));
    static const char* const boxes[] = {"ComboBox12", "ComboBox13", "ComboBox11", "ComboBox4"};
    QGroupBox* style = group("GroupAngStyle", QStringLiteral("Стиль текста"));
    (new QVBoxLayout(style))->addWidget(p.textStyle = styleBox("ComboBox2", f.textStyle, false));
    auto* layout = new QHBoxLayout(p.panel);
    layout->addLayout(column({angularText(p, f)}), 1);
    layout->addLayout(column({style, drawingGroup(p.drawing, f.drawing, boxes, false, "Ang")}), 1);
    layout->addLayout(column({angularGeometry(p, f)}), 1);
}

// Overwrites only form.linear; the other parts of form are left as they were.
void readLinearPage(const LinearPage& p, tools::PrimitiveForm& form) {
    tools::LinearDimFields& f = form.linear;
    f.nominal = text(p.nominal);
    f.nominalAuto = p.nominalAuto->isChecked();
    f.frame = p.frame->isChecked();
    f.textBefore = text(p.textBefore);
    f.grade = text(p.grade);
    f.deviations = p.deviations->isChecked();
    f.deviationsAuto = p.deviationsAuto->isChecked();
    f.upper = text(p.upper);
    f.lower = text(p.lower);
    f.unit = text(p.unit);
    f.textAfter = text(p.textAfter);
    f.following = lines(p.following);
    f.textStyle = text(p.textStyle);
    f.signCode = text(p.signCode);
    // signChoice stays 0 when no radio is checked. The radios share one group box, so at most one
    // of them is checked.
    f.signChoice = 0;
    for (int i = 0; i < 5; ++i)
        if (p.signs[size_t(i)]->isChecked()) f.signChoice = i;
    f.drawing = readDrawing(p.drawing);
    f.orientation = text(p.orientation);
    f.x1 = text(p.geometry[0]);
    f.y1 = text(p.geometry[1]);
    f.x2 = text(p.geometry[2]);
    f.y2 = text(p.geometry[3]);
    f.dx = text(p.geometry[4]);
    f.dy = text(p.geometry[5]);
    f.basePoint = text(p.basePoint);
}

// Overwrites only form.angular; the other parts of form are left as they were.
void readAngularPage(const AngularPage& p, tools::PrimitiveForm& form) {
    tools::AngularDimFields& f = form.angular;
    f.value = readAngle(p.value);
    f.valueAuto = p.valueAuto->isChecked();
    f.frame = p.frame->isChecked();
    f.textBefore = text(p.textBefore);
    f.upper = readAngle(p.upper);
    f.lower = readAngle(p.lower);
    f.textAfter = text(p.textAfter);
    f.following = lines(p.following);
    f.textStyle = text(p.textStyle);
    f.drawing = readDrawing(p.drawing);
    f.xc = text(p.arc[0]);
    f.yc = text(p.arc[1]);
    f.r = text(p.arc[2]);
    f.startAngle = text(p.arc[3]);
    f.endAngle = text(p.arc[4]);
    f.direction = text(p.direction);
    f.x1 = text(p.exits[0]);
    f.y1 = text(p.exits[1]);
    f.x2 = text(p.exits[2]);
    f.y2 = text(p.exits[3]);
}

} // namespace qm
