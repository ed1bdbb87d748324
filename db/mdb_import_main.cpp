// quillmark-mdb-import: the child that reads an Access file for the program (see
// mdb_import_process.h). It trusts nothing of its own to survive: the parent judges it by its
// reply and its end.
#include "db/database_error.h"
#include "db/mdb_import.h"
#include "db/mdb_import_process.h"
#include "db/sqlite_connection.h"

#include <csignal>
#include <cstdlib>
#include <new>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QM_SANITIZED 1
#endif

namespace {

void setLimit(int resource, rlim_t soft, rlim_t hard) {
    rlimit r{soft, hard};
    setrlimit(resource, &r);
}

// The kernel's limits back up the parent's watch: CPU time ends the child with SIGXCPU, and
// address space (twice the memory allowed: libraries and untouched reservations count too)
// makes a runaway allocation fail. A sanitizer reserves terabytes of address space up front,
// so its builds rely on the parent's watch of resident memory alone.
void limitSelf(const char* cpuSeconds, const char* memoryBytes) {
    const rlim_t cpu = std::strtoull(cpuSeconds, nullptr, 10);
    if (cpu > 0) setLimit(RLIMIT_CPU, cpu, cpu + 1);
    const rlim_t memory = std::strtoull(memoryBytes, nullptr, 10);
#ifndef QM_SANITIZED
    if (memory > 0) setLimit(RLIMIT_AS, 2 * memory + (256u << 20), RLIM_INFINITY);
#else
    (void)memory;
#endif
}

void writeReply(const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(qm::import_reply::kDescriptor, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace qm;
    if (argc != 6) return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL); // a child whose program has gone has no one to read for
    limitSelf(argv[4], argv[5]);
    std::string reply;
    try {
        std::unique_ptr<SqliteConnection> target = SqliteConnection::createScratchFile(argv[2]);
        importAccessFile(argv[1], argv[3], *target);
        target.reset();
        reply = import_reply::kDone;
    } catch (const DatabaseError& e) {
        reply = import_reply::kError + std::string(e.what());
    } catch (const std::bad_alloc&) {
        reply = import_reply::kOutOfMemory;
    }
    writeReply(reply);
    // No exit handlers: what libmdb leaves allocated goes with the process.
    _exit(0);
}
