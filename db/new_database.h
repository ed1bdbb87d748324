// A new, empty project database: an SQLite file, since an Access file cannot be made here.
#pragma once

#include <string>

namespace qm {

// Creates an empty SQLite database at `utf8Path`. An existing file is never replaced: that is a
// DatabaseError, as is a file that cannot be made; the messages name `displayPath`
// (Windows-1251).
void createEmptyDatabase(const std::string& utf8Path, const std::string& displayPath);

} // namespace qm
