/*
 * Tests the import of Access files through ProjectDatabase: a Jet 4 and a Jet 3 fixture are opened
 * and queried with SQL, checking table names, declared and stored column types, text encoding,
 * NULLs, read-only behaviour and error messages. Several tests work on a copy of a fixture in a
 * temporary folder whose bytes are patched first, through setJet3CodePage, clearNullBits and the
 * fixture's patched helper. The last tests cover a second import after the file changed and files
 * that are missing or not Access databases.
 */
#include "db/database_error.h"
#include "db/mdb_import.h"
#include "db/project_database.h"
#include "db/result_field.h"
#include "test_support.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

// Fixture names for test::fixturePath: the Jet 4 file holds one table, "Table", with eight rows;
// the Jet 3 file holds Table1 to Table4.
const char kJet4[] = "testUnicodeCompV2003.mdb";
const char kJet3[] = "testV1997.mdb";

// Jet 3 keeps its code page at 0x3C of the header, under a fixed RC4 stream: XOR-ing the stored
// bytes with old ^ new code page changes it.
void setJet3CodePage(std::string& bytes, unsigned from, unsigned to) {
    // The code page is stored low byte first at 0x3C and high byte at 0x3D; because XOR cancels,
    // the key stream never has to be known, but `from` must be what the file holds now.
    bytes[0x3C] = char(bytes[0x3C] ^ ((from ^ to) & 0xFF));
    bytes[0x3D] = char(bytes[0x3D] ^ ((from ^ to) >> 8));
}

// Clears null-mask bits of the Jet 3 row that holds `marker`: its columns become NULL.
void clearNullBits(std::string& bytes, const std::string& marker, unsigned char bits) {
    // Only the first occurrence of the marker is used, and its page is the 2048-byte block that
    // contains it.
    const size_t pos = bytes.find(marker), page = pos / 2048 * 2048;
    const auto u16 = [&](size_t at) {
        return unsigned(static_cast<unsigned char>(bytes[page + at])) |
               unsigned(static_cast<unsigned char>(bytes[page + at + 1])) << 8;
    };
    // Reads the row count as a little-endian value at offset 8 of the page; the start of row r is
    // read at offset 10 + 2r.
    const unsigned rows = u16(8);
    for (unsigned r = 0; r < rows; ++r) {
        // Each row ends where the previous row starts and row 0 ends at the page end; masking with
        // 0x1FFF keeps only the low 13 bits of each entry.
        unsigned start = u16(10 + 2 * r) & 0x1FFF, end = r == 0 ? 2048 : u16(8 + 2 * r) & 0x1FFF;
        if (pos - page >= start && pos - page < end) {
            // Clears `bits` in the byte two before the row end; as the call in NullsStayNull
            // shows, bit 0x01 is column A and 0x20 column F.
            bytes[page + end - 2] = char(bytes[page + end - 2] & ~bits); // 9 columns: 2 bytes
            return;
        }
    }
    // Reached when no row's range holds the marker, which ends the test with an exception.
    throw std::logic_error("marker row not found");
}

class AccessImportTest : public ::testing::Test {
  protected:
    // A changed copy of a fixture in the test folder; returns its path.
    std::string patched(const char* fixture, const std::string& name, void (*patch)(std::string&)) {
        // The fixture is read and patched in memory and written under `name` in dir, so the
        // fixture file itself is never changed.
        std::string bytes = test::readBytes(test::fixturePath(fixture));
        patch(bytes);
        test::writeBytes(dir.file(name), bytes);
        return dir.file(name);
    }
    // Reads column n of the current result row through readResultField; text gives that field's
    // text form.
    ResultField field(int n) { return readResultField(db.result(), n); }
    std::string text(int n) { return field(n).text; }

    // dir is declared before db, so db is destroyed first and dir, with its files, after it.
    test::TempDir dir;
    ProjectDatabase db;
};

TEST_F(AccessImportTest, Jet4TextComesOutAsWritten) {
    db.connectDatabase(test::fixturePath(kJet4));
    EXPECT_TRUE(db.isReadOnly());
    EXPECT_EQ(db.tableNames(), std::vector<std::string>{"Table"});
    // typeof shows how the import stored each column: ID as integer and Unicode as text.
    db.runQuery("SELECT count(*), typeof(ID), typeof(Unicode) FROM \"Table\"");
    EXPECT_EQ(field(0).number, 8);
    EXPECT_EQ(text(1), "integer");
    EXPECT_EQ(text(2), "text");
    // Text columns compare without case, Cyrillic included, as Access does.
    db.runQuery(ru(u8"SELECT Unicode FROM [Table] WHERE Unicode = 'мИР'"));
    EXPECT_EQ(text(0), ru(u8"Мир"));
    db.runQuery("SELECT Unicode FROM [Table] WHERE Unicode LIKE '%ASCII%'");
    EXPECT_EQ(text(0), "only ascii chars");
    // The 255 characters U+0001..U+00FF, none lost.
    db.runQuery("SELECT unicode(substr(Unicode, 1, 1)), unicode(substr(Unicode, 255, 1)), "
                "unicode(substr(Unicode, 228, 1)) FROM [Table] WHERE length(Unicode) = 255");
    // unicode() returns the code point, so the first, last and 228th characters show that no
    // character was dropped or shifted.
    EXPECT_EQ(field(0).number, 1);
    EXPECT_EQ(field(1).number, 255);
    EXPECT_EQ(field(2).number, 228);
}

TEST_F(AccessImportTest, Jet4TextWithoutWindows1251FormIsAnErrorForScripts) {
    db.connectDatabase(test::fixturePath(kJet4));
    // The first characters of the Greek, the Japanese and the Finnish value.
    for (int first : {0x3F0, 0x6F22, 0xE4}) {
        SCOPED_TRACE(first);
        db.runQuery("SELECT Unicode FROM [Table] WHERE unicode(Unicode) = " +
                    std::to_string(first));
        ASSERT_TRUE(db.result().hasCurrentRow());
        // The row is found by code point, yet reading the field must throw because its text has no
        // Windows-1251 form.
        EXPECT_THROW(field(0), DatabaseError);
    }
}

TEST_F(AccessImportTest, Jet3ColumnsAreTyped) {
    db.connectDatabase(test::fixturePath(kJet3));
    // The extra parentheses keep the commas of the braced list from splitting the macro arguments.
    EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"Table1", "Table2", "Table3", "Table4"}));
    // ORDER BY E DESC puts the row with E = 333333333 first; setCurrentRow(1) below moves to the
    // other row.
    db.runQuery("SELECT A, B, C, D, E, F, G, H, I, typeof(C), typeof(F), typeof(G), typeof(H), "
                "typeof(I) FROM Table1 ORDER BY E DESC");
    ASSERT_EQ(db.result().rows.size(), 2u);
    const auto& columns = db.result().columns;
    EXPECT_EQ(columns[0].declaredType, "TEXT");
    EXPECT_EQ(columns[2].declaredType, "INTEGER");
    EXPECT_EQ(columns[5].declaredType, "REAL");
    EXPECT_EQ(columns[6].declaredType, "DATETIME");
    EXPECT_EQ(columns[8].declaredType, "BOOLEAN");
    EXPECT_EQ(text(0), "abcdefg");
    EXPECT_EQ(text(1), "hijklmnop");
    EXPECT_EQ(field(2).number, 2);
    EXPECT_EQ(field(3).number, 222);
    EXPECT_EQ(field(4).number, 333333333);
    EXPECT_EQ(field(5).number, 444.555);
    EXPECT_EQ(text(6), "1974-09-21 00:00:00");
    EXPECT_EQ(field(7).number, 3.5);
    EXPECT_EQ(field(8).number, 1);
    // The typeof columns for C, F, G, H and I: G, declared DATETIME, is stored as text and I,
    // declared BOOLEAN, as integer.
    EXPECT_EQ(text(9) + text(10) + text(11) + text(12) + text(13), "integerrealtextrealinteger");
    db.setCurrentRow(1);
    EXPECT_EQ(text(6), "1981-12-12 00:00:00");
    EXPECT_EQ(field(8).number, 0);
    EXPECT_EQ(field(7).number, 0);

    db.runQuery("SELECT * FROM Table2");
    // Table2 has no rows, yet all 89 of its columns are imported.
    EXPECT_EQ(db.result().columns.size(), 89u);
    EXPECT_TRUE(db.result().rows.empty());
    db.runQuery("SELECT name, data FROM Table4");
    EXPECT_EQ(db.result().columns.size(), 2u);
}

TEST_F(AccessImportTest, NullsStayNull) {
    const std::string path = patched(kJet3, "nulls.mdb", [](std::string& b) {
        clearNullBits(b, "abcdefg", 0x01 | 0x20); // A and F of the second row
    });
    db.connectDatabase(path);
    // E = 333333333 selects the row whose A and F were cleared, while B still holds its text.
    db.runQuery("SELECT A IS NULL, F IS NULL, B, A FROM Table1 WHERE E = 333333333");
    EXPECT_EQ(field(0).number, 1);
    EXPECT_EQ(field(1).number, 1);
    EXPECT_EQ(text(2), "hijklmnop");
    // A NULL field reads as a non-text field with the number 0.
    EXPECT_FALSE(field(3).isText);
    EXPECT_EQ(field(3).number, 0);
}

TEST_F(AccessImportTest, ChangingStatementsAreRefusedAndTheFileStaysAsItWas) {
    // An empty patch only makes a copy, so the statements below never reach the fixture.
    const std::string path = patched(kJet3, "copy.mdb", [](std::string&) {});
    const std::string before = test::readBytes(path);
    db.connectDatabase(path);
    const std::string refusal = ru(u8"Файл Access '") + path +
                                ru(u8"' открыт только для чтения: запрос, изменяющий данные, "
                                   u8"не выполнен");
    for (const char* sql : {"UPDATE Table1 SET A = 'x'", "INSERT INTO Table3 (b) VALUES ('x')",
                            "DELETE FROM Table1", "CREATE TABLE t (a)", "DROP TABLE Table2",
                            "CREATE TEMP TABLE t (a)", "PRAGMA query_only = 0"}) {
        SCOPED_TRACE(sql);
        try {
            db.runQuery(sql);
            if (std::string(sql).rfind("PRAGMA", 0) != 0) ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.what(), refusal);
        }
    }
    // Refused whether or not the PRAGMA above has switched query_only off.
    EXPECT_THROW(db.runQuery("UPDATE Table1 SET A = 'changed'"), DatabaseError);
    db.runQuery("SELECT count(*) FROM Table1 WHERE A = 'abcdefg'");
    EXPECT_EQ(field(0).number, 1);
    // Equal bytes show that nothing was written back into the Access file.
    EXPECT_EQ(test::readBytes(path), before);
}

TEST_F(AccessImportTest, Jet3TextFollowsTheCodePageOfTheFile) {
    struct Case {
        const char* name;
        unsigned codePage;
        const char* table;
        const char* a;
    };
    // 1251 as the file says; none named: 1251, the code page of this system's users; 1252 kept.
    const Case cases[] = {
        {u8"кириллица.MDB", 1251, u8"Пример", u8"абвгдеж"},
        {u8"без страницы.Mdb", 0, u8"Пример", u8"абвгдеж"},
        {"latin.mdb", 1252, u8"Ïðèìåð", u8"àáâãäåæ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = test::readBytes(test::fixturePath(kJet3));
        // The fixture itself says 1252, so the patch goes from 1252 to the case's code page, 0
        // naming none.
        setJet3CodePage(bytes, 1252, c.codePage);
        const std::string cyr = ru(u8"Пример"), word = ru(u8"абвгдеж"), tree = ru(u8"Ёлка ёжик");
        // Each replacement has as many characters as the text it replaces; "Table1" may occur more
        // than once, so only one or more is required.
        ASSERT_GT(test::replaceAll(bytes, "Table1", cyr), 0);
        ASSERT_EQ(test::replaceAll(bytes, "abcdefg", word), 1);
        ASSERT_EQ(test::replaceAll(bytes, "hijklmnop", tree), 1);
        test::writeBytes(dir.file(c.name), bytes);

        // The path is converted with utf8ToCp1251 before it is passed, as the file names are
        // Cyrillic.
        db.connectDatabase(utf8ToCp1251(dir.file(c.name)));
        EXPECT_TRUE(db.isReadOnly());
        ASSERT_EQ(db.tableNames().size(), 4u);
        EXPECT_EQ(db.tableNames().back(), c.table); // after the Latin names
        db.showTable(db.tableNames().back());
        ASSERT_EQ(db.tableView().rows.size(), 2u);
        // In the 1252 case the same stored bytes are read as Latin letters, so the table name and
        // the value differ from the 1251 cases.
        EXPECT_EQ(db.tableView().rows[1][0].bytes, c.a);
    }
    // Case-insensitive comparison and LIKE over the Russian text of the 1251 file.
    db.connectDatabase(utf8ToCp1251(dir.file(u8"кириллица.MDB")));
    // Both the comparison and LIKE run against upper-case text with Ё, so case folding must cover
    // that letter as well.
    db.runQuery(ru(u8"SELECT A, upper(B) FROM Пример WHERE B = 'ЁЛКА ЁЖИК' AND A LIKE 'АБВ%'"));
    EXPECT_EQ(text(0), ru(u8"абвгдеж"));
    EXPECT_EQ(text(1), ru(u8"ЁЛКА ЁЖИК"));
}

TEST_F(AccessImportTest, AChangedFileIsImportedAgain) {
    const std::string path = patched(kJet3, "live.mdb", [](std::string&) {});
    db.connectDatabase(path);
    db.runQuery("SELECT A FROM Table1 WHERE E = 333333333");
    EXPECT_EQ(text(0), "abcdefg");
    std::string bytes = test::readBytes(path);
    test::replaceAll(bytes, "abcdefg", "zyxwvut");
    test::writeBytes(path, bytes);
    // The modification time is moved two seconds ahead, so the rewritten file differs in time from
    // the imported one even on coarse clocks.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(2));
    // executeQuery runs the last query again; the new text in its result shows that the file was
    // imported anew.
    db.executeQuery();
    EXPECT_EQ(text(0), "zyxwvut");
}

TEST_F(AccessImportTest, FilesThatCannotBeImported) {
    // 4096 bytes of 'x' make a file that exists but is no Access database.
    test::writeBytes(dir.file("text.mdb"), std::string(4096, 'x'));
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("none.mdb"),
         ru(u8"Файл базы данных '") + dir.file("none.mdb") + ru(u8"' не найден")},
        {dir.file("text.mdb"), accessFileDamaged(dir.file("text.mdb"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            db.connectDatabase(c.path);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        // After either failure the database is closed but keeps the path it was asked to open.
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.dbPath(), c.path);
    }
}

} // namespace
} // namespace qm
