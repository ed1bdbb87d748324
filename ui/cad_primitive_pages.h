// The pages of the primitive code generator: their widgets, filled with the initial values of
// the fields, and the reading of the fields back into the generator's texts.
#pragma once

#include "tools/primitive_code.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace qm {

// Panel2: the segment, circle and arc groups (one shown at a time) and "Тип линии".
struct LinePage {
    QWidget* panel = nullptr;
    QStackedWidget* groups = nullptr; // "Отрезок", "Окружность", "Дуга"
    std::array<QLineEdit*, 4> segment{};
    std::array<QLineEdit*, 3> circle{};
    std::array<QLineEdit*, 5> arc{};
    QRadioButton* clockwise = nullptr;
    QRadioButton* counterClockwise = nullptr;
    QGroupBox* lineTypes = nullptr; // GroupBox1, Tag 0
    std::array<QRadioButton*, 10> styles{};
};

struct TextPage {
    QWidget* panel = nullptr;           // Panel7
    std::array<QLineEdit*, 7> fields{}; // X, Y, U, size, narrowing, bit flag, text
};

struct RoughnessPage {
    QWidget* panel = nullptr; // Panel8
    std::array<QPlainTextEdit*, 3> places{};
    QLineEdit* place4 = nullptr;
    std::array<QLineEdit*, 3> xyu{};
    std::array<QRadioButton*, 3> types{};
    QRadioButton* contour1 = nullptr;
    QRadioButton* contour0 = nullptr;
    QComboBox* leader = nullptr; // ComboBox1
    QLineEdit* leaderAngle = nullptr;
    QLineEdit* leaderLength = nullptr;
};

// The drawing part both dimension pages have.
struct DrawingFields {
    QCheckBox* extension1 = nullptr;
    QCheckBox* extension2 = nullptr;
    QComboBox* arrow1 = nullptr;
    QComboBox* arrow2 = nullptr;
    QLineEdit* position = nullptr;
    QComboBox* textBase = nullptr;
    QComboBox* shelf = nullptr;
    QLineEdit* shelfAngle = nullptr;
    QLineEdit* shelfLength = nullptr;
};

struct LinearPage {
    QWidget* panel = nullptr; // Panel9
    QLineEdit* nominal = nullptr;
    QCheckBox* nominalAuto = nullptr;
    QCheckBox* frame = nullptr;
    QLineEdit *textBefore = nullptr, *grade = nullptr, *upper = nullptr, *lower = nullptr;
    QCheckBox* deviations = nullptr;
    QCheckBox* deviationsAuto = nullptr;
    QLineEdit *unit = nullptr, *textAfter = nullptr;
    QPlainTextEdit* following = nullptr;
    QComboBox* textStyle = nullptr; // ComboBox3
    QLineEdit* signCode = nullptr;  // "Код"
    std::array<QRadioButton*, 5> signs{};
    DrawingFields drawing;
    QComboBox* orientation = nullptr;     // ComboBox9
    std::array<QLineEdit*, 6> geometry{}; // X1, Y1, X2, Y2, dx, dy
    QComboBox* basePoint = nullptr;       // ComboBox10
};

struct AngleEdits {
    std::array<QLineEdit*, 3> parts{}; // degrees, minutes, seconds
};

struct AngularPage {
    QWidget* panel = nullptr; // Panel10
    AngleEdits value;
    QCheckBox* valueAuto = nullptr;
    QCheckBox* frame = nullptr; // "Размер в рамке"
    QCheckBox* underline = nullptr;
    QCheckBox* plusMinus = nullptr;
    QLineEdit* textBefore = nullptr;
    AngleEdits upper, lower;
    QLineEdit* textAfter = nullptr;
    QPlainTextEdit* following = nullptr;
    QComboBox* textStyle = nullptr; // ComboBox2
    DrawingFields drawing;
    std::array<QLineEdit*, 5> arc{}; // xc, yc, R, start angle, end angle
    QComboBox* direction = nullptr;  // ComboBox14
    std::array<QLineEdit*, 4> exits{};
};

// Each builder makes its page with the fields as `initial` has them.
void buildLinePage(LinePage& p, const tools::PrimitiveForm& initial);
void buildTextPage(TextPage& p, const tools::PrimitiveForm& initial);
void buildRoughnessPage(RoughnessPage& p, const tools::PrimitiveForm& initial);
void buildLinearPage(LinearPage& p, const tools::PrimitiveForm& initial);
void buildAngularPage(AngularPage& p, const tools::PrimitiveForm& initial);

// The fields as typed. Throw EncodingError for a character without a Windows-1251 form.
void readLinePage(const LinePage& p, tools::PrimitiveForm& form);
void readTextPage(const TextPage& p, tools::PrimitiveForm& form);
void readRoughnessPage(const RoughnessPage& p, tools::PrimitiveForm& form);
void readLinearPage(const LinearPage& p, tools::PrimitiveForm& form);
void readAngularPage(const AngularPage& p, tools::PrimitiveForm& form);

// The line-type codes of RadioButton1 .. RadioButton11 (there is no RadioButton7), top down.
const std::array<int, 10>& lineStyleTags();

// Small builders the pages share.
namespace cadui {
// A one-line field with its control name and the text it starts with; `label` names it for
// assistive tools.
QLineEdit* edit(const char* name, const std::string& text, const QString& label, int width = 0);
// A box that accepts typed text; `items` (Windows-1251) fill its list, `text` is shown.
QComboBox* combo(const char* name, const std::vector<std::string>& items, const std::string& text,
                 const QString& label);
QCheckBox* check(const char* name, const QString& caption, bool checked);
QRadioButton* radio(const char* name, const QString& caption, bool checked);
QPlainTextEdit* memo(const char* name, const StringList& lines, const QString& label);
std::string text(const QLineEdit* e);
std::string text(const QComboBox* c);
StringList lines(const QPlainTextEdit* m);
} // namespace cadui

} // namespace qm
