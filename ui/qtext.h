// The one place where the core's Windows-1251 texts meet the windows' QString.
#pragma once

#include "text/lines.h"

#include <QString>
#include <QStringList>
#include <string>

namespace qm {

QString toQ(const std::string& cp1251);
// Throws EncodingError (its text names the character) when a character has no Windows-1251 form.
std::string fromQ(const QString& text);

QStringList toQ(const StringList& lines);
StringList fromQ(const QStringList& lines);

// A path as the file system spells it (the bytes the core's file functions open) and back.
// Project and module paths are such bytes; database paths and slide picture names are
// Windows-1251 texts of the project file and go through toQ/fromQ instead.
QString pathToQ(const std::string& fsPath);
std::string pathFromQ(const QString& path);

} // namespace qm
