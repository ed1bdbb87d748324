// The limits-and-fits window: a size, a grade, shaft or hole and a field in, the designation, the
// IT value and the deviations out; a second page computes a fit of a hole and a shaft. The window
// reads its controls and shows what fits/tolerance_form.h and fits/fit.h compute.
#pragma once

#include "fits/tolerance_form.h"

#include <QMainWindow>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qm {

class FitPage;

class TFDopusk : public QMainWindow {
    Q_OBJECT
  public:
    // `shared` is the limits-and-fits object the project's scripts use as well.
    explicit TFDopusk(CDopuski& shared, QWidget* parent = nullptr);

    // While a project run goes on its worker thread computes on the shared object: "Run" waits
    // until the run has ended, and the field box lists on an object of its own.
    void setRunGoing(bool going);

    QTabWidget* pages() const { return pages_; }
    FitPage* fitPage() const { return fit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildTolerancePage();
    QWidget* buildInputs();
    QWidget* buildResults();
    void buildMenu();

    // The controls the core reads; throws EncodingError for a character Windows-1251 lacks.
    ToleranceInput readInput() const;
    void fieldReset(); // ComboBox1Change, RadioButton1Click, RadioButton2Click
    // The field box gets the focus; `quiet` (before it drops down) shows no box about the size.
    void comboBox2Enter(bool quiet = false);
    void button1Click(); // "Run"
    void bitBtn1Click(); // copy the designation
    void showView(const ToleranceView& view);
    void stayOnTop(bool on); // "Поверх всех окон" / "Обычный режим"

    CDopuski& shared_;
    CDopuski ownForLists_; // the field box's object while a run has the shared one
    bool runGoing_ = false;
    bool centred_ = false;
    QTabWidget* pages_ = nullptr;
    FitPage* fit_ = nullptr;
    QLineEdit* edit1_ = nullptr;           // size
    QComboBox* comboBox1_ = nullptr;       // grade
    QRadioButton* radioButton1_ = nullptr; // "Вал"
    QRadioButton* radioButton2_ = nullptr; // "Отверстие"
    QComboBox* comboBox2_ = nullptr;       // field
    QLineEdit *edit2_ = nullptr, *edit3_ = nullptr, *edit4_ = nullptr, *edit5_ = nullptr,
              *edit6_ = nullptr, *edit7_ = nullptr;
    QPushButton* button1_ = nullptr;
};

} // namespace qm
