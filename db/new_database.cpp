#include "db/new_database.h"

#include "db/database_error.h"
#include "db/sqlite_connection.h"
#include "text/cp1251.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

void createEmptyDatabase(const std::string& utf8Path, const std::string& displayPath) {
    // O_EXCL: a database someone chose by mistake is not emptied.
    const int fd = ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            throw DatabaseError(ru(u8"Файл '") + displayPath + ru(u8"' уже существует"));
        throw DatabaseError(ru(u8"Не удалось создать файл '") + displayPath +
                            "': " + messageText(std::strerror(errno)));
    }
    ::close(fd);
    try {
        // Writing the header makes the empty file a database every SQLite tool recognises.
        SqliteConnection::openFile(utf8Path, displayPath)->execute("PRAGMA user_version = 0");
    } catch (...) {
        std::remove(utf8Path.c_str());
        throw;
    }
}

} // namespace qm
