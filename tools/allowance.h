// The allowance distribution window without its widgets: the texts of every box, cell and
// button-driven result it shows. The window puts what the user typed into the input members,
// calls the action of the pressed button and shows the output members; an action that throws
// InputError leaves every output as it was before the failing box was read.
// Texts are Windows-1251; results use fixed2 (tools/input_numbers.h).
#pragma once

#include "tools/input_numbers.h"

#include <array>
#include <string>

namespace qm::tools {

// The four ways of giving the allowance on the first page (group "Припуск").
enum class AllowanceMode { h, halfH, lengths, diameters };

// The pass counts of one scheme row, as typed into the table.
struct SchemeCounts {
    std::string semi, fin, fine; // "п/чист.", "чист.", "тонк."
};
using SchemeTable = std::array<SchemeCounts, 9>;
// The nine rows every scheme table starts with.
SchemeTable defaultSchemes();

// Depths of the finishing kinds, as typed (semi-finishing, finishing, fine).
struct FinishDepths {
    std::string semi, fin, fine;
};

// Tmax and the rows "max -->>" and "opt -->>"; both pages have one.
struct DepthTable {
    std::string tmax = "4";
    FinishDepths maxDepths{"2", "1", "0.3"};
    FinishDepths optDepths{"1.5", "0.75", "0.25"};
};

// Which allowance boxes of the first page take input.
struct AllowanceBoxes {
    bool h = false, halfH = false, l1 = false, l2 = false, d1 = false, d2 = false;
};

// The lines of the second page, each with its "Копировать" button.
enum class PairLine { even1, even2, uneven1, uneven2 };

class AllowanceWindow {
  public:
    // ---- first page, "Одна поверхность" ----
    AllowanceMode mode = AllowanceMode::h;
    std::string hText = "10", halfHText, l1Text, l2Text, d1Text, d2Text;
    std::string leaveText = "0"; // "оставить" / "на стор."
    std::string passCountText = "12", maxDepthText = "12";
    DepthTable depths;
    bool shkurka = false;
    SchemeTable schemes = defaultSchemes();

    std::string computedAllowance = "0"; // "Расчетный припуск"
    std::array<std::string, 8> byCount;  // rows " 2х " .. " 9х "
    std::array<std::string, 8> byDepth;  // rows "t_m=2" .. "t_m=9"
    std::string passCountResult;         // "По количеству проходов"
    std::string maxDepthResult;          // "По максимальным глубинам"
    std::array<std::string, 9> schemeResults;

    AllowanceBoxes enabledBoxes() const;
    // "Старт": the allowance to remove and both result grids.
    void start();
    // "Расчет" of the panel "По количеству проходов".
    void calcByPassCount();
    // "Расчет" of the panel "По максимальным глубинам".
    void calcByMaxDepth();
    // "Расчет" beside the depth table: every row of the scheme table, top down.
    void calcSchemes();

    // ---- second page, "Две связанные поверхности" ----
    std::string totalText = "10"; // "Припуск"
    DepthTable pairDepths;
    SchemeTable schemes1 = defaultSchemes(), schemes2 = defaultSchemes();
    int selected1 = 1, selected2 = 1; // the scheme radio buttons, 1..9

    std::string even1, even2;     // "Черновая симметрия"
    std::string uneven1, uneven2; // "Черновая ассиметрия"

    // A scheme radio button of surface 1 or 2; rows outside 1..9 are ignored.
    void selectScheme(int surface, int row);
    // The large row number beside the table of surface 1 or 2.
    std::string selectedRowText(int surface) const;
    // "Расчет" of the second page.
    void calcPair();
    // What the "Копировать" button of a line puts on the clipboard.
    const std::string& copyText(PairLine line) const;
};

// Row labels of the result grids: " 2х " .. " 9х " and "t_m=2" .. "t_m=9", for row 0..7.
std::string byCountLabel(int row);
std::string byDepthLabel(int row);

// The text of a row whose roughing would have no stock left (the rest after the finishing
// passes is zero or below).
const std::string& noRoughingText();

} // namespace qm::tools
