/*
 * Builds the "Посадка" page: inputs on the left (nominal size, a field and a grade box for the
 * hole and for the shaft, the run button) and a result group on the right. compute() reads the
 * boxes into a FitInput, runs runFit(), reports a thrown error or an uncomputed run in a box,
 * shows the core's messages one box each and then fills the result edits through showRun(). Each
 * field box's item list is rebuilt from the current size and that side's grade, using a CDopuski
 * of the page's own, whenever the box gains focus other than from its popup and through its
 * beforePopup hook, so the list follows the size and grade typed last.
 */
#include "ui/fit_page.h"

#include "ui/dialogs.h"
#include "ui/dopusk_widgets.h"
#include "ui/error_text.h"
#include "ui/qtext.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// The grade list is fixed; setCurrentText() on this non-editable box selects the matching item,
// and a grade not in the list leaves the first item selected.
QComboBox* gradeBox(const char* name, const QString& accessible, const std::string& grade) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible);
    for (const std::string& g : toleranceGradeItems())
        box->addItem(toQ(g));
    box->setMaxVisibleItems(19);
    box->setCurrentText(toQ(grade));
    return box;
}

// Editable so any field can be typed; NoInsert keeps typed text out of the item list, which
// listFields() alone fills.
FieldComboBox* fieldBox(const char* name, const QString& accessible, const std::string& field) {
    auto* box = new FieldComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessible);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(28);
    // The starting field is shown as edit text even before any list is loaded.
    box->setEditText(toQ(field));
    box->setMinimumContentsLength(3);
    return box;
}

void showView(const ToleranceView& v, QLineEdit* designation, QLineEdit* upperUm,
              QLineEdit* lowerUm, QLineEdit* upperMm, QLineEdit* lowerMm) {
    designation->setText(toQ(v.designation));
    // Back to the start, so a designation longer than the edit shows its beginning.
    designation->setCursorPosition(0);
    upperUm->setText(toQ(v.upperUm));
    lowerUm->setText(toQ(v.lowerUm));
    upperMm->setText(toQ(v.upperMm));
    lowerMm->setText(toQ(v.lowerMm));
}

} // namespace

FitPage::FitPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FitPage"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildInputs());
    layout->addWidget(buildResults(), 1);
    // Both lists are filled only after both builders ran, since listFields() reads size_ and the
    // grade boxes.
    listFields(true);
    listFields(false);
}

QWidget* FitPage::buildInputs() {
    // A default FitInput supplies the starting size, fields and grades.
    const FitInput initial;
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    size_ = new QLineEdit(toQ(initial.size));
    size_->setObjectName(QStringLiteral("FitSize"));
    grid->addWidget(captionFor(QStringLiteral("Номинальный размер"), size_), 0, 0, 1, 3);
    grid->addWidget(size_, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Поле")), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Квалитет")), 2, 2);
    hole_.field = fieldBox("FitHoleField", QStringLiteral("Поле отверстия"), initial.holeField);
    hole_.grade = gradeBox("FitHoleGrade", QStringLiteral("Квалитет отверстия"), initial.holeGrade);
    shaft_.field = fieldBox("FitShaftField", QStringLiteral("Поле вала"), initial.shaftField);
    shaft_.grade = gradeBox("FitShaftGrade", QStringLiteral("Квалитет вала"), initial.shaftGrade);
    grid->addWidget(new QLabel(QStringLiteral("Отверстие")), 3, 0);
    grid->addWidget(hole_.field, 3, 1);
    grid->addWidget(hole_.grade, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Вал")), 4, 0);
    grid->addWidget(shaft_.field, 4, 1);
    grid->addWidget(shaft_.grade, 4, 2);
    for (QComboBox* field : {hole_.field, shaft_.field})
        field->installEventFilter(this);
    // The cast holds because fieldBox() created both as FieldComboBox, though Side stores them as
    // QComboBox.
    static_cast<FieldComboBox*>(hole_.field)->beforePopup = [this] { listFields(true); };
    static_cast<FieldComboBox*>(shaft_.field)->beforePopup = [this] { listFields(false); };
    auto* run = new QPushButton(QStringLiteral("Рассчитать"));
    run->setObjectName(QStringLiteral("FitRun"));
    run->setAccessibleName(run->text());
    grid->addWidget(run, 5, 0, 1, 3);
    grid->setRowStretch(6, 1);
    connect(run, &QPushButton::clicked, this, &FitPage::compute);
    // Enter in the size edit runs the same computation as the button.
    connect(size_, &QLineEdit::returnPressed, this, &FitPage::compute);
    return box;
}

QWidget* FitPage::buildResults() {
    QGroupBox* group = resultGroup("FitResult");
    auto* grid = new QGridLayout(group);
    designation_ = resultEdit("FitDesignation", QStringLiteral("Посадка"), 14);
    fitDesignations(designation_, 14);
    QPushButton* copy = copyButton("FitCopy", QStringLiteral("Копировать обозначение посадки"));
    connect(copy, &QPushButton::clicked, this, [this] {
        designation_->selectAll();
        designation_->copy();
    });
    grid->addWidget(new QLabel(QStringLiteral("Посадка")), 0, 0);
    auto* designationRow = new QHBoxLayout;
    designationRow->addWidget(designation_, 1);
    designationRow->addWidget(copy);
    grid->addLayout(designationRow, 0, 1, 1, 2);
    kind_ = resultEdit("FitKind", QStringLiteral("Характер посадки"), 12);
    grid->addWidget(new QLabel(QStringLiteral("Характер посадки")), 0, 3, 1, 2, Qt::AlignRight);
    grid->addWidget(kind_, 0, 5);

    const QString heads[] = {QStringLiteral("Обозначение"), QStringLiteral("верхнее, мкм"),
                             QStringLiteral("нижнее, мкм"), QStringLiteral("верхнее, мм"),
                             QStringLiteral("нижнее, мм")};
    // Headings take columns 1 to 5; column 0 holds the row labels below.
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(heads[c]), 1, c + 1, Qt::AlignHCenter);
    buildSide(hole_, true);
    buildSide(shaft_, false);
    // Row 2 is the hole, row 3 the shaft, with the same five columns as the headings.
    for (int row = 2; row <= 3; ++row) {
        const Side& s = row == 2 ? hole_ : shaft_;
        grid->addWidget(new QLabel(row == 2 ? QStringLiteral("Отверстие") : QStringLiteral("Вал")),
                        row, 0);
        grid->addWidget(s.designation, row, 1);
        grid->addWidget(s.upperUm, row, 2);
        grid->addWidget(s.lowerUm, row, 3);
        grid->addWidget(s.upperMm, row, 4);
        grid->addWidget(s.lowerMm, row, 5);
    }
    grid->addWidget(new QLabel(QStringLiteral("мкм")), 4, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("мм")), 4, 4, Qt::AlignHCenter);
    const char* names[2][3] = {{"FitFirstCaption", "FitFirstUm", "FitFirstMm"},
                               {"FitSecondCaption", "FitSecondUm", "FitSecondMm"}};
    // The captions start as clearances; showRun() replaces them with the run's captions, and the
    // accessible names are rebuilt there to match.
    for (int i = 0; i < 2; ++i) {
        Line& l = i == 0 ? first_ : second_;
        l.caption = new QLabel(i == 0 ? QStringLiteral("Наибольший зазор")
                                      : QStringLiteral("Наименьший зазор"));
        l.caption->setObjectName(QString::fromLatin1(names[i][0]));
        l.um = resultEdit(names[i][1], l.caption->text() + QStringLiteral(", мкм"));
        l.mm = resultEdit(names[i][2], l.caption->text() + QStringLiteral(", мм"));
        grid->addWidget(l.caption, 5 + i, 0, 1, 2);
        grid->addWidget(l.um, 5 + i, 2);
        grid->addWidget(l.mm, 5 + i, 4);
    }
    grid->setRowStretch(7, 1);
    return group;
}

void FitPage::buildSide(Side& s, bool hole) {
    const QString side = hole ? QStringLiteral("отверстия") : QStringLiteral("вала");
    const QString prefix = hole ? QStringLiteral("FitHole") : QStringLiteral("FitShaft");
    auto edit = [&](const char* suffix, const QString& accessible, int chars) {
        // Created without a name and then named prefix plus suffix, e.g. "FitHoleUpperUm", with
        // the accessible name "Верхнее отклонение в мкм отверстия".
        QLineEdit* e = resultEdit("", accessible + QLatin1Char(' ') + side, chars);
        e->setObjectName(prefix + QLatin1String(suffix));
        return e;
    };
    s.designation = edit("Designation", QStringLiteral("Обозначение"), 16);
    fitDesignations(s.designation, 22);
    s.upperUm = edit("UpperUm", QStringLiteral("Верхнее отклонение в мкм"), 7);
    s.lowerUm = edit("LowerUm", QStringLiteral("Нижнее отклонение в мкм"), 7);
    s.upperMm = edit("UpperMm", QStringLiteral("Верхнее отклонение в мм"), 7);
    s.lowerMm = edit("LowerMm", QStringLiteral("Нижнее отклонение в мм"), 7);
}

FitInput FitPage::readInput() const {
    FitInput in;
    in.size = fromQ(size_->text());
    in.holeField = fromQ(hole_.field->currentText());
    in.holeGrade = fromQ(hole_.grade->currentText());
    in.shaftField = fromQ(shaft_.field->currentText());
    in.shaftGrade = fromQ(shaft_.grade->currentText());
    return in;
}

// Leaves the list as it was when the size text throws or the result is not ok; only a good result
// replaces the items.
void FitPage::listFields(bool hole) {
    const Side& s = hole ? hole_ : shaft_;
    // A fresh local object on every call, so the listing never touches shared state.
    CDopuski own;
    FieldBoxList list;
    try {
        // The third value is true for the shaft side, the negation of hole.
        list = fieldsForBox(own, {fromQ(size_->text()), fromQ(s.grade->currentText()), !hole, ""});
    } catch (const std::exception&) { // the size box holds what no field list needs
        return;
    }
    if (!list.ok) return; // "Рассчитать" tells what is wrong with the size
    QStringList items;
    for (const std::string& f : list.fields)
        items << toQ(f);
    replaceItems(s.field, items);
}

// Both failure paths show one error box and return before showRun(), so the previous results stay
// on the page; errorText() picks the encoding of a thrown message.
void FitPage::compute() {
    FitRun run;
    try {
        run = runFit(readInput());
    } catch (const std::exception& e) {
        dialogs().error(this, errorText(e));
        return;
    }
    if (!run.computed) {
        dialogs().error(this, toQ(run.error));
        return;
    }
    for (const std::string& m : run.messages)
        dialogs().message(this, toQ(m));
    showRun(run);
}

void FitPage::showRun(const FitRun& r) {
    designation_->setText(toQ(r.fitDesignation));
    kind_->setText(toQ(r.kindText));
    showView(r.hole, hole_.designation, hole_.upperUm, hole_.lowerUm, hole_.upperMm, hole_.lowerMm);
    showView(r.shaft, shaft_.designation, shaft_.upperUm, shaft_.lowerUm, shaft_.upperMm,
             shaft_.lowerMm);
    // For an undefined kind the value edits are emptied but the captions keep what they showed,
    // and the accessible names below are rebuilt from those kept captions.
    const bool defined = r.kind != FitKind::Undefined;
    const FitLine* lines[2] = {&r.first, &r.second};
    for (int i = 0; i < 2; ++i) {
        Line& l = i == 0 ? first_ : second_;
        if (defined) l.caption->setText(toQ(lines[i]->caption));
        l.um->setText(defined ? toQ(lines[i]->umText) : QString());
        l.mm->setText(defined ? toQ(lines[i]->mmText) : QString());
        l.um->setAccessibleName(l.caption->text() + QStringLiteral(", мкм"));
        l.mm->setAccessibleName(l.caption->text() + QStringLiteral(", мм"));
    }
}

bool FitPage::eventFilter(QObject* watched, QEvent* event) {
    // Focus coming back from the box's own popup is skipped, so closing the popup after a pick
    // does not rebuild the list just picked from.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (watched == hole_.field) listFields(true);
        if (watched == shaft_.field) listFields(false);
    }
    // The base filter returns false here, so the focus event still reaches the box.
    return QWidget::eventFilter(watched, event);
}

} // namespace qm
