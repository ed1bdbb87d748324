#include "ui/memo_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace qm {

void setMemoLines(QPlainTextEdit* edit, const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + QChar('\n');
    edit->setPlainText(text);
}

// Read block by block: QTextDocument::toPlainText would turn non-breaking spaces into blanks.
QStringList memoLines(const QPlainTextEdit* edit) {
    QStringList lines;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        lines += b.text().split(QChar::LineSeparator);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace qm
