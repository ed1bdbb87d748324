// The Access import in a process of its own: a damaged file costs an error naming it, never the
// program, and the rules of a failed connection hold.
#include "db/connection_string.h"
#include "db/database_error.h"
#include "db/mdb_import.h"
#include "db/mdb_import_process.h"
#include "db/project_database.h"
#include "db/sqlite_connection.h"
#include "test_support.h"
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

// One byte changed in each (tests/fixtures/mdb/README.md): libmdb crashes on the first and
// loops, allocating, on the second.
const char kCrash[] = "damaged_crash.mdb";
const char kLoop[] = "damaged_loop.mdb";

std::string importError(const std::string& path, const ImportLimits& limits,
                        const std::function<bool()>& stop = {}) {
    try {
        importAccessInChild(path, path, limits, stop);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    return "no error";
}

TEST(AccessImportProcess, DamagedFilesFailLikeAnyConnection) {
    struct Case {
        const char* file;
        std::string detail;
    };
    const Case cases[] = {
        {kCrash, ru(u8"чтение оборвалось аварийно")},
        // 256 MiB and twice the size of the file, 116 KiB
        {kLoop, ru(u8"чтению не хватило 256 МБ памяти")},
    };
    ProjectDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        db.connectDatabase(test::fixturePath("testV1997.mdb"));
        db.runQuery("SELECT count(*) FROM Table1");
        const std::string path = test::fixturePath(c.file);
        const Clock::time_point start = Clock::now();
        try {
            db.connectDatabase(path);
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.what(), accessFileDamaged(path, c.detail));
        }
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
        // As after any failed connection: the path recorded, the connection and its result gone.
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(db.dbPath(), path);
        EXPECT_EQ(dataSource(db.connectionString()), path);
        EXPECT_FALSE(db.result().hasCurrentRow());
        EXPECT_THROW(db.executeQuery(), DatabaseError);
    }
    db.connectDatabase(test::fixturePath("testV1997.mdb"));
    EXPECT_EQ(db.tableNames().size(), 4u);
}

TEST(AccessImportProcess, EachLimitEndsARunawayChild) {
    const size_t lots = size_t(8) << 30;
    struct Case {
        ImportLimits limits;
        std::string detail;
    };
    const Case cases[] = {
        {{lots, 100, 0.5}, ru(u8"чтение не закончилось за 1 с")},
        {{lots, 1, 100}, ru(u8"чтение заняло больше 1 с работы процессора")},
        {{size_t(64) << 20, 100, 100}, ru(u8"чтению не хватило 64 МБ памяти")},
    };
    const std::string path = test::fixturePath(kLoop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(importError(path, c.limits), accessFileDamaged(path, c.detail));
    }
}

TEST(AccessImportProcess, AStopRequestEndsTheChild) {
    const Clock::time_point start = Clock::now();
    const auto stop = [&] { return Clock::now() - start > std::chrono::milliseconds(300); };
    const std::string path = test::fixturePath(kLoop);
    EXPECT_EQ(importError(path, {size_t(8) << 30, 100, 100}, stop),
              ru(u8"Чтение файла Access '") + path + ru(u8"' прервано"));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

// Found by fuzzing: on some damaged pages libmdb dumps them to stdout, and then reads the file
// to its end. The dump must not pass for the child's reply.
TEST(AccessImportProcess, WhatLibmdbPrintsIsNotTheReply) {
    test::TempDir dir;
    std::string bytes = test::readBytes(test::fixturePath("testV1997.mdb"));
    bytes[0x16810] = 0; // in the catalogue's long values: libmdb dumps the page
    test::writeBytes(dir.file("dumped.mdb"), bytes);
    ProjectDatabase db;
    db.connectDatabase(dir.file("dumped.mdb"));
    EXPECT_EQ(db.tableNames().size(), 4u);
    db.runQuery("SELECT count(*) FROM Table1");
    EXPECT_EQ(db.result().rows.at(0).at(0).integer, 2);
}

TEST(AccessImportProcess, NothingIsLeftInTheTemporaryFolder) {
    test::TempDir tmp;
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", tmp.path().c_str(), 1);
    const ImportLimits limits = ImportLimits::forFileSize(1 << 20);
    std::unique_ptr<SqliteConnection> c =
        importAccessInChild(test::fixturePath("testV1997.mdb"), "testV1997.mdb", limits);
    EXPECT_EQ(c->tableNames().size(), 4u);
    EXPECT_NE(importError(test::fixturePath(kCrash), limits), "no error");
    EXPECT_NE(importError(test::fixturePath(kLoop), {size_t(8) << 30, 100, 0.2}), "no error");
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

} // namespace
} // namespace qm
