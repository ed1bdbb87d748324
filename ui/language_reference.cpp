/*
 * Finds the installed HTML language reference. The candidate paths come from the install folders
 * set at build time unless a test has replaced them; the first that is an existing file is opened
 * through dialogs().
 */
#include "ui/language_reference.h"

#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qm {

namespace {

// When not empty, this list replaces the computed places entirely.
QStringList testPlaces;

const char kPage[] = "/reference/index.html";

// <prefix> seen from the executable's folder <prefix>/<bindir>.
QString prefixFromExecutable() {
    // One ".." per folder of the bindir, "." skipped: "bin" gives the executable folder plus
    // "/..", "./usr/bin" gives "/../..".
    QString up;
    for (const QString& part : QStringLiteral(QM_INSTALL_BINDIR).split('/', Qt::SkipEmptyParts))
        if (part != QLatin1String(".")) up += QStringLiteral("/..");
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + up);
}

} // namespace

QStringList languageReferencePlaces() {
    if (!testPlaces.isEmpty()) return testPlaces;
    QStringList places;
    const QString docdir = QStringLiteral(QM_INSTALL_DOCDIR);
    // Only a relative docdir can be found again from the executable's folder; an absolute one
    // yields the configured path alone.
    if (!QDir::isAbsolutePath(docdir))
        places << QDir::cleanPath(prefixFromExecutable() + '/' + docdir + kPage);
    places << QDir::cleanPath(QStringLiteral(QM_INSTALL_FULL_DOCDIR) + kPage);
    // Both entries coincide when the program runs from its configured prefix.
    places.removeDuplicates();
    return places;
}

void setLanguageReferencePlaces(const QStringList& places) {
    testPlaces = places;
}

QString findLanguageReference() {
    for (const QString& place : languageReferencePlaces())
        if (QFileInfo(place).isFile()) return place;
    return {};
}

bool openLanguageReference(QWidget* parent) {
    const QString page = findLanguageReference();
    if (page.isEmpty()) return false;
    // A failed open still returns true after the error box; false means only that no place holds
    // the page.
    if (!dialogs().openUrl(QUrl::fromLocalFile(page)))
        dialogs().error(parent, QStringLiteral("Не удалось открыть справку: ") +
                                    QDir::toNativeSeparators(page));
    return true;
}

} // namespace qm
