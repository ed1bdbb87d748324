// Highlighting of the built-in language for the editor: the scan of project/code_syntax.h,
// line by line, with the open "/* */" comment carried in each line's state.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <string>
#include <vector>

namespace qm {

class LanguageLexer : public QsciLexerCustom {
    Q_OBJECT
  public:
    // Style numbers, in the order of SyntaxStyle.
    enum { Default = 0, Comment = 1, Number = 2, String = 3, Keyword = 4 };

    explicit LanguageLexer(QObject* parent = nullptr);

    // Compared with the upper case of each word.
    void setKeywords(std::vector<std::string> keywords) { keywords_ = std::move(keywords); }
    void setBaseFont(const QFont& font);

    const char* language() const override { return "Quillmark"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;
    // Every character from "!" up belongs to a word (double click, word moves).
    const char* wordCharacters() const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;

  private:
    std::vector<std::string> keywords_;
    QFont font_;
};

} // namespace qm
