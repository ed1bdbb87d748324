// The text of an error for a box: the core's messages are Windows-1251, but some (encoding
// errors, file paths) are UTF-8 already.
#pragma once

#include "ui/qtext.h"

#include "text/cp1251.h"

#include <QString>
#include <exception>
#include <string>

namespace qm {

inline QString errorText(const std::exception& e) {
    const std::string text = e.what();
    return hasNonAscii(text) && isValidUtf8(text) ? QString::fromStdString(text) : toQ(text);
}

} // namespace qm
