/*
 * Edits one row of the input table through a type chooser and four panels (number, string,
 * roughness and dimension), only one of which is shown at a time. editRow fills the dialog from
 * the row, runs it modally and returns whether OK changed the row; row_ is set only during that
 * modal run. Choosing a type hides every panel and shows the one fillForType names. The roughness
 * result is built from the Ra/Rz letter and the chosen value, and the dimension result from five
 * grid values. The filling_ flag stops updates made by code from being taken as typing. OK passes
 * the shown panel's result and the type text to applyToRow.
 */
#include "ui/tf_var_edit.h"

#include "ui/dialogs.h"
#include "ui/dimension_grid.h"
#include "ui/error_text.h"
#include "ui/qtext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

template <class W> W* named(W* w, const char* objectName, const QString& accessible) {
    w->setObjectName(QLatin1String(objectName));
    w->setAccessibleName(accessible);
    return w;
}

QGroupBox* group(const QString& title, const char* objectName) {
    return named(new QGroupBox(title), objectName, title);
}

// Result fields show composed text only; the user changes them through the controls below them.
QLineEdit* resultField(const char* objectName, const QString& accessible) {
    auto* field = named(new QLineEdit, objectName, accessible);
    field->setReadOnly(true);
    return field;
}

} // namespace

TFVarEdit::TFVarEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FVarEdit"));
    setWindowTitle(QStringLiteral("Переменная"));
    setAccessibleName(windowTitle());

    type_ = named(new QComboBox, "ComboBoxType", QStringLiteral("ComboBoxType"));
    for (const std::string& item : varTypeItems())
        type_->addItem(toQ(item));
    // activated fires only on a user's choice, so setCurrentText in display does not call
    // typeChosen again.
    connect(type_, qOverload<int>(&QComboBox::activated), this, &TFVarEdit::typeChosen);

    auto* panels = new QWidget;
    auto* panelLayout = new QVBoxLayout(panels);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    QSize largest;
    // Every panel is built up front, and the largest size hint among them is kept for the minimum
    // size below.
    for (QWidget* p : {buildNumber(), buildString(), buildRoughness(), buildDimension()}) {
        panelLayout->addWidget(p);
        largest = largest.expandedTo(p->sizeHint());
    }
    panelLayout->addStretch();
    // The dialog keeps its size whichever panel is shown.
    panels->setMinimumSize(largest);

    auto* ok = named(new QPushButton(QStringLiteral("OK")), "VarOKBtn", QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel =
        named(new QPushButton(QStringLiteral("Cancel")), "VarCancelBtn", QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &TFVarEdit::okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(type_);
    layout->addWidget(panels, 1);
    layout->addLayout(buttons);
    hidePanels();
    // Panels are hidden before the size is fixed, and the minimum size set on the panels'
    // container still leaves room for the largest one.
    setFixedSize(sizeHint());
}

QWidget* TFVarEdit::buildNumber() {
    numberPanel_ = group(QStringLiteral("Число"), "GroupBoxNumber");
    number_ = named(new QLineEdit, "EditNumber", numberPanel_->title());
    (new QVBoxLayout(numberPanel_))->addWidget(number_);
    return numberPanel_;
}

QWidget* TFVarEdit::buildString() {
    stringPanel_ = group(QStringLiteral("Строка"), "GroupBoxString");
    string_ = named(new QLineEdit, "EditString", stringPanel_->title());
    (new QVBoxLayout(stringPanel_))->addWidget(string_);
    return stringPanel_;
}

QWidget* TFVarEdit::buildRoughness() {
    roughnessPanel_ = group(QStringLiteral("Шероховатость"), "GroupBoxRoughness");
    roughness_ = resultField("EditRoughness", roughnessPanel_->title());

    auto* lettersBox = group(QStringLiteral("Тип шераховатости"), "GroupBoxRoughnessType");
    ra_ = named(new QRadioButton(QStringLiteral("Ra")), "RadioButtonRa", QStringLiteral("Ra"));
    rz_ = named(new QRadioButton(QStringLiteral("Rz")), "RadioButtonRz", QStringLiteral("Rz"));
    ra_->setChecked(true);
    letters_ = new QButtonGroup(this);
    letters_->addButton(ra_);
    letters_->addButton(rz_);
    auto* lettersLayout = new QHBoxLayout(lettersBox);
    lettersLayout->addWidget(ra_);
    lettersLayout->addWidget(rz_);
    lettersLayout->addStretch();
    connect(ra_, &QRadioButton::clicked, this, &TFVarEdit::lettersChosen);
    connect(rz_, &QRadioButton::clicked, this, &TFVarEdit::lettersChosen);

    auto* valueBox = group(QStringLiteral("Значение"), "GroupBoxRoughnessValue");
    roughnessValue_ = named(new QComboBox, "ComboBoxRoughness", valueBox->title());
    roughnessValue_->setEditable(true);
    roughnessValue_->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for "Не стандартная" and "Не определена".
    roughnessValue_->setMinimumContentsLength(15);
    roughnessValue_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    (new QVBoxLayout(valueBox))->addWidget(roughnessValue_);
    connect(roughnessValue_, &QComboBox::editTextChanged, this, &TFVarEdit::roughnessValueChanged);

    auto* choices = new QHBoxLayout;
    choices->addWidget(lettersBox);
    choices->addWidget(valueBox, 1);
    auto* layout = new QVBoxLayout(roughnessPanel_);
    layout->addWidget(roughness_);
    layout->addLayout(choices);
    showRoughness(fillForType(varTypeItems()[3]).roughness); // "Ra" and its series at start
    return roughnessPanel_;
}

QWidget* TFVarEdit::buildDimension() {
    dimensionPanel_ = group(QStringLiteral("Размер"), "GroupBoxDimension");
    dimension_ = resultField("EditDimension", dimensionPanel_->title());
    dimensionRows_ = new DimensionGrid;
    dimensionRows_->setAccessibleName(dimensionPanel_->title());
    connect(dimensionRows_, &DimensionGrid::composeRequested, this, &TFVarEdit::composeDimension);
    auto* layout = new QVBoxLayout(dimensionPanel_);
    layout->addWidget(dimension_);
    layout->addWidget(dimensionRows_);
    return dimensionPanel_;
}

// VarPanel::None has no panel and gives nullptr.
QGroupBox* TFVarEdit::panel(VarPanel which) const {
    switch (which) {
    case VarPanel::Number:
        return numberPanel_;
    case VarPanel::String:
        return stringPanel_;
    case VarPanel::Roughness:
        return roughnessPanel_;
    case VarPanel::Dimension:
        return dimensionPanel_;
    case VarPanel::None:
        break;
    }
    return nullptr;
}

// isHidden reflects explicit hide and show calls, so the answer is right even while the dialog
// itself is not on screen; the first shown panel in this order wins.
VarPanel TFVarEdit::visiblePanel() const {
    for (VarPanel p :
         {VarPanel::Number, VarPanel::String, VarPanel::Roughness, VarPanel::Dimension})
        if (!panel(p)->isHidden()) return p;
    return VarPanel::None;
}

void TFVarEdit::hidePanels() {
    for (QGroupBox* p : {numberPanel_, stringPanel_, roughnessPanel_, dimensionPanel_})
        p->hide();
}

bool TFVarEdit::editRow(TableRow& row) {
    hidePanels();
    const VarEditFill fill = fillFromRow(row);
    display(fill);
    // A dimension that could not be parsed is reported before the dialog opens, but the dialog
    // still opens.
    if (fill.panel == VarPanel::Dimension && !fill.dimension.error.empty())
        dialogs().error(parentWidget(), toQ(fill.dimension.error));
    // row_ points at the caller's row only while the modal loop runs, and okClick writes to it
    // only in that time.
    row_ = &row;
    changed_ = false;
    dialogs().exec(this);
    row_ = nullptr;
    return changed_;
}

// The chooser's text and the contents of the panel `fill` names; the other panels are hidden
// and keep their contents.
void TFVarEdit::display(const VarEditFill& fill) {
    // filling_ is read only by roughnessValueChanged, so code-driven edits of the value box do not
    // rewrite the roughness result.
    filling_ = true;
    type_->setCurrentText(toQ(fill.typeText));
    switch (fill.panel) {
    case VarPanel::Number:
        number_->setText(toQ(fill.field));
        break;
    case VarPanel::String:
        string_->setText(toQ(fill.field));
        break;
    case VarPanel::Roughness:
        showRoughness(fill.roughness);
        break;
    case VarPanel::Dimension:
        showDimension(fill.dimension);
        break;
    case VarPanel::None:
        break;
    }
    // For VarPanel::None nothing is shown, and every panel stays hidden.
    if (QGroupBox* p = panel(fill.panel)) p->show();
    filling_ = false;
}

void TFVarEdit::showRoughness(const RoughnessFill& fill) {
    // The previous value is restored, not false, because display calls this while it is already
    // filling.
    const bool wasFilling = filling_;
    filling_ = true;
    roughness_->setText(toQ(fill.result));
    // Without chooserSet, only the result text changes; the letter and the value list keep what
    // they held.
    if (fill.chooserSet) {
        (fill.letters == "Rz" ? rz_ : ra_)->setChecked(true);
        roughnessValue_->clear();
        for (const std::string& value : roughnessSeries(fill.letters))
            roughnessValue_->addItem(toQ(value));
        roughnessValue_->setCurrentIndex(fill.valueIndex);
        // An index of -1 means the value is not in the series: the selection is cleared and the
        // raw text is put in the edit field.
        if (fill.valueIndex < 0) roughnessValue_->setEditText(toQ(fill.valueText));
    }
    filling_ = wasFilling;
}

void TFVarEdit::showDimension(const DimensionFill& fill) {
    dimension_->setText(toQ(fill.result));
    // Without rowsSet, the grid keeps its current values.
    if (fill.rowsSet) dimensionRows_->setValues(fill.rows);
}

QString TFVarEdit::roughnessLetters() const {
    // Ra counts as chosen whenever Rz is not checked.
    return rz_->isChecked() ? rz_->text() : ra_->text();
}

void TFVarEdit::typeChosen(int index) {
    hidePanels();
    display(fillForType(varTypeItems().at(size_t(index))));
}

void TFVarEdit::lettersChosen() {
    showRoughness(chooseRoughnessLetters(fromQ(roughnessLetters())));
}

void TFVarEdit::roughnessValueChanged(const QString& text) {
    if (filling_) return;
    // The result is the letter followed by the typed text: Rz with "20" gives "Rz20".
    roughness_->setText(roughnessLetters() + text);
}

void TFVarEdit::composeDimension() {
    const QStringList values = dimensionRows_->values();
    DimensionRows rows;
    try {
        // All five grid values are converted first; one that cannot be encoded shows an error and
        // leaves the dimension result unchanged.
        for (int r = 0; r < 5; ++r)
            rows[size_t(r)] = fromQ(values[r]);
    } catch (const EncodingError& e) {
        dialogs().error(this, errorText(e));
        return;
    }
    dimension_->setText(toQ(qm::composeDimension(rows)));
}

void TFVarEdit::okClick() {
    // With no panel shown, the text passed on is empty.
    const VarPanel visible = visiblePanel();
    QString text;
    switch (visible) {
    case VarPanel::Number:
        text = number_->text();
        break;
    case VarPanel::String:
        text = string_->text();
        break;
    case VarPanel::Roughness:
        text = roughness_->text();
        break;
    case VarPanel::Dimension:
        text = dimension_->text();
        break;
    case VarPanel::None:
        break;
    }
    // Without a row being edited, OK only closes the dialog.
    if (row_) {
        try {
            // changed_ takes applyToRow's answer, which editRow returns to its caller.
            changed_ = applyToRow(*row_, visible, fromQ(type_->currentText()), fromQ(text));
        } catch (const EncodingError& e) {
            // A character the project file cannot hold: nothing is written, the dialog stays.
            dialogs().error(this, errorText(e));
            return;
        }
    }
    accept();
}

} // namespace qm
