// The steps table as a CSV file, so that shafts can be kept and exchanged: UTF-8, comma
// separated, CR LF line ends, a header line of the column names, then one line per table row
// with the cells of columns L .. " Примечание " exactly as typed (numbers keep the '.' the build
// requires). Cells holding a comma, a quote or a line end are quoted.
#pragma once

#include "tools/shaft_table.h"

#include <string>

namespace qm::tools {

// The file's bytes.
std::string shaftCsv(const ShaftTable& table);
// A table from the bytes of such a file (a byte-order mark is allowed; a row may have fewer
// cells than columns). Throws FileError (text/lines.h) naming the line for anything else.
ShaftTable parseShaftCsv(const std::string& bytes);

// The same on files (UTF-8 paths); the old file is replaced only once the new one is complete.
// FileError (Windows-1251) names the path.
void saveShaftFile(const ShaftTable& table, const std::string& path);
ShaftTable loadShaftFile(const std::string& path);

} // namespace qm::tools
