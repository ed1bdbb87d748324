// The help menu's language reference: an HTML page installed with the documentation.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qm {

// Where the page is looked for, in order: the installed copy beside the executable
// (<prefix>/bin/../<docdir>/reference/index.html, so a moved installation still finds it) and
// the docdir the build was configured with. A run from the build folder is not an installation:
// it keeps the old message, unless the package is installed too.
QStringList languageReferencePlaces();
// Tests: replaces the places; an empty list restores the real ones.
void setLanguageReferencePlaces(const QStringList& places);
// The first place that holds the page, or an empty string.
QString findLanguageReference();
// Opens the page in the user's browser through dialogs(); false when no place holds it.
bool openLanguageReference(QWidget* parent);

} // namespace qm
