// Small pieces both pages of the limits-and-fits window are built from.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QWidget;

namespace qm {

// "Courier New" where it is installed, else its metric twin, 15 pixels high.
QFont designationFont();
// The picture of the copy buttons: two sheets, one over the other.
QIcon copyIcon();
// A result box: read-only, named `name`, announced as `accessible`, `minChars` digits wide.
QLineEdit* resultEdit(const char* name, const QString& accessible, int minChars = 8);
// Shows designations (in designationFont) of up to `chars` characters without cutting them.
void fitDesignations(QLineEdit* edit, int chars);
// The results group "Результат", named `name`.
QGroupBox* resultGroup(const char* name);
// A copy button named `name` (also its accessible name: it shows only a picture) with a hint.
QPushButton* copyButton(const char* name, const QString& hint);
// A caption for `buddy`, which takes the caption's text as its accessible name.
QLabel* captionFor(const QString& text, QWidget* buddy);
// An editable field box that asks for its list before it drops down: a click on its arrow may
// open it before it has received the focus.
class FieldComboBox : public QComboBox {
  public:
    std::function<void()> beforePopup;
    void showPopup() override;
};

// Replaces the items of an editable box and keeps the text typed in it.
void replaceItems(QComboBox* box, const QStringList& items);

} // namespace qm
