// The page "Посадка" of the limits-and-fits window: a nominal size, a hole field and grade and a
// shaft field and grade in; both limit pairs, the extreme clearances or interferences and the
// kind of fit out, as fits/fit.h computes them. It keeps objects of its own, never the shared one.
#pragma once

#include "fits/fit.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class FitPage : public QWidget {
    Q_OBJECT
  public:
    explicit FitPage(QWidget* parent = nullptr);

    // "Рассчитать": reads the boxes, shows the core's messages one box each, then the results;
    // a size that is not a number shows the conversion error and leaves the results as they were.
    void compute();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Side {
        QComboBox *field = nullptr, *grade = nullptr;
        QLineEdit *designation = nullptr, *upperUm = nullptr, *lowerUm = nullptr,
                  *upperMm = nullptr, *lowerMm = nullptr;
    };
    struct Line {
        QLabel* caption = nullptr;
        QLineEdit *um = nullptr, *mm = nullptr;
    };

    QWidget* buildInputs();
    QWidget* buildResults();
    void buildSide(Side& side, bool hole);
    FitInput readInput() const;
    // The fields the size and the side's grade offer, as the tolerance page lists them.
    void listFields(bool hole);
    void showRun(const FitRun& run);

    QLineEdit* size_ = nullptr;
    Side hole_, shaft_;
    QLineEdit *designation_ = nullptr, *kind_ = nullptr;
    Line first_, second_;
};

} // namespace qm
