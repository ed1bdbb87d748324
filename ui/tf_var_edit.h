// The parameter editor "Переменная": the type and the value text of one row of the input-data
// table, with a panel per kind that helps to write the value in its notation.
#pragma once

#include "project/table.h"
#include "project/var_edit.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace qm {

class DimensionGrid;

class TFVarEdit : public QDialog {
    Q_OBJECT
  public:
    explicit TFVarEdit(QWidget* parent = nullptr);

    // Hides the panels, fills the dialog from `row` and shows it modally; "OK" writes the
    // visible panel into `row`. True when a cell of the row changed. A dimension that does not
    // read is reported before the dialog opens; the dialog is usable all the same.
    bool editRow(TableRow& row);

    // The panel shown, None when none is.
    VarPanel visiblePanel() const;

  private:
    QWidget* buildNumber();
    QWidget* buildString();
    QWidget* buildRoughness();
    QWidget* buildDimension();
    QGroupBox* panel(VarPanel which) const;

    void hidePanels();
    void display(const VarEditFill& fill);
    void showRoughness(const RoughnessFill& fill);
    void showDimension(const DimensionFill& fill);
    QString roughnessLetters() const;

    void typeChosen(int index);
    void lettersChosen();
    void roughnessValueChanged(const QString& text);
    void composeDimension();
    void okClick();

    QComboBox* type_;
    QGroupBox* numberPanel_;
    QGroupBox* stringPanel_;
    QGroupBox* roughnessPanel_;
    QGroupBox* dimensionPanel_;
    QLineEdit* number_;
    QLineEdit* string_;
    QLineEdit* roughness_;
    QButtonGroup* letters_;
    QRadioButton* ra_;
    QRadioButton* rz_;
    QComboBox* roughnessValue_;
    QLineEdit* dimension_;
    DimensionGrid* dimensionRows_;

    TableRow* row_ = nullptr; // the row being edited while the dialog is open
    bool changed_ = false;
    bool filling_ = false; // filling is no typing: the roughness result stays as filled
};

} // namespace qm
