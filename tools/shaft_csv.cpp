/*
 * Saves and loads the steps table as UTF-8 CSV: a header of the column names from L on, then one
 * record per table row. Cells are converted from Windows-1251 on writing and back on reading.
 * CsvReader splits the text into records, handles quoted fields with doubled quotes and line
 * breaks inside them, and counts physical lines for the messages. Loading skips a UTF-8 byte order
 * mark, refuses text that is not UTF-8, and checks the header against the table's names, failing
 * with a FileError that names the line. saveShaftFile and loadShaftFile put the path in front of
 * any message.
 */
#include "tools/shaft_csv.h"

#include "text/cp1251.h"
#include "text/lines.h"

#include <vector>

namespace qm::tools {

namespace {

constexpr int firstColumn = colL;
constexpr int cellCount = shaftColumnCount - firstColumn;

// Only spaces are trimmed; an all-space text gives an empty one.
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string csvField(const std::string& utf8) {
    // A field is quoted only when it holds a comma, quote or line break, and its quotes are
    // doubled: a"b,c becomes "a""b,c".
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

void appendRecord(std::string& out, const ShaftTable::Row& cells) {
    for (int c = firstColumn; c < shaftColumnCount; ++c) {
        if (c > firstColumn) out += ',';
        out += csvField(cp1251ToUtf8(cells[static_cast<size_t>(c)]));
    }
    out += "\r\n";
}

// Splits CSV text into records of fields; line numbers count physical lines from 1.
class CsvReader {
  public:
    explicit CsvReader(const std::string& text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    int line() const { return line_; }
    std::vector<std::string> record();

  private:
    std::string quoted();
    void lineEnd();
    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Called with pos_ on the opening quote; returns with pos_ just past the closing one. A CR
// followed by LF is not counted, so CRLF inside a field counts as one line. An unclosed quote
// names the line where the field began.
std::string CsvReader::quoted() {
    const int start = line_;
    std::string field;
    for (++pos_; pos_ < text_.size(); ++pos_) {
        char c = text_[pos_];
        if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                field += '"';
                ++pos_;
                continue;
            }
            ++pos_;
            return field;
        }
        if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')))
            ++line_;
        field += c;
    }
    throw FileError(ru(u8"строка ") + std::to_string(start) + ru(u8": кавычка не закрыта"));
}

void CsvReader::lineEnd() {
    // Accepts CRLF, LF or a lone CR, and counts a line even at the end of the text.
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
}

std::vector<std::string> CsvReader::record() {
    // Starts with one empty field, so an empty line reads as one empty field. A quote opens a
    // quoted field only at the field's start; anywhere else it is kept as text, and text after a
    // closing quote joins the same field.
    std::vector<std::string> fields(1);
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        if (c == '\r' || c == '\n') break;
        if (c == ',') {
            fields.emplace_back();
            ++pos_;
        } else if (c == '"' && fields.back().empty()) {
            fields.back() = quoted();
        } else {
            fields.back() += c;
            ++pos_;
        }
    }
    lineEnd();
    return fields;
}

std::string lineError(int line, const char* why) {
    return ru(u8"строка ") + std::to_string(line) + ": " + ru(why);
}

void checkHeader(const std::vector<std::string>& names, int line) {
    // The field count must match exactly, and names are compared with spaces trimmed on both
    // sides.
    bool ok = names.size() == static_cast<size_t>(cellCount);
    for (int c = 0; ok && c < cellCount; ++c)
        ok = trimmed(names[static_cast<size_t>(c)]) ==
             trimmed(ShaftTable::headers()[static_cast<size_t>(c + firstColumn)]);
    if (!ok) throw FileError(lineError(line, u8"это не заголовок таблицы вала"));
}

} // namespace

std::string shaftCsv(const ShaftTable& table) {
    std::string out;
    ShaftTable::Row names;
    for (int c = firstColumn; c < shaftColumnCount; ++c)
        names[static_cast<size_t>(c)] = trimmed(ShaftTable::headers()[static_cast<size_t>(c)]);
    appendRecord(out, names);
    for (const ShaftTable::Row& row : table.rows())
        appendRecord(out, row);
    return out;
}

ShaftTable parseShaftCsv(const std::string& bytes) {
    // A file shorter than three bytes simply compares unequal and is kept whole.
    std::string text = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    if (!isValidUtf8(text)) throw FileError(ru(u8"файл не в кодировке UTF-8"));
    CsvReader in(text);
    if (in.atEnd()) throw FileError(ru(u8"файл пуст"));
    int line = in.line();
    std::vector<std::string> header = in.record();
    try {
        for (auto& name : header)
            name = utf8ToCp1251(name);
    } catch (const EncodingError&) {
        // A header that does not convert is cleared, so it fails below as not being a header
        // rather than as an encoding error.
        header.clear();
    }
    checkHeader(header, line);
    std::vector<ShaftTable::Row> rows;
    while (!in.atEnd()) {
        line = in.line();
        std::vector<std::string> fields = in.record();
        // Fewer fields than columns are allowed and leave the rest empty; an empty line gives a
        // row of empty cells.
        if (fields.size() > static_cast<size_t>(cellCount))
            throw FileError(lineError(line, u8"ячеек больше, чем столбцов"));
        ShaftTable::Row row;
        try {
            for (size_t c = 0; c < fields.size(); ++c)
                row[c + firstColumn] = utf8ToCp1251(fields[c]);
        } catch (const EncodingError& e) {
            // lineError with an empty reason yields "строка N: ", and the conversion message
            // follows it.
            throw FileError(lineError(line, "") + e.what());
        }
        rows.push_back(std::move(row));
    }
    return ShaftTable(std::move(rows));
}

namespace {

// The path as the core's text shows it (paths are UTF-8).
std::string shownPath(const std::string& path) {
    try {
        return utf8ToCp1251(path);
    } catch (const EncodingError&) {
        // A path that does not convert is shown as its UTF-8 bytes.
        return path;
    }
}

// The file helpers name the path as given; the message names it in the core's text.
[[noreturn]] void rethrowNamed(const FileError& e, const std::string& path) {
    std::string what = e.what();
    // A message that already starts with "path: " loses that prefix, so the path is not named
    // twice.
    if (what.compare(0, path.size() + 2, path + ": ") == 0) what.erase(0, path.size() + 2);
    throw FileError(shownPath(path) + ": " + what);
}

} // namespace

void saveShaftFile(const ShaftTable& table, const std::string& path) {
    try {
        writeFileAtomically(path, shaftCsv(table));
    } catch (const FileError& e) {
        rethrowNamed(e, path);
    }
}

ShaftTable loadShaftFile(const std::string& path) {
    try {
        return parseShaftCsv(readFileBytes(path));
    } catch (const FileError& e) {
        rethrowNamed(e, path);
    }
}

} // namespace qm::tools
