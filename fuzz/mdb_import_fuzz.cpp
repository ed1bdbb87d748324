// The Access import in its child: whatever the file does to libmdb, the program gets a database
// it can query or a DatabaseError, within the limits. (The child's coverage stays in the child:
// this target proves the program's side, not libmdb.)
#include "db/database_error.h"
#include "db/mdb_import_process.h"
#include "db/sqlite_connection.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const std::string& scratchFile() {
    static const std::string path = [] {
        std::string folder = "/tmp/qm-fuzz-mdb-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        static std::string made;
        made = folder;
        std::atexit([] { std::filesystem::remove_all(made); });
        return folder + "/fuzz.mdb";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qm;
    const std::string& path = scratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const ImportLimits limits{std::size_t(256) << 20, 2, 4};
    try {
        std::unique_ptr<SqliteConnection> c = importAccessInChild(path, "fuzz.mdb", limits);
        for (const std::string& table : c->tableNames())
            c->run("SELECT * FROM " + quoteIdentifier(table));
    } catch (const DatabaseError&) {
    }
    return 0;
}
