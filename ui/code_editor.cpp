/*
 * Wraps a QScintilla widget in a plain QWidget, and the mode given at construction (Code, Line or
 * Sql) picks the lexer, wrapping, scroll bars and gutter width. The inner CodeScintilla passes
 * each key press to CodeEditor::handleKey first and re-emits releases, focus and drops as the
 * owner's signals; for Line mode it also turns pasted line breaks into blanks. The public methods
 * speak in 0-based lines and character columns, which position() turns into Scintilla's UTF-8 byte
 * offsets and lineColumnOf() turns back. Two markers share the widget: the error circle in the
 * symbol margin and the jump background, which any text change removes.
 */
#include "ui/code_editor.h"

#include "project/code_syntax.h"
#include "project/code_tabs.h"
#include "ui/code_lexer.h"
#include "ui/qtext.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qm {

namespace {

using Sci = QsciScintillaBase;

// These are Scintilla margin and marker slot numbers; the mask 1 << kErrorMarker set in
// configureMargins lets only the error circle show in the symbol margin, so the jump marker
// appears only as a line background.
constexpr int kNumberMargin = 0;
constexpr int kMarkMargin = 1;
constexpr int kErrorMarker = 1; // gutter mark of a statement error
constexpr int kJumpMarker = 2;  // background of the line a jump led to
// The id handed to showUserList; the userListActivated handler completes only for this id.
constexpr int kCompletionList = 1;

// Upper-cases each word and converts it to a UTF-8 std::string, matching the lexer's rule that a
// keyword is compared with the upper case of a word.
std::vector<std::string> upperAscii(const QStringList& words) {
    std::vector<std::string> out;
    for (const QString& w : words)
        out.push_back(w.toUpper().toStdString());
    return out;
}

} // namespace

// The QScintilla widget with the keys, menus and pastes the program wants.
class CodeScintilla : public QsciScintilla {
  public:
    // Parented to the owner, so Qt deletes it together with the CodeEditor, and the owner_
    // reference stays valid for as long as this widget exists.
    explicit CodeScintilla(CodeEditor& owner) : QsciScintilla(&owner), owner_(owner) {}

  protected:
    // A true result from the owner swallows the key, so Scintilla neither inserts it nor acts on
    // it.
    void keyPressEvent(QKeyEvent* e) override {
        if (owner_.handleKey(e)) return;
        QsciScintilla::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QsciScintilla::keyReleaseEvent(e);
        emit owner_.keyReleased(e->key());
    }
    void focusInEvent(QFocusEvent* e) override {
        QsciScintilla::focusInEvent(e);
        emit owner_.focusReceived();
    }
    void dropEvent(QDropEvent* e) override {
        QsciScintilla::dropEvent(e);
        emit owner_.textDropped();
    }
    // Replaces Scintilla's own menu: copy needs a selection, cut needs a selection in a writable
    // editor, paste only a writable editor; exec blocks until the menu closes.
    void contextMenuEvent(QContextMenuEvent* e) override {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("PopupMenu1"));
        QAction* copyItem = menu.addAction(QStringLiteral("Копировать"), [this] { copy(); });
        QAction* pasteItem = menu.addAction(QStringLiteral("Вставить"), [this] { paste(); });
        QAction* cutItem = menu.addAction(QStringLiteral("Вырезать"), [this] { cut(); });
        copyItem->setEnabled(hasSelectedText());
        cutItem->setEnabled(hasSelectedText() && !isReadOnly());
        pasteItem->setEnabled(!isReadOnly());
        menu.exec(e->globalPos());
    }
    // A one-line editor takes pasted and dropped line breaks as blanks.
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override {
        QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
        if (owner_.mode() == CodeEditor::Mode::Line) {
            // The two-byte CRLF is replaced before the single characters, so a Windows break
            // becomes one blank rather than two, e.g. "a\r\nb" gives "a b".
            text.replace("\r\n", " ");
            text.replace('\r', ' ');
            text.replace('\n', ' ');
            // A rectangular paste would spread over several lines, which a one-line editor cannot
            // hold.
            rectangular = false;
        }
        return text;
    }

  private:
    CodeEditor& owner_;
};

// font_ must be set before configure(), because configure ends in applyFont(); the focus proxy
// sends focus given to the CodeEditor on to the Scintilla widget.
CodeEditor::CodeEditor(Mode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    sci_ = new CodeScintilla(*this);
    sci_->setObjectName(QStringLiteral("Scintilla"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sci_);
    setFocusProxy(sci_);
    font_ = fixedFont();
    configure();
    connect(sci_, &QsciScintilla::textChanged, this, [this] {
        // Any edit removes the jump mark, which is what keeps markedLine to the line the user was
        // led to; the markedLine() test skips the delete when nothing is marked.
        if (markedLine() >= 0) sci_->markerDeleteAll(kJumpMarker);
        emit textChanged();
    });
    connect(sci_, &QsciScintilla::linesChanged, this, &CodeEditor::updateLineNumberWidth);
    // SCN_UPDATEUI fires for caret and selection moves as well as redraws; updateCaret drops the
    // calls where nothing moved.
    connect(sci_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { updateCaret(); });
    connect(sci_, &QsciScintillaBase::SCN_CHARADDED, this, &CodeEditor::charAdded);
    connect(sci_, &QsciScintilla::userListActivated, this, [this](int id, const QString& item) {
        if (id == kCompletionList) complete(item);
    });
}

CodeEditor::~CodeEditor() = default;

QFont CodeEditor::fixedFont(int pointSize) {
    // The style hint and fixed pitch let Qt substitute another monospaced face if the chosen
    // family cannot be loaded.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                               ? QStringLiteral("Courier New")
                               : QStringLiteral("Liberation Mono");
    QFont f(family, pointSize);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

void CodeEditor::configure() {
    // UTF-8 storage is what the byte arithmetic in position, lineColumnOf and complete relies on.
    sci_->setUtf8(true);
    sci_->setEolMode(QsciScintilla::EolUnix);
    sci_->setIndentationsUseTabs(false);
    sci_->setTabWidth(6);
    sci_->setAutoIndent(mode_ != Mode::Line);
    // SQL mode leaves lexer_ null, and setKeywords and applyFont test that null to tell SQL mode
    // apart from the other two.
    if (mode_ == Mode::Sql) {
        auto* sql = new QsciLexerSQL(sci_);
        sci_->setLexer(sql);
    } else {
        lexer_ = new LanguageLexer(sci_);
        lexer_->setKeywords(codeKeywords());
        sci_->setLexer(lexer_);
        completion_ = toQ(StringList(codeCompletionItems().begin(), codeCompletionItems().end()));
    }
    // The caret may stand beyond the end of a line, as typing there pads it with blanks.
    sci_->SendScintilla(Sci::SCI_SETVIRTUALSPACEOPTIONS, Sci::SCVS_USERACCESSIBLE);
    // Keeps completion entries in the order given instead of expecting a sorted list;
    // showCompletion sets this again before each list.
    sci_->SendScintilla(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    if (mode_ == Mode::Line) {
        sci_->setWrapMode(QsciScintilla::WrapNone);
        // Hides Scintilla's own horizontal scroll bar as well as the Qt scroll bar policies below.
        sci_->SendScintilla(Sci::SCI_SETHSCROLLBAR, 0L);
        sci_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sci_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        sci_->setWrapMode(QsciScintilla::WrapWord);
    }
    configureMargins();
    applyFont();
}

void CodeEditor::configureMargins() {
    // Margin 0 shows line numbers with an empty marker mask, so no marker is drawn over the
    // numbers; the symbol margin is 12 pixels wide, or 0 in Line mode.
    sci_->setMarginType(kNumberMargin, QsciScintilla::NumberMargin);
    sci_->setMarginLineNumbers(kNumberMargin, true);
    sci_->setMarginType(kMarkMargin, QsciScintilla::SymbolMargin);
    sci_->setMarginWidth(kMarkMargin, mode_ == Mode::Line ? 0 : 12);
    sci_->setMarginMarkerMask(kMarkMargin, 1 << kErrorMarker);
    sci_->setMarginMarkerMask(kNumberMargin, 0);
    sci_->markerDefine(QsciScintilla::Circle, kErrorMarker);
    sci_->setMarkerBackgroundColor(QColor(0xd0, 0x20, 0x20), kErrorMarker);
    sci_->setMarkerForegroundColor(QColor(0x80, 0x00, 0x00), kErrorMarker);
    // A Background marker colours the whole line instead of drawing a symbol.
    sci_->markerDefine(QsciScintilla::Background, kJumpMarker);
    sci_->setMarkerBackgroundColor(QColor(0xff, 0xe0, 0xa0), kJumpMarker);
}

void CodeEditor::setEditorFont(const QFont& font) {
    font_ = font;
    applyFont();
}

void CodeEditor::applyFont() {
    // For the custom lexer the base font drives every style; only the SQL lexer gets its default
    // and style fonts set directly.
    if (lexer_) lexer_->setBaseFont(font_);
    if (sci_->lexer() && !lexer_) {
        sci_->lexer()->setDefaultFont(font_);
        sci_->lexer()->setFont(font_);
    }
    sci_->setFont(font_);
    sci_->setMarginsFont(font_);
    // Zero forces updateLineNumberWidth to measure the gutter again with the new font even when
    // the digit count is unchanged.
    numberDigits_ = 0;
    updateLineNumberWidth();
    if (mode_ == Mode::Line) {
        // One text row plus the frame on both sides and 6 pixels, e.g. a 16-pixel font and a
        // 1-pixel frame give 16 + 2 + 6 = 24.
        const int height = QFontMetrics(font_).height() + 2 * sci_->frameWidth() + 6;
        sci_->setFixedHeight(height);
        setFixedHeight(height);
    }
}

// The line-number gutter shows three digits at least and grows with the text.
void CodeEditor::updateLineNumberWidth() {
    // E.g. 42 lines give 3 digits (the minimum) and 1234 give 4; the width is measured on digits +
    // 1 nines, "9999" for 3 digits, to leave a spare character.
    const int digits = std::max(3, static_cast<int>(QString::number(sci_->lines()).size()));
    if (digits == numberDigits_) return;
    numberDigits_ = digits;
    sci_->setMarginWidth(kNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

QStringList CodeEditor::lines() const {
    // An empty document gives no lines rather than one empty line; a text ending in a newline
    // gives a final empty line, e.g. "ab  \ncd\n" gives "ab", "cd", "".
    if (sci_->length() == 0) return {};
    QString all = sci_->text();
    all.remove(QLatin1Char('\r'));
    QStringList out = all.split(QLatin1Char('\n'));
    for (QString& line : out) {
        qsizetype end = line.size();
        while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
            --end;
        line.truncate(end);
    }
    return out;
}

void CodeEditor::setLines(const QStringList& lines) {
    // Goes through setText, so Line mode flattening applies and the undo history is cleared.
    setText(lines.join(QLatin1Char('\n')));
}

void CodeEditor::replaceLines(const QStringList& lines) {
    sci_->beginUndoAction();
    // Replacing a full selection instead of calling setText keeps the undo history, and the
    // begin/end pair makes the replacement one undo step.
    sci_->selectAll(true);
    sci_->replaceSelectedText(lines.join(QLatin1Char('\n')));
    sci_->endUndoAction();
    sci_->setCursorPosition(0, 0);
}

std::vector<std::string> CodeEditor::utf8Lines() const {
    std::vector<std::string> out;
    // toStdString yields UTF-8, so these strings count bytes rather than the columns lines()
    // counts.
    for (const QString& line : lines())
        out.push_back(line.toStdString());
    return out;
}

QString CodeEditor::text() const {
    // Built from lines(), so carriage returns and trailing blanks are gone and the result can
    // differ from Scintilla's raw text.
    return lines().join(QLatin1Char('\n'));
}

void CodeEditor::setText(const QString& text) {
    QString t = text;
    // Only line feeds become blanks in Line mode.
    if (mode_ == Mode::Line) t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    sci_->markerDeleteAll(kJumpMarker);
    sci_->setText(t);
    // Emptying the undo buffer keeps an undo from taking the loaded text away again.
    sci_->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    sci_->setCursorPosition(0, 0);
    updateCaret();
}

int CodeEditor::lineCount() const {
    // Scintilla reports one line for an empty document; returning 0 keeps this in step with
    // lines().
    return sci_->length() == 0 ? 0 : sci_->lines();
}

bool CodeEditor::isEmpty() const {
    return sci_->length() == 0;
}

void CodeEditor::setReadOnly(bool readOnly) {
    sci_->setReadOnly(readOnly);
}

bool CodeEditor::isReadOnly() const {
    return sci_->isReadOnly();
}

void CodeEditor::setKeywords(const QStringList& keywords) {
    // No effect in SQL mode; recolor restyles the whole document with the new keywords.
    if (!lexer_) return;
    lexer_->setKeywords(upperAscii(keywords));
    sci_->recolor();
}

void CodeEditor::setCompletionItems(const QStringList& items) {
    completion_ = items;
}

void CodeEditor::setCompletionRows(int rows) {
    // Used both as Scintilla's maximum list height and by fitCompletionList to size the list.
    completionRows_ = rows;
}

void CodeEditor::showCompletion() {
    // Nothing opens without items or in a read-only editor.
    if (completion_.isEmpty() || sci_->isReadOnly()) return;
    sci_->SendScintilla(Sci::SCI_AUTOCSETORDER, Sci::SC_ORDER_CUSTOM);
    sci_->SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, completionRows_);
    sci_->showUserList(kCompletionList, completion_);
    fitCompletionList();
}

// Scintilla gives the list's rows its own line height, which can be less than the list font
// needs and cut off the descenders of the last row; the rows get the font's height and the list
// the room they take.
void CodeEditor::fitCompletionList() {
    // QScintilla's list is a top-level QListWidget; it is found by its class name among the
    // visible top-level widgets rather than through the editor.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* list = qobject_cast<QListWidget*>(w);
        if (!list || !list->isVisible() || list->count() == 0 ||
            qstrcmp(w->metaObject()->className(), "QsciSciListBox") != 0)
            continue;
        const int rowHeight = std::max(list->sizeHintForRow(0), list->fontMetrics().height() + 2);
        const int textWidth = list->sizeHintForColumn(0);
        for (int r = 0; r < list->count(); ++r)
            list->item(r)->setSizeHint(QSize(textWidth, rowHeight));
        // E.g. 10 entries with 6 rows allowed and 18-pixel rows in a 1-pixel frame give a height
        // of 6 * 18 + 2 = 110, plus room for a scroll bar in the width; the width never shrinks.
        const int rows = std::min(completionRows_, static_cast<int>(list->count()));
        const int frame = 2 * list->frameWidth();
        const int scroll = list->count() > rows ? list->verticalScrollBar()->sizeHint().width() : 0;
        list->resize(std::max(list->width(), textWidth + scroll + frame + 4),
                     rows * rowHeight + frame);
    }
}

bool CodeEditor::completionVisible() const {
    return sci_->isListActive();
}

void CodeEditor::complete(const QString& item) {
    // Reads the bytes from the start of the caret's line to the caret; completionOverlap gives how
    // many trailing bytes already begin the item, and those are selected and overwritten so the
    // typed prefix is not doubled.
    const long pos = sci_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long start = sci_->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                           sci_->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos));
    const QByteArray before = sci_->bytes(static_cast<int>(start), static_cast<int>(pos));
    const size_t overlap = completionOverlap(
        std::string(before.constData(), static_cast<size_t>(pos - start)), item.toStdString());
    sci_->SendScintilla(Sci::SCI_SETSEL, pos - static_cast<long>(overlap), pos);
    sci_->replaceSelectedText(item);
}

CodeEditor::Style CodeEditor::styleAt(int line, int column) const {
    // Styling the whole document first makes the style read below current even for text not yet
    // drawn.
    sci_->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const long style = sci_->SendScintilla(Sci::SCI_GETSTYLEAT, position(line, column));
    if (mode_ == Mode::Sql || style < 0 || style > LanguageLexer::Keyword) return Style::Default;
    // The lexer's style number is cast straight to Style, so the two orders Default, Comment,
    // Number, String, Keyword must agree.
    return static_cast<Style>(style);
}

int CodeEditor::position(int line, int column) const {
    const long start = sci_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // A line past the end gives -1 from Scintilla, which becomes the document length.
    if (start < 0) return static_cast<int>(sci_->SendScintilla(Sci::SCI_GETLENGTH));
    QString text = sci_->text(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    // Columns count QString characters, converted to UTF-8 bytes; e.g. column 2 of "пример" is
    // "пр", 4 bytes past the line start. A column past the end of the line stops at the line end.
    return static_cast<int>(start) + static_cast<int>(text.left(column).toUtf8().size());
}

void CodeEditor::lineColumnOf(int pos, int& line, int& column) const {
    line = static_cast<int>(sci_->SendScintilla(Sci::SCI_LINEFROMPOSITION, pos));
    const long start = sci_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // bytes() hands out a terminating zero beyond the range.
    const QByteArray bytes = sci_->bytes(static_cast<int>(start), pos).left(pos - start);
    // The inverse of position: the 4 bytes of "пр" decode to column 2.
    column = static_cast<int>(QString::fromUtf8(bytes).size());
}

int CodeEditor::caretLine() const {
    int line = 0, column = 0;
    lineColumnOf(static_cast<int>(sci_->SendScintilla(Sci::SCI_GETCURRENTPOS)), line, column);
    return line;
}

int CodeEditor::caretColumn() const {
    int line = 0, column = 0;
    lineColumnOf(static_cast<int>(sci_->SendScintilla(Sci::SCI_GETCURRENTPOS)), line, column);
    const long main = sci_->SendScintilla(Sci::SCI_GETMAINSELECTION);
    // Adds the caret's virtual space, so a caret 3 blanks beyond the end of "ab" reports column 5.
    return column +
           static_cast<int>(sci_->SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main));
}

void CodeEditor::setCaret(int line, int column) {
    // position() stops at the line end, so a column beyond it lands there without virtual space.
    const int pos = position(line, column);
    sci_->SendScintilla(Sci::SCI_GOTOPOS, pos);
}

void CodeEditor::select(int line, int column, int endLine, int endColumn) {
    sci_->SendScintilla(Sci::SCI_SETSEL, position(line, column), position(endLine, endColumn));
}

QString CodeEditor::selectedText() const {
    return sci_->selectedText();
}

bool CodeEditor::hasSelection() const {
    return sci_->hasSelectedText();
}

void CodeEditor::ensureLineVisible(int line) {
    sci_->ensureLineVisible(line);
}

void CodeEditor::markLine(int line) {
    sci_->markerDeleteAll(kJumpMarker);
    // Only one line carries the jump mark; an out-of-range line, such as -1, just clears it.
    if (line >= 0 && line < sci_->lines()) sci_->markerAdd(line, kJumpMarker);
}

int CodeEditor::markedLine() const {
    const long line = sci_->SendScintilla(Sci::SCI_MARKERNEXT, 0L, 1L << kJumpMarker);
    return static_cast<int>(line);
}

void CodeEditor::setErrorLines(const QList<int>& lines) {
    sci_->markerDeleteAll(kErrorMarker);
    // Replaces all error marks; lines outside the document are skipped and an empty list clears
    // them.
    for (int line : lines)
        if (line >= 0 && line < sci_->lines()) sci_->markerAdd(line, kErrorMarker);
}

QList<int> CodeEditor::errorLines() const {
    QList<int> out;
    long line = -1;
    // Each search starts one line past the last hit until Scintilla returns -1, so the lines come
    // out in ascending order.
    while ((line = sci_->SendScintilla(Sci::SCI_MARKERNEXT, line + 1, 1L << kErrorMarker)) >= 0)
        out << static_cast<int>(line);
    return out;
}

void CodeEditor::undo() {
    sci_->undo();
}

void CodeEditor::redo() {
    sci_->redo();
}

bool CodeEditor::canUndo() const {
    return sci_->isUndoAvailable();
}

bool CodeEditor::canRedo() const {
    return sci_->isRedoAvailable();
}

void CodeEditor::copy() {
    sci_->copy();
}

void CodeEditor::cut() {
    sci_->cut();
}

void CodeEditor::paste() {
    sci_->paste();
}

void CodeEditor::selectAll() {
    sci_->selectAll(true);
}

void CodeEditor::insertText(const QString& text) {
    sci_->replaceSelectedText(text);
}

QWidget* CodeEditor::focusWidget() const {
    return sci_;
}

void CodeEditor::updateCaret() {
    const int line = caretLine(), column = caretColumn();
    // lastLine_ starts at -1, so the first call always emits.
    if (line == lastLine_ && column == lastColumn_) return;
    lastLine_ = line;
    lastColumn_ = column;
    emit caretMoved(line, column);
}

// Keys of every editor: the owner's filter first; Ctrl+Space the completion, Ctrl+F the find
// dialog where wanted; Shift+Enter and F1 do nothing, nor does Enter in a one-line editor.
bool CodeEditor::handleKey(QKeyEvent* e) {
    // The owner's filter runs first; Ctrl+Space without completion items falls through to
    // Scintilla.
    if (keyFilter && keyFilter(e)) return true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The keypad modifier is dropped so keypad keys compare like the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Space && mods == Qt::ControlModifier && !completion_.isEmpty()) {
        showCompletion();
        return true;
    }
    // While the list is open every remaining key goes to Scintilla.
    if (sci_->isListActive()) return false; // Enter chooses from the list
    if (findShortcut_ && e->key() == Qt::Key_F && mods == Qt::ControlModifier) {
        emit findRequested();
        return true;
    }
    if (e->key() == Qt::Key_F1) return true;
    // Shift+Enter is swallowed in every mode, a plain Enter only in Line mode.
    if (enter && (mode_ == Mode::Line || (mods & Qt::ShiftModifier))) return true;
    return false;
}

void CodeEditor::charAdded(int ch) {
    // showCompletion also checks for a read-only editor before opening the list.
    if (ch == '.' && !completion_.isEmpty()) showCompletion();
}

} // namespace qm
