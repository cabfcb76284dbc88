/*
 * Guard installs one filter object, owned by root, on each combo box and spin box found under root
 * at that moment; widgets added later are not guarded.
 */
#include "ui/WheelNeedsFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace {

bool TakesTheWheel(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

void GuardOne(QWidget* widget, WheelNeedsFocus* guard) {
    // Under wheel focus the wheel would focus the widget before the filter sees the event, so
    // hasFocus would always let it through.
    if (widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(guard);
}

} // namespace

void WheelNeedsFocus::Guard(QWidget* root) {
    auto* guard = new WheelNeedsFocus(root);
    if (TakesTheWheel(root))
        GuardOne(root, guard);
    for (QWidget* child : root->findChildren<QWidget*>())
        if (TakesTheWheel(child))
            GuardOne(child, guard);
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
    // The cast holds because Guard installs the filter only on widgets.
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
        // Left unaccepted, the application hands the wheel on to the parents.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
