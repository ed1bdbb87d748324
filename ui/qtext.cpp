/*
 * Converts between the core's Windows-1251 strings and QString by way of UTF-8, converts line
 * lists one element at a time, and converts file-system paths through Qt's file-name encoding
 * instead of Windows-1251.
 */
#include "ui/qtext.h"

#include "text/cp1251.h"

#include <QFile>

namespace qm {

QString toQ(const std::string& cp1251) {
    return QString::fromStdString(cp1251ToUtf8(cp1251));
}

std::string fromQ(const QString& text) {
    return utf8ToCp1251(text.toStdString());
}

QStringList toQ(const StringList& lines) {
    QStringList out;
    // The casts are needed because Qt counts in qsizetype and the core in size_t.
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& l : lines)
        out << toQ(l);
    return out;
}

StringList fromQ(const QStringList& lines) {
    StringList out;
    out.reserve(static_cast<size_t>(lines.size()));
    for (const auto& l : lines)
        out.push_back(fromQ(l));
    return out;
}

QString pathToQ(const std::string& fsPath) {
    return QFile::decodeName(QByteArray::fromStdString(fsPath));
}

std::string pathFromQ(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace qm
