#include "ui/EditH.h"

#include "ui/FieldColors.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

CEditH::CEditH(QWidget* parent) : QLineEdit(parent) {
    // The frame is our own one-pixel outline, drawn in paintEvent.
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
    LoadSystemColors();
    ApplyColors();
}

void CEditH::LoadSystemColors() {
    // The palette stands in for the system colours: dark shadow for the
    // frame, light for the background and the disabled frame, window text.
    const QPalette pal = FieldColors::SourcePalette(this);
    m_crBorderEnabled = pal.color(QPalette::Active, QPalette::Shadow);
    m_crBorderDisabled = pal.color(QPalette::Active, QPalette::Light);
    const FieldColors field = FieldColors::Pick(pal, QPalette::Light, QPalette::WindowText);
    m_crBackground = field.background;
    m_crText = field.text;
}

void CEditH::ApplyColors() {
    // Changing our own palette raises a PaletteChange; do not take that for a
    // change of the desktop colours.
    m_bApplying = true;
    const FieldColors own{m_crBackground, m_crText};
    (m_bRefused ? FieldColors::Refused(own) : own).ApplyTo(this);
    m_bApplying = false;
    update();
}

void CEditH::ReloadColors() {
    if (m_bCustomColors)
        return;
    LoadSystemColors();
    ApplyColors();
}

void CEditH::SetTextColor(const QColor& color) {
    m_bCustomColors = true;
    m_crText = color;
    ApplyColors();
}

void CEditH::SetBackgroundColor(const QColor& color) {
    m_bCustomColors = true;
    m_crBackground = color;
    ApplyColors();
}

void CEditH::SetBorderColors(const QColor& enabled, const QColor& disabled) {
    m_bCustomColors = true;
    m_crBorderEnabled = enabled;
    m_crBorderDisabled = disabled;
    update();
}

void CEditH::SetRefusedLook(bool refused) {
    m_bRefused = refused;
    ApplyColors();
}

void CEditH::SetKeepCursor(bool keep) {
    m_bKeepCursor = keep;
    if (keep)
        setCursor(parentWidget() ? parentWidget()->cursor() : QCursor(Qt::ArrowCursor));
    else
        setCursor(Qt::IBeamCursor);
}

void CEditH::SetClientEdge(bool edge) {
    m_bClientEdge = edge;
    setTextMargins(edge ? 2 : 0, edge ? 1 : 0, edge ? 2 : 0, edge ? 1 : 0);
    update();
}

void CEditH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit EnterPressed();
    QLineEdit::keyPressEvent(event);
}

void CEditH::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click that gave the focus would move the cursor afterwards and
    // lose the selection, so select once the click has been handled.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
    selectAll();
}

void CEditH::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!m_bClientEdge)
        return;
    QPainter painter(this);
    painter.setPen(isEnabled() ? m_crBorderEnabled : m_crBorderDisabled);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEditH::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange && !m_bApplying) || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ParentChange)
        ReloadColors();
}
