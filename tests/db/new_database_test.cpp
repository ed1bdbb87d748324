// A new project database made from the data form, and a long statement ended by a stop request.
#include "db/new_database.h"

#include "db/database_error.h"
#include "db/project_database.h"
#include "db/result_field.h"
#include "test_support.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace qm {
namespace {

// The path is given twice: as UTF-8 to create the file, and in Windows-1251 as the name that error
// text quotes, as the next test shows with 'old.db'.
TEST(NewDatabase, EmptyFileTakesTablesAndRows) {
    test::TempDir dir;
    const std::string path = dir.file(u8"новая.db");
    createEmptyDatabase(path, utf8ToCp1251(path));
    // Every SQLite 3 database file starts with this 16-byte header string; the explicit length
    // keeps its trailing NUL in the std::string.
    EXPECT_EQ(test::readBytes(path).substr(0, 16), std::string("SQLite format 3\0", 16));
    ProjectDatabase db;
    // connectDatabase takes the Windows-1251 form of the path, not the UTF-8 form used to create
    // the file.
    db.connectDatabase(utf8ToCp1251(path));
    EXPECT_TRUE(db.tableNames().empty());
    db.runQuery(ru(u8"CREATE TABLE Детали (Код INTEGER, Имя TEXT)"));
    db.runQuery(ru(u8"INSERT INTO Детали VALUES (1, 'Вал'), (2, 'Втулка')"));
    db.runQuery(ru(u8"SELECT Имя FROM Детали WHERE Код = 2"));
    // Field 0 of the result comes back in Windows-1251 and is converted to UTF-8 before the
    // comparison.
    EXPECT_EQ(cp1251ToUtf8(readResultField(db.result(), 0).text), u8"Втулка");
}

TEST(NewDatabase, NeverReplacesAFileAndLeavesNothingOnFailure) {
    test::TempDir dir;
    const std::string existing = dir.file("old.db");
    test::makeSqliteFile(existing, "CREATE TABLE t (x); INSERT INTO t VALUES (42);");
    const std::string before = test::readBytes(existing);
    try {
        // An existing file must raise DatabaseError; reaching FAIL means it was accepted.
        createEmptyDatabase(existing, "old.db");
        FAIL() << "an existing file was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(cp1251ToUtf8(e.what()), u8"Файл 'old.db' уже существует");
    }
    // The byte-for-byte comparison shows the refused call left the existing file untouched.
    EXPECT_EQ(test::readBytes(existing), before);

    // The folder "missing" is never created, so creation must fail and must leave no file behind.
    const std::string nowhere = dir.file("missing/new.db");
    EXPECT_THROW(createEmptyDatabase(nowhere, "missing/new.db"), DatabaseError);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A statement that would run for minutes ends at the stop request; the next one runs.
TEST(NewDatabase, StopRequestEndsALongStatement) {
    test::TempDir dir;
    const std::string path = dir.file("long.db");
    createEmptyDatabase(path, path);
    ProjectDatabase db;
    std::atomic<int> polls{0};
    bool stop = false;
    // The callback counts each poll and returns the shared flag, which the test flips around the
    // long query.
    db.stopRequested = [&] {
        ++polls;
        return stop;
    };
    db.connectDatabase(path);
    // The flag is set only after connectDatabase returns, so the request applies to the query
    // below.
    stop = true;
    // The recursive query has no bound and would not end on its own; only the stop request ends
    // it, with DatabaseError.
    EXPECT_THROW(db.runQuery("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                             "SELECT count(*) FROM n"),
                 DatabaseError);
    EXPECT_GT(polls.load(), 0);
    // After the flag is cleared, the same connection runs the next statement and returns 7 in
    // field 0.
    stop = false;
    db.runQuery("SELECT 7");
    EXPECT_EQ(readResultField(db.result(), 0).number, 7);
}

} // namespace
} // namespace qm
