/*
 * Sets up the raised, centred, unfocusable panel and turns a mouse release over it into a call to
 * the left-click or right-click handler, whichever matches the button and is set.
 */
#include "ui/calc_panel.h"

#include <QMouseEvent>

namespace qm {

CalcPanel::CalcPanel(const QString& caption, const char* name, QWidget* parent)
    : QLabel(caption, parent) {
    setObjectName(QString::fromLatin1(name));
    setAccessibleName(caption.isEmpty() ? objectName() : caption);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
}

void CalcPanel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the panel and released outside it triggers neither handler.
    if (!rect().contains(event->position().toPoint())) return;
    if (event->button() == Qt::LeftButton && onLeftClick) onLeftClick();
    if (event->button() == Qt::RightButton && onRightClick)
        onRightClick(event->globalPosition().toPoint());
}

} // namespace qm
