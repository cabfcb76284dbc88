#include "ui/EditHNum.h"

#include <QCoreApplication>
#include <QKeyEvent>

CEditHNum::CEditHNum(QWidget* parent) : CEditH(parent) {}

CEditHNum::KeyAction CEditHNum::FilterChar(QChar ch, bool decimalsAllowed) {
    if ((ch >= u'0' && ch <= u'9') || ch == u'\b' || ch == u'-')
        return KeyAction::Pass;
    if (ch == u'.')
        return decimalsAllowed ? KeyAction::Pass : KeyAction::Swallow;
    if (ch == u',')
        return KeyAction::TypePoint;
    return KeyAction::Swallow;
}

void CEditHNum::keyPressEvent(QKeyEvent* event) {
    // Only typed characters are filtered. Keys without text (arrows, Delete,
    // Home, Enter, Tab) and shortcuts such as Ctrl+C go on as in any edit.
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (text.isEmpty() || shortcut || text[0].category() == QChar::Other_Control) {
        // Backspace, Enter, Tab, Escape and Delete come as control characters.
        CEditH::keyPressEvent(event);
        return;
    }
    for (QChar ch : text) {
        switch (FilterChar(ch, m_bDecimals)) {
        case KeyAction::Pass:
            if (text.size() == 1) {
                CEditH::keyPressEvent(event);
            } else {
                QKeyEvent one(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                CEditH::keyPressEvent(&one);
            }
            break;
        case KeyAction::TypePoint: {
            // Typed again as a point, so it follows the point's rule.
            QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
            QCoreApplication::sendEvent(this, &point);
            break;
        }
        case KeyAction::Swallow:
            break;
        }
    }
    event->accept();
}
