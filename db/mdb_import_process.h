// The Access import in a process of its own. libmdb reads a damaged file by trusting it: it may
// crash, loop or allocate without end. The child (quillmark-mdb-import) writes the tables into a
// temporary SQLite file under limits of memory and time; the program keeps an in-memory copy of
// that file, and whatever happens to the child becomes a DatabaseError naming the file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qm {

class SqliteConnection;

struct ImportLimits {
    std::size_t memoryBytes = 0; // resident memory of the child
    double cpuSeconds = 0;
    double wallSeconds = 0;

    // Far more than a sound file of this size needs, far less than a runaway child would take.
    static ImportLimits forFileSize(long long bytes);
};

// Imports the file as importAccessFile does, in the child. `stopRequested` is polled while the
// child works: true ends it ("прервано"). Throws DatabaseError; messages name `displayPath`.
std::unique_ptr<SqliteConnection>
importAccessInChild(const std::string& utf8Path, const std::string& displayPath,
                    const ImportLimits& limits, const std::function<bool()>& stopRequested = {});

// How the two sides talk. The child is run as
//   quillmark-mdb-import SOURCE TARGET DISPLAY-PATH CPU-SECONDS MEMORY-BYTES
// and, unless it dies, writes one of the replies below to descriptor 3 (an error: its message
// after the line) and exits with status 0.
namespace import_reply {
inline constexpr int kDescriptor = 3;
inline constexpr char kDone[] = "done\n";
inline constexpr char kError[] = "error\n";
inline constexpr char kOutOfMemory[] = "memory\n";
} // namespace import_reply

} // namespace qm
