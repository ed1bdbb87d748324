// The allowance distribution window: one surface on the first page, two linked surfaces on the
// second. Every number and text comes from tools::AllowanceWindow; the window reads its boxes
// into it before a button's action and shows its results afterwards, also when the action
// stopped at a box that holds no number.
#pragma once

#include "tools/allowance.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace qm {

class TFPripusk : public QWidget {
    Q_OBJECT
  public:
    explicit TFPripusk(QWidget* parent = nullptr);

    const tools::AllowanceWindow& core() const { return core_; }

  private:
    // Tmax and the rows "max -->>" and "opt -->>" of one page.
    struct DepthBoxes {
        QLineEdit* tmax = nullptr;
        std::array<QLineEdit*, 3> maxDepths{}, optDepths{};
    };
    // A scheme table of the second page with its radio buttons and the large row number.
    struct Surface {
        QTableWidget* schemes = nullptr;
        std::array<QRadioButton*, 9> radios{};
        QLineEdit* row = nullptr;
    };

    QWidget* buildSinglePage();
    QWidget* buildAllowanceGroup();
    QWidget* buildCountPanels();
    QWidget* buildSchemePart();
    QWidget* buildPairPage();
    QWidget* buildSurface(int surface, const QString& caption);
    QWidget* buildPairResults();
    QWidget* buildDepthTable(DepthBoxes& boxes, const QString& suffix, QCheckBox** shkurka);

    void modeChanged();
    void schemeChosen(int surface, int row);
    void copyLine(tools::PairLine line);

    // Reads the boxes into the core, runs `action` and shows the results; a failure is shown
    // as an error box.
    void act(void (tools::AllowanceWindow::*action)());
    void readFields();
    void showResults();

    tools::AllowanceWindow core_;

    // First page.
    std::array<QRadioButton*, 4> modes_{}; // h, h/2, L1, D1
    QLineEdit *h_ = nullptr, *halfH_ = nullptr, *l1_ = nullptr, *l2_ = nullptr, *d1_ = nullptr,
              *d2_ = nullptr, *leave_ = nullptr, *computed_ = nullptr;
    QTableWidget *byCount_ = nullptr, *byDepth_ = nullptr;
    QLineEdit *passCount_ = nullptr, *passCountResult_ = nullptr;
    QLineEdit *maxDepth_ = nullptr, *maxDepthResult_ = nullptr;
    DepthBoxes depths_;
    QCheckBox* shkurka_ = nullptr;
    QTableWidget *schemes_ = nullptr, *schemeResults_ = nullptr;

    // Second page.
    QLineEdit* total_ = nullptr;
    DepthBoxes pairDepths_;
    std::array<Surface, 2> surfaces_;
    // "Черновая симметрия" lines 1 and 2, then "Черновая ассиметрия" lines 1 and 2.
    std::array<QLineEdit*, 4> pairLines_{};
};

} // namespace qm
