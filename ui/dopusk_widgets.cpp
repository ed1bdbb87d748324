/*
 * Helpers that build the read-only result fields, copy buttons, captions and group boxes of the
 * limits-and-fits pages. The file also adds a popup hook for combo boxes and an item swap for
 * editable boxes. Each builder sets the object name and accessible name by which the widget is
 * found and announced. The caller takes the returned widget and places it in a layout.
 */
#include "ui/dopusk_widgets.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace qm {

QFont designationFont() {
    // The installed families are queried on each call. When Courier New is absent, Liberation Mono
    // is requested without checking it exists; the TypeWriter hint and fixed pitch then steer Qt's
    // fallback to a monospaced face.
    const QString family = QFontDatabase::families().contains(QStringLiteral("Courier New"))
                               ? QStringLiteral("Courier New")
                               : QStringLiteral("Liberation Mono");
    QFont f(family);
    f.setPixelSize(15);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

QIcon copyIcon() {
    // Draws on a 20 by 20 transparent pixmap: first the back sheet in light blue, then a white
    // front sheet offset down and to the right. Three text lines cross the front sheet at y 9.5,
    // 12 and 14.5; the loop stops at 17.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2f, 0x5f, 0x9f), 1.4));
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7.5, 5.5, 10, 12), 1.5, 1.5);
    for (double y = 9.5; y < 16; y += 2.5)
        p.drawLine(QPointF(10, y), QPointF(15, y));
    return QIcon(pm);
}

QLineEdit* resultEdit(const char* name, const QString& accessible, int minChars) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessible);
    e->setReadOnly(true);
    // The width fits minChars zero digits in the edit's font, plus 12 pixels. With the default of
    // 8, that is eight digit widths plus 12.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * minChars + 12);
    return e;
}

void fitDesignations(QLineEdit* edit, int chars) {
    edit->setFont(designationFont());
    // W serves as a wide character, so any designation of up to `chars` characters fits even if
    // the font is not truly fixed-pitch.
    edit->setMinimumWidth(QFontMetrics(edit->font()).horizontalAdvance(QString(chars, 'W')) + 12);
}

QGroupBox* resultGroup(const char* name) {
    auto* group = new QGroupBox(QStringLiteral("Результат"));
    group->setObjectName(QString::fromLatin1(name));
    group->setAccessibleName(group->title());
    return group;
}

QPushButton* copyButton(const char* name, const QString& hint) {
    auto* copy = new QPushButton;
    copy->setObjectName(QString::fromLatin1(name));
    copy->setAccessibleName(copy->objectName());
    copy->setIcon(copyIcon());
    copy->setToolTip(hint);
    return copy;
}

QLabel* captionFor(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    // Overwrites the buddy's accessible name with the caption text, replacing any name set on it
    // earlier.
    buddy->setAccessibleName(text);
    return l;
}

void FieldComboBox::showPopup() {
    // The hook runs before the list drops, so it can refill the items the popup will show. When it
    // is empty it is skipped.
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
}

void replaceItems(QComboBox* box, const QStringList& items) {
    const QString text = box->currentText();
    // Signals are blocked so that clearing and refilling do not report index or text changes to
    // listeners.
    box->blockSignals(true);
    box->clear();
    box->addItems(items);
    // Leaves no item selected. setEditText then restores the previously typed text, even if it
    // matches none of the new items.
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->blockSignals(false);
}

} // namespace qm
