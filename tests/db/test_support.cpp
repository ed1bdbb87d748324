/*
 * Implements the database test helpers on the plain sqlite3 C API and the standard library. A
 * temporary folder is created with mkdtemp and removed on destruction. SQLite files are built or
 * queried through a handle that each call opens and closes, so calls share no state. Files are
 * read and written whole, and a same-length byte replacement edits a file's bytes in memory.
 */
#include "test_support.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qm::test {

TempDir::TempDir() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable string; it
    // then becomes the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-db-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void makeSqliteFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open " + path);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the handle is closed before any
    // throw.
    std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("sql: " + text);
}

std::string queryValue(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opening read-only makes a missing file fail to open instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("open " + path);
    sqlite3_stmt* stmt = nullptr;
    // "no row" is returned when prepare fails or the query yields no row; "NULL" is returned when
    // the first column is SQL NULL.
    std::string value = "no row";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        auto p = sqlite3_column_text(stmt, 0);
        value = p ? reinterpret_cast<const char*>(p) : "NULL";
    }
    // sqlite3_finalize does nothing on a null statement, so it also runs after a failed prepare.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::string fixturePath(const std::string& name) {
    const char* root = std::getenv("QM_SOURCE_DIR");
    // Without the variable the path is relative to the working directory: "a.mdb" gives
    // "./tests/fixtures/mdb/a.mdb".
    return std::string(root ? root : ".") + "/tests/fixtures/mdb/" + name;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // The stream state is checked after writing, so a failure to open and a failure to write both
    // throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

int replaceAll(std::string& bytes, const std::string& from, const std::string& to) {
    // Equal lengths keep every later byte at its offset.
    if (from.size() != to.size()) throw std::logic_error("replaceAll: lengths differ");
    int n = 0;
    // The search restarts at at + 1, so a match may overlap text just written: replacing "ab" by
    // "ba" in "abb" gives "bab", then "bba", and returns 2.
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
        bytes.replace(at, from.size(), to);
        ++n;
    }
    return n;
}

} // namespace qm::test
