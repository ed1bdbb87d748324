#include "fits/field_lists.h"

#include "fits/grades.h"
#include "fits/tables.h"
#include "text/cp1251.h"

#include <array>

namespace qm {
namespace {

// One row per grade "01", "0", "1" ... "17"; 28 marks in the order of the field letters.
using MarkRows = std::array<const char*, kGradeColumns>;

// clang-format off
//                                  a b c cd d e ef f fg g h js j k m n p r s t u v x y z za zb zc
constexpr const char* kShaftNone = u8"0 0 0 0 0 0 0 0 0 0 н н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const MarkRows kShaftMarks = {
    kShaftNone, kShaftNone, kShaftNone, kShaftNone, kShaftNone, // "01" .. "3"
    u8"0 0 0 0 0 0 0 д д р р р 0 р р р д 0 0 0 0 0 0 0 0 0 0 0", // 4
    u8"0 0 0 0 0 д д д д р р р д р р р р р р д д 0 0 0 0 0 0 0", // 5
    u8"0 0 0 0 д д д р д п п п д п р п п п п р д д 0 0 0 0 0 0", // 6
    u8"0 0 0 0 д р д п 0 д п р д р р р д д р д р д д 0 д 0 0 0", // 7
    u8"0 0 р 0 р п д р 0 0 п н 0 0 0 0 0 0 д 0 р 0 р 0 р д д д", // 8
    u8"д д д д п р 0 р 0 0 п н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 9
    u8"0 0 0 0 р 0 0 0 0 0 р н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 10
    u8"р р р 0 п 0 0 0 0 0 п н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 11
    u8"0 р 0 0 0 0 0 0 0 0 р н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 12
    kShaftNone, kShaftNone, kShaftNone, kShaftNone, kShaftNone, // 13 .. 17
};

//                                 A B C CD D E EF F FG G H Js J K M N P R S T U V X Y Z ZA ZB ZC
constexpr const char* kHoleNone = u8"0 0 0 0 0 0 0 0 0 0 н н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
const MarkRows kHoleMarks = {
    kHoleNone, kHoleNone, kHoleNone, kHoleNone, kHoleNone, kHoleNone, // "01" .. "4"
    u8"0 0 0 0 0 д д д д р р р 0 р р р д 0 0 0 0 0 0 0 0 0 0 0", // 5
    u8"0 0 0 0 д д д д д р р р д р р р р д д д 0 0 0 0 0 0 0 0", // 6
    u8"0 0 0 0 д д д р 0 р п п д п р п п р р р д 0 0 0 0 0 0 0", // 7
    u8"0 0 д 0 р р д п 0 0 п р д р р р д д 0 0 р 0 0 0 д 0 0 0", // 8
    u8"д д д д р п 0 0 0 0 п н 0 0 0 д д 0 0 0 0 0 0 0 0 0 0 0", // 9
    u8"0 0 0 0 р д 0 0 0 0 р н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 10
    u8"р р р 0 р 0 0 0 0 0 п н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 11
    u8"0 р 0 0 0 0 0 0 0 0 р н 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", // 12
    kHoleNone, kHoleNone, kHoleNone, kHoleNone, kHoleNone, // 13 .. 17
};
// clang-format on

// The marks of a row, Windows-1251, one string per field; decoded once.
using MarkTable = std::array<std::vector<std::string>, kGradeColumns>;

MarkTable decode(const MarkRows& rows) {
    MarkTable table;
    for (int g = 0; g < kGradeColumns; ++g) {
        const std::string row = ru(rows[g]);
        std::size_t from = 0;
        while (from <= row.size()) {
            std::size_t blank = row.find(' ', from);
            if (blank == std::string::npos) blank = row.size();
            table[g].push_back(row.substr(from, blank - from));
            from = blank + 1;
        }
    }
    return table;
}

const MarkTable& marks(bool shaft) {
    static const MarkTable shafts = decode(kShaftMarks);
    static const MarkTable holes = decode(kHoleMarks);
    return shaft ? shafts : holes;
}

std::vector<std::string> listOf(std::initializer_list<const char*> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

} // namespace

std::string fieldMark(bool shaft, const std::string& gradeText, int fieldColumn) {
    const std::vector<std::string>& row = marks(shaft)[gradeColumn(gradeText)];
    if (fieldColumn < 0 || fieldColumn >= static_cast<int>(row.size())) return "0";
    return row[fieldColumn];
}

const std::vector<std::string>& largeShaftFieldList() {
    static const std::vector<std::string> list = listOf(
        {"c", "cd", "d", "e", "f", "g", "h", "js", "k", "m", "n", "p", "r", "s", "t", "u", "v"});
    return list;
}

const std::vector<std::string>& largeHoleFieldList() {
    static const std::vector<std::string> list = listOf(
        {"C", "CD", "D", "E", "F", "G", "H", "Js", "K", "M", "N", "P", "R", "S", "T", "U", "V"});
    return list;
}

void listAvailableFields(CDopuski& d) {
    if (!(d.nominal > 500)) gradeColumn(d.gradeText); // a bad grade throws before the list goes
    d.fieldList.clear();
    if (d.nominal > 500) {
        d.fieldList = d.isShaft ? largeShaftFieldList() : largeHoleFieldList();
        return;
    }
    const auto& letters = d.isShaft ? kShaftFields : kHoleFields;
    for (std::size_t column = 0; column < letters.size(); ++column)
        if (fieldMark(d.isShaft, d.gradeText, static_cast<int>(column)) != "0")
            d.fieldList.push_back(letters[column]);
}

} // namespace qm
