/*
 * Implements a QScintilla custom lexer for the program's language with five styles. Colours and
 * fonts per style come from defaultColor and defaultFont, both built on the base font that
 * setBaseFont stores. styleText restyles whole lines from scanLine's runs and carries an open
 * comment from one line to the next in Scintilla's per-line state, so restyling can begin at any
 * line.
 */
#include "ui/code_lexer.h"

#include "project/code_syntax.h"

#include <Qsci/qsciscintilla.h>

namespace qm {

LanguageLexer::LanguageLexer(QObject* parent) : QsciLexerCustom(parent) {}

// Each style gets the same family, italic for comments and bold for keywords; this must run again
// after a font change, as CodeEditor::applyFont does.
void LanguageLexer::setBaseFont(const QFont& font) {
    font_ = font;
    setDefaultFont(font);
    for (int style = Default; style <= Keyword; ++style)
        setFont(defaultFont(style), style);
}

QString LanguageLexer::description(int style) const {
    switch (style) {
    case Default:
        return QStringLiteral("Default");
    case Comment:
        return QStringLiteral("Comment");
    case Number:
        return QStringLiteral("Number");
    case String:
        return QStringLiteral("String");
    case Keyword:
        return QStringLiteral("Keyword");
    }
    return {};
}

const char* LanguageLexer::wordCharacters() const {
    // All printable ASCII characters except the blank, built once; the static string keeps the
    // returned pointer valid.
    static const std::string chars = [] {
        std::string s;
        for (char c = '!'; c <= '~'; ++c)
            s += c;
        return s;
    }();
    return chars.c_str();
}

QColor LanguageLexer::defaultColor(int style) const {
    switch (style) {
    case Comment:
        return QColor(0x00, 0x80, 0x00);
    case Number:
        return QColor(0x00, 0x00, 0xd0);
    case String:
        return QColor(0xc0, 0x00, 0x00);
    case Keyword:
        return QColor(0x00, 0x00, 0x80);
    }
    return QColor(Qt::black);
}

QFont LanguageLexer::defaultFont(int style) const {
    QFont f = font_;
    if (style == Comment) f.setItalic(true);
    if (style == Keyword) f.setBold(true);
    return f;
}

// Styles whole lines from the one that holds `start` to the one that holds `end`, each starting
// from the comment state the line before left.
void LanguageLexer::styleText(int start, int end) {
    QsciScintilla* ed = editor();
    if (!ed) return;
    const long first = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const long last = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end);
    const long lines = ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    // A nonzero state on the previous line means that line ended inside a comment.
    bool inComment =
        first > 0 && ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, first - 1) != 0;
    startStyling(
        static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first)));
    for (long line = first; line <= last && line < lines; ++line) {
        const long from = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        const long to = ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line);
        // The last line ends at the document length; otherwise the next line's start, so the line
        // end bytes are styled too and the styling stays contiguous from startStyling.
        const long next = line + 1 < lines
                              ? ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1)
                              : ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const QByteArray bytes = ed->bytes(static_cast<int>(from), static_cast<int>(to));
        const std::string text(bytes.constData(), static_cast<size_t>(to - from));
        int done = 0;
        for (const SyntaxRun& run : scanLine(text, inComment, keywords_)) {
            // Runs are taken in order along the line: a run at 4 of length 3 after done = 0 styles
            // 4 bytes Default, then 3 in the run's style, leaving done = 7.
            setStyling(run.start - done, Default);
            setStyling(run.length, static_cast<int>(run.style));
            done = run.start + run.length;
        }
        // The rest of the line and its line end; an open comment goes on into the next line.
        setStyling(static_cast<int>(next - from) - done, inComment ? Comment : Default);
        // Records for the next line whether this one ended inside a comment.
        ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, inComment ? 1 : 0);
    }
}

} // namespace qm
