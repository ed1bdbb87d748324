/*
 * The calculator window has six register panels with line edits, then four rows of line label,
 * line editor, read-only result memo and copy panel, plus a menu bar and popup menus. calc_ works
 * over dopuski_ and pushes its messages into messages_. Edits to a register, non-arrow key
 * releases in a line, and drops on the first two lines all call recalculate. Label and register
 * panels call insert with their source index: 0 for registers and 1–4 for lines. Closing may also
 * quit the application, as the two callback members decide.
 */
#include "ui/tf_calc.h"

#include "ui/calc_panel.h"
#include "ui/code_editor.h"
#include "ui/qtext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qm {

namespace {

// Indexed by register number and sized by kCalcRegisters, so a change in that count must change
// this list too.
const char* const kRegisterPanels[kCalcRegisters] = {"Panel2",  "Panel36", "Panel37",
                                                     "Panel38", "Panel39", "Panel40"};
const char* const kLinePanels[kCalcLines] = {"Panel4", "Panel26", "Panel27", "Panel28"};
const char* const kResultPanels[kCalcLines] = {"Panel24", "Panel19", "Panel14", "Panel12"};

// Takes the font by value and returns the copy with the pixel size set.
QFont pixelFont(QFont f, int pixels) {
    f.setPixelSize(pixels);
    return f;
}

QStringList toQList(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts)
        out << toQ(t);
    return out;
}

} // namespace

TFCalc::TFCalc(QWidget* parent)
    : QMainWindow(parent),
      calc_(dopuski_, [this](const std::string& m) { messages_.push_back(m); }) {
    setObjectName(QStringLiteral("FCalc"));
    setWindowTitle(QStringLiteral("FCalc"));
    setAccessibleName(windowTitle());
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildRegisters());
    layout->addWidget(buildLines());
    layout->addStretch(1);
    setCentralWidget(central);
    buildMenus();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // A first pass fills the result boxes while every register still holds "0".
    recalculate();
    adjustSize();
}

TFCalc::~TFCalc() = default;

QWidget* TFCalc::buildRegisters() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < kCalcRegisters; ++r) {
        const QString letter = toQ(calcRegisterNames()[static_cast<size_t>(r)]);
        auto* panel = new CalcPanel(letter, kRegisterPanels[r]);
        panel->setFixedWidth(28);
        // A register letter is inserted as source 0.
        panel->onLeftClick = [this, letter] { insert(0, letter); };
        auto* edit = new QLineEdit(QStringLiteral("0"));
        edit->setObjectName(QStringLiteral("Edit%1").arg(r + 1));
        edit->setAccessibleName(letter);
        edit->setFont(pixelFont(edit->font(), 15));
        connect(edit, &QLineEdit::textChanged, this, &TFCalc::recalculate);
        registers_[static_cast<size_t>(r)] = edit;
        // Three registers a row: A B C over D E F.
        grid->addWidget(panel, r / 3, (r % 3) * 2);
        grid->addWidget(edit, r / 3, (r % 3) * 2 + 1);
        grid->setColumnStretch((r % 3) * 2 + 1, 1);
    }
    return box;
}

QWidget* TFCalc::buildLines() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    const QFont memoFont = pixelFont(font(), 16);
    for (int m = 0; m < kCalcLines; ++m) {
        const QString name = toQ(calcLineNames()[static_cast<size_t>(m)]);
        auto* label = new CalcPanel(name, kLinePanels[m]);
        label->setFixedWidth(34);
        // Line m is inserted as source m + 1, matching insert's 1–4 numbering.
        label->onLeftClick = [this, m, name] { insert(m + 1, name); };
        lineLabels_[static_cast<size_t>(m)] = label;
        CodeEditor* editor = buildLineEditor(m);
        auto* memo = new QPlainTextEdit;
        memo->setObjectName(QStringLiteral("Memo%1").arg(m + 1));
        memo->setAccessibleName(QStringLiteral("Memo%1").arg(m + 1));
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo->setFont(memoFont);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->document()->setDocumentMargin(2);
        // The memo is at least as tall as the line editor, or one text line plus 10 pixels if that
        // is taller.
        memo->setFixedHeight(std::max(editor->height(), QFontMetrics(memoFont).height() + 10));
        // The minimum width fits 17 zeros in the memo font.
        memo->setMinimumWidth(QFontMetrics(memoFont).horizontalAdvance(QString(17, '0')));
        memos_[static_cast<size_t>(m)] = memo;
        auto* copy = new CalcPanel(QString(), kResultPanels[m]);
        copy->setFixedWidth(12);
        copy->setToolTip(
            QStringLiteral("Щелчок - копировать результат, правая кнопка - в регистр"));
        copy->onLeftClick = [this, m] { copyResult(m); };
        copy->onRightClick = [this, m](const QPoint& at) {
            // Stored as 1–4 before the menu opens, so the chosen action knows which result to use.
            rememberedResult_ = m + 1;
            resultMenu_->popup(at);
        };
        resultPanels_[static_cast<size_t>(m)] = copy;
        // The label and copy panels take the memo's height so each row lines up.
        label->setFixedHeight(memo->height());
        copy->setFixedHeight(memo->height());
        grid->addWidget(label, m, 0);
        grid->addWidget(editor, m, 1);
        grid->addWidget(memo, m, 2);
        grid->addWidget(copy, m, 3);
    }
    // The editor column gets 3 parts and the memo column 2 parts of the spare width.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    return box;
}

CodeEditor* TFCalc::buildLineEditor(int m) {
    auto* editor = new CodeEditor(CodeEditor::Mode::Line);
    editor->setObjectName(QStringLiteral("SynEdit%1").arg(m + 1));
    editor->setAccessibleName(toQ(calcLineNames()[static_cast<size_t>(m)]));
    // The editor sizes its text in points: 15 pixels on this screen.
    const QScreen* s = QGuiApplication::primaryScreen();
    QFont f = CodeEditor::fixedFont();
    // Pixels become points at the screen's logical DPI: 15 × 72 / 96 = 11.25 pt at 96 DPI. Without
    // a screen, 96 is assumed.
    f.setPointSizeF(15.0 * 72.0 / (s ? s->logicalDotsPerInchY() : 96.0));
    editor->setEditorFont(f);
    editor->setKeywords(toQList(calcKeywords()));
    editor->setCompletionItems(toQList(calcCompletionItems()));
    editor->setMinimumWidth(340);
    // Every key goes to lineKey together with the line's index.
    editor->keyFilter = [this, m](QKeyEvent* e) { return lineKey(e, m); };
    // Arrow keys only move the caret, so they skip the recalculation.
    connect(editor, &CodeEditor::keyReleased, this, [this](int key) {
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
            recalculate();
    });
    // As the window always did, only the first two lines recalculate after a drop.
    if (m < 2) connect(editor, &CodeEditor::textDropped, this, &TFCalc::recalculate);
    lines_[static_cast<size_t>(m)] = editor;
    return editor;
}

void TFCalc::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QAction* quillmark = bar->addAction(QStringLiteral("Quillmark"));
    quillmark->setObjectName(QStringLiteral("QuillmarkItem"));
    connect(quillmark, &QAction::triggered, this, &TFCalc::quillmarkClicked);
    const std::pair<const char*, QString> disabled[] = {
        {"ViewItem", QStringLiteral("Вид")},
        {"SettingsItem", QStringLiteral("Настройка")},
        {"AboutItem", QStringLiteral("О программе")}};
    // These menu items are shown but disabled and connected to nothing.
    for (const auto& [name, caption] : disabled) {
        QAction* item = bar->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(false);
    }

    // The result panels' menu: the first line of the remembered result into a register.
    resultMenu_ = new QMenu(this);
    resultMenu_->setObjectName(QStringLiteral("ResultMenu"));
    const QString targets[kCalcRegisters] = {QStringLiteral("-->А"), QStringLiteral("-->B"),
                                             QStringLiteral("-->C"), QStringLiteral("-->D"),
                                             QStringLiteral("-->E"), QStringLiteral("-->F")};
    // Each action passes its register index 0–5 to resultIntoRegister.
    for (int r = 0; r < kCalcRegisters; ++r)
        resultMenu_->addAction(targets[r], this, [this, r] { resultIntoRegister(r); });

    // The line labels' menus: half and double of a line, into the lines below it.
    for (int m = 0; m + 1 < kCalcLines; ++m) {
        const QString name = toQ(calcLineNames()[static_cast<size_t>(m)]);
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("LineMenu%1").arg(m + 1));
        for (const QString& op : {QStringLiteral("/2"), QStringLiteral("*2")})
            menu->addAction(name + op, this, [this, m, text = name + op] { insert(m + 1, text); });
        lineLabels_[static_cast<size_t>(m)]->onRightClick = [menu](const QPoint& at) {
            menu->popup(at);
        };
    }
}

void TFCalc::closeEvent(QCloseEvent* event) {
    // The program ends only when closingEndsProgram is set and returns true. confirmEnd is asked
    // only in that case, and false ignores the close.
    const bool ends = closingEndsProgram && closingEndsProgram(this);
    if (ends && confirmEnd && !confirmEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    // The quit is queued so this close event finishes before the event loop stops.
    if (ends) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFCalc::showEvent(QShowEvent* event) {
    // Centres on the window's screen only at the first show; later shows keep the position the
    // user left it at.
    if (!centred_) {
        centred_ = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    QMainWindow::showEvent(event);
}

} // namespace qm
