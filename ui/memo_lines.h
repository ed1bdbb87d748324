// The lines of a multi-line text field, as the project's line lists hold them: every line is
// followed by a line end, and a final line end does not start another line, so a list with a
// trailing empty line and one without it both come back as they went in.
#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace qm {

void setMemoLines(QPlainTextEdit* edit, const QStringList& lines);
// The text exactly as typed: non-breaking spaces stay, a line separator (Shift+Enter) ends a
// line like Enter.
QStringList memoLines(const QPlainTextEdit* edit);

} // namespace qm
