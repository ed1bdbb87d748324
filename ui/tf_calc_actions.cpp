// The calculator's behaviour: the recalculation, the insertions of its panels and menus, the
// result panels and the keys of the line editors.
#include "ui/code_editor.h"
#include "ui/dialogs.h"
#include "ui/qtext.h"
#include "ui/tf_calc.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocumentFragment>

namespace qm {

namespace {

// A box's text for the core; one with a character Windows-1251 lacks defines nothing.
std::string sheetText(const QString& text) {
    try {
        return fromQ(text);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void TFCalc::recalculate() {
    // A message box of the evaluator runs its own event loop; nothing may start again inside it.
    if (recalculating_) return;
    recalculating_ = true;
    CalcSheet sheet;
    for (size_t r = 0; r < registers_.size(); ++r)
        sheet.registers[r] = sheetText(registers_[r]->text());
    for (size_t m = 0; m < lines_.size(); ++m)
        sheet.lines[m] = sheetText(lines_[m]->text());
    messages_.clear();
    const CalcResults results = calc_.recalculate(sheet);
    for (size_t m = 0; m < memos_.size(); ++m)
        memos_[m]->setPlainText(toQ(results.texts[m]));
    statusBar()->showMessage(results.cut ? toQ(results.note) : QString());
    // Shown once the recalculation is over, so that a box does not eat its time.
    std::vector<std::string> said;
    said.swap(messages_);
    for (const std::string& m : said)
        dialogs().message(this, toQ(m));
    recalculating_ = false;
}

int TFCalc::focusedLine() const {
    const QWidget* f = focusWidget();
    for (size_t m = 0; f && m < lines_.size(); ++m)
        if (f == lines_[m] || lines_[m]->isAncestorOf(f)) return static_cast<int>(m);
    return -1;
}

void TFCalc::insert(int source, const QString& text) {
    const int target = focusedLine();
    if (target < 0 || !calcInsertionAllowed(source, target + 1)) return;
    CodeEditor* editor = lines_[static_cast<size_t>(target)];
    try {
        const std::string line = fromQ(editor->text());
        const int column = std::min(editor->caretColumn(), static_cast<int>(line.size()));
        editor->replaceLines({toQ(calcInsert(line, column, fromQ(text)))});
        editor->setCaret(0, column + static_cast<int>(text.size()));
    } catch (const std::exception&) { // a character of the line Windows-1251 lacks
        editor->insertText(text);
    }
    recalculate();
}

void TFCalc::copyResult(int m) {
    const QPlainTextEdit* memo = memos_[static_cast<size_t>(m)];
    const QTextCursor cursor = memo->textCursor();
    QApplication::clipboard()->setText(cursor.hasSelection() ? cursor.selection().toPlainText()
                                                             : memo->toPlainText());
}

void TFCalc::resultIntoRegister(int reg) {
    if (rememberedResult_ < 1 || rememberedResult_ > kCalcLines) return;
    const QString result = memos_[static_cast<size_t>(rememberedResult_ - 1)]->toPlainText();
    // Setting the text recalculates.
    registers_[static_cast<size_t>(reg)]->setText(toQ(calcFirstLine(sheetText(result))));
}

bool TFCalc::lineKey(QKeyEvent* event, int m) {
    const QString typed = event->text();
    if (typed.size() != 1 || typed[0].unicode() >= 0x80) return false;
    const char c = static_cast<char>(typed[0].unicode());
    const char entered = calcTypedChar(c);
    if (entered == c) return false;
    lines_[static_cast<size_t>(m)]->insertText(QString(QLatin1Char(entered)));
    return true;
}

} // namespace qm
