// Fixed texts of the main window: its caption and the two help boxes (Windows-1251).
#pragma once

#include "text/lines.h"

#include <string>

namespace qm {

// "FQuillmark", a blank, the version label, a blank and the project's title (the file name
// without its folder). `title` keeps its own encoding: it is passed through unchanged.
std::string mainCaption(const std::string& versionLabel, const std::string& title);

// The box of "Справка по Quillmark", one line per item.
const StringList& helpText();
// The box of "О программе": its lines, three empty lines and the authorship line.
StringList aboutText(const std::string& authorship);

} // namespace qm
