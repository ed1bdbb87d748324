// The one syntax-highlighting editor of the program: the code editor's tabs, the calculator's
// expression lines, the data form's query and the generator's code box all use it. It owns its
// QScintilla widget; nothing else in the program talks to QScintilla.
//
// Lines and columns are 0-based; columns count the characters of the line's QString.
#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QMenu;

namespace qm {

class CodeScintilla;
class LanguageLexer;

class CodeEditor : public QWidget {
    Q_OBJECT
  public:
    enum class Mode {
        Code, // the built-in language, any number of lines
        Line, // one line of the language: no line break, no scroll bars
        Sql,  // an SQL query
    };
    enum class Style { Default, Comment, Number, String, Keyword };

    explicit CodeEditor(Mode mode = Mode::Code, QWidget* parent = nullptr);
    ~CodeEditor() override;

    Mode mode() const { return mode_; }

    // "Courier New" where installed, else its metric twin, at `pointSize`.
    static QFont fixedFont(int pointSize = 10);
    void setEditorFont(const QFont& font);

    // The text. lines() removes each line's trailing blanks and gives no line for an empty
    // editor; setLines replaces everything and forgets the undo history, replaceLines replaces
    // everything as one step that undo takes back.
    QStringList lines() const;
    void setLines(const QStringList& lines);
    void replaceLines(const QStringList& lines);
    QString text() const; // the lines joined by "\n"
    // lines() as UTF-8 bytes, for the rules that count bytes (find, the way to a line).
    std::vector<std::string> utf8Lines() const;
    void setText(const QString& text);
    int lineCount() const;
    bool isEmpty() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Highlighting and completion (not for the SQL mode's keywords, which are SQL's). Keywords
    // are compared with the upper case of a word.
    void setKeywords(const QStringList& keywords);
    void setCompletionItems(const QStringList& items);
    void setCompletionRows(int rows);
    // Opens the completion list at the caret (Ctrl+Space, or after "." is typed).
    void showCompletion();
    bool completionVisible() const;
    // The choice of an entry: it replaces the end of the text before the caret that begins it.
    void complete(const QString& item);
    Style styleAt(int line, int column) const;

    // The caret and the selection. The caret column may lie beyond the end of its line.
    int caretLine() const;
    int caretColumn() const;
    void setCaret(int line, int column);
    void select(int line, int column, int endLine, int endColumn);
    QString selectedText() const;
    bool hasSelection() const;
    void ensureLineVisible(int line);

    // The line the user was led to, marked until the next edit; -1 for none.
    void markLine(int line);
    int markedLine() const;
    // Gutter marks of statement errors.
    void setErrorLines(const QList<int>& lines);
    QList<int> errorLines() const;

    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    void copy();
    void cut();
    void paste();
    void selectAll();
    void insertText(const QString& text); // at the caret, over the selection

    // The widget that takes the keyboard focus.
    QWidget* focusWidget() const;
    // Ctrl+F in this editor asks for the find dialog (findRequested).
    void setFindShortcut(bool on) { findShortcut_ = on; }
    // Sees every key press first; true when it handled the key.
    std::function<bool(QKeyEvent*)> keyFilter;

  signals:
    void textChanged();
    // The caret or the selection moved (line and column as the caret reports them).
    void caretMoved(int line, int column);
    void focusReceived();
    void keyReleased(int key);
    void textDropped();
    void findRequested();

  private:
    friend class CodeScintilla;
    void configure();
    void configureMargins();
    void updateLineNumberWidth();
    void applyFont();
    void updateCaret();
    bool handleKey(QKeyEvent* event);
    void charAdded(int ch);
    void fitCompletionList();
    int position(int line, int column) const;
    void lineColumnOf(int position, int& line, int& column) const;

    Mode mode_;
    CodeScintilla* sci_ = nullptr;
    LanguageLexer* lexer_ = nullptr;
    QFont font_;
    QStringList completion_;
    int completionRows_ = 6;
    bool findShortcut_ = false;
    int lastLine_ = -1, lastColumn_ = -1;
    int numberDigits_ = 0;
};

} // namespace qm
