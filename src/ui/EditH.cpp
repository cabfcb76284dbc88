#include "ui/EditH.h"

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
    // The desktop palette stands in for the system colours: dark shadow for
    // the frame, light for the background and the disabled frame.
    const QPalette pal = palette();
    m_crBorderEnabled = pal.color(QPalette::Active, QPalette::Shadow);
    m_crBorderDisabled = pal.color(QPalette::Active, QPalette::Light);
    m_crBackground = pal.color(QPalette::Active, QPalette::Light);
    m_crText = pal.color(QPalette::Active, QPalette::WindowText);
}

void CEditH::ApplyColors() {
    // Changing our own palette raises a PaletteChange; do not take that for a
    // change of the desktop colours.
    m_bApplying = true;
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, m_crBackground);
        pal.setColor(group, QPalette::Text, m_crText);
    }
    setPalette(pal);
    m_bApplying = false;
    update();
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
    if (event->type() == QEvent::PaletteChange && !m_bApplying && !m_bCustomColors) {
        LoadSystemColors();
        ApplyColors();
    }
}
