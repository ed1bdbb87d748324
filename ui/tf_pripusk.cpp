/*
 * Connects the allowance window's widgets to the tools::AllowanceWindow core, which does every
 * calculation. Each calculating button goes through act, which copies all boxes of both pages into
 * the core's text fields, calls the chosen member function, and writes all result fields back into
 * the read-only widgets. The mode radio buttons set the core's mode and enable only the boxes the
 * core names, and the scheme radio buttons of the second page select a row in the core and show
 * its text.
 */
#include "ui/tf_pripusk.h"

#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qtext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// A cell without an item reads as an empty string.
std::string cellText(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item ? fromQ(item->text()) : std::string();
}

// Creates the item when the cell has none, so a write never goes to a null item.
void setCellText(QTableWidget* t, int row, int column, const std::string& text) {
    QTableWidgetItem* item = t->item(row, column);
    if (!item) t->setItem(row, column, item = new QTableWidgetItem);
    item->setText(toQ(text));
}

// Takes only the first three columns of rows 0 to 8, in the order semi, fin, fine that schemeGrid
// gives them; the radio column of the second page is ignored.
tools::SchemeTable readSchemes(const QTableWidget* t) {
    tools::SchemeTable table;
    for (int r = 0; r < 9; ++r) {
        tools::SchemeCounts& row = table[static_cast<size_t>(r)];
        row = {cellText(t, r, 0), cellText(t, r, 1), cellText(t, r, 2)};
    }
    return table;
}

// Reads the three boxes in index order, which buildDepthTable fills from the semi, fin and fine
// texts.
tools::FinishDepths readKinds(const std::array<QLineEdit*, 3>& boxes) {
    return {fromQ(boxes[0]->text()), fromQ(boxes[1]->text()), fromQ(boxes[2]->text())};
}

// Writes the N texts into column 0, rows 0 to N-1.
template <size_t N> void showColumn(QTableWidget* t, const std::array<std::string, N>& texts) {
    for (size_t r = 0; r < N; ++r)
        setCellText(t, static_cast<int>(r), 0, texts[r]);
}

} // namespace

TFPripusk::TFPripusk(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FPripusk"));
    setWindowTitle(QStringLiteral("Распределение припуска"));
    setAccessibleName(windowTitle());
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(buildSinglePage(), QStringLiteral("Одна поверхность"));
    pages->addTab(buildPairPage(), QStringLiteral("Две связанные поверхности"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pages);
    // The h button is checked before its signal is connected, so this call is what first sets the
    // mode and enables the boxes.
    modeChanged();
    resize(980, 700);
}

void TFPripusk::modeChanged() {
    const tools::AllowanceMode modes[4] = {tools::AllowanceMode::h, tools::AllowanceMode::halfH,
                                           tools::AllowanceMode::lengths,
                                           tools::AllowanceMode::diameters};
    // The order matches modes_ (h, h/2, L1, D1); if no button is checked, the core keeps its mode.
    for (int i = 0; i < 4; ++i)
        if (modes_[i]->isChecked()) core_.mode = modes[i];
    const tools::AllowanceBoxes on = core_.enabledBoxes();
    h_->setEnabled(on.h);
    halfH_->setEnabled(on.halfH);
    l1_->setEnabled(on.l1);
    l2_->setEnabled(on.l2);
    d1_->setEnabled(on.d1);
    d2_->setEnabled(on.d2);
}

void TFPripusk::schemeChosen(int surface, int row) {
    core_.selectScheme(surface, row);
    // Surface 1 or 2 maps to surfaces_[0] or [1]; row is the button group's id, 1 to 9.
    surfaces_[static_cast<size_t>(surface - 1)].row->setText(toQ(core_.selectedRowText(surface)));
}

void TFPripusk::copyLine(tools::PairLine line) {
    QLineEdit* edit = pairLines_[static_cast<size_t>(line)];
    // copy() takes only the selected text, so the whole line is selected first.
    edit->selectAll();
    edit->copy();
}

// A failure while reading boxes stops before the core runs and shows no results; a failure inside
// the action still shows whatever results the core has so far.
void TFPripusk::act(void (tools::AllowanceWindow::*action)()) {
    try {
        readFields();
    } catch (const std::exception& e) { // a character that has no place in these boxes
        dialogs().error(this, errorText(e));
        return;
    }
    try {
        (core_.*action)();
    } catch (const std::exception& e) {
        showResults();
        dialogs().error(this, errorText(e));
        return;
    }
    showResults();
}

// Both pages are read whatever the button, so every action sees the full state of the window.
void TFPripusk::readFields() {
    core_.hText = fromQ(h_->text());
    core_.halfHText = fromQ(halfH_->text());
    core_.l1Text = fromQ(l1_->text());
    core_.l2Text = fromQ(l2_->text());
    core_.d1Text = fromQ(d1_->text());
    core_.d2Text = fromQ(d2_->text());
    core_.leaveText = fromQ(leave_->text());
    core_.passCountText = fromQ(passCount_->text());
    core_.maxDepthText = fromQ(maxDepth_->text());
    core_.depths = {fromQ(depths_.tmax->text()), readKinds(depths_.maxDepths),
                    readKinds(depths_.optDepths)};
    core_.shkurka = shkurka_->isChecked();
    core_.schemes = readSchemes(schemes_);
    core_.totalText = fromQ(total_->text());
    core_.pairDepths = {fromQ(pairDepths_.tmax->text()), readKinds(pairDepths_.maxDepths),
                        readKinds(pairDepths_.optDepths)};
    core_.schemes1 = readSchemes(surfaces_[0].schemes);
    core_.schemes2 = readSchemes(surfaces_[1].schemes);
}

// Every result of both pages is written, not only the ones the last action changed.
void TFPripusk::showResults() {
    computed_->setText(toQ(core_.computedAllowance));
    showColumn(byCount_, core_.byCount);
    showColumn(byDepth_, core_.byDepth);
    passCountResult_->setText(toQ(core_.passCountResult));
    maxDepthResult_->setText(toQ(core_.maxDepthResult));
    showColumn(schemeResults_, core_.schemeResults);
    const tools::PairLine lines[4] = {tools::PairLine::even1, tools::PairLine::even2,
                                      tools::PairLine::uneven1, tools::PairLine::uneven2};
    for (size_t i = 0; i < 4; ++i)
        pairLines_[i]->setText(toQ(core_.copyText(lines[i])));
}

} // namespace qm
