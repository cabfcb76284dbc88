/*
 * Paints a combo box itself as a flat field with a drop-down button, under a frame whose look
 * follows a hover state. Mouse moves start a 10 ms timer, and OnTimer compares the global cursor
 * position with the widget to move the state between normal, hot and pressed. The static s_pHot
 * lets only one combo be hot at a time. Colours come from FieldColors through LoadColors, which
 * runs again on palette, style and parent changes; m_bApplyingColors keeps the palette change it
 * causes itself from starting it again.
 */
#include "ui/FlatComboBox.h"

#include "ui/FieldColors.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

int CFlatComboBox::s_nButtonWidth = 0;
CFlatComboBox* CFlatComboBox::s_pHot = nullptr;

namespace {

// Outline of r: top and left edges in one colour, bottom and right in the other.
void Draw3dRect(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void Outline(QPainter& p, const QRect& r, const QColor& color) {
    Draw3dRect(p, r, color, color);
}

} // namespace

CFlatComboBox::CFlatComboBox(QWidget* parent) : QComboBox(parent) {
    setMouseTracking(true);
    // All instances share the width, which is taken from the first combo's style; changeEvent
    // refreshes it on later changes.
    if (s_nButtonWidth == 0)
        s_nButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    LoadColors();
}

CFlatComboBox::~CFlatComboBox() {
    // Frees the hot slot so s_pHot never points at a destroyed combo.
    if (s_pHot == this)
        s_pHot = nullptr;
}

void CFlatComboBox::SetFieldRole(QPalette::ColorRole role) {
    m_fieldRole = role;
    LoadColors();
}

void CFlatComboBox::LoadColors() {
    // Frame colours come from the widget's own palette, while the field pair is picked from
    // SourcePalette so that the Base and Text ApplyTo set earlier are not read back.
    const QPalette pal = palette();
    m_clrHilite = pal.color(QPalette::Light);
    m_clrShadow = pal.color(QPalette::Dark);
    m_clrDkShad = pal.color(QPalette::Shadow);
    m_clrButton = pal.color(QPalette::Button);
    const FieldColors field =
        FieldColors::Pick(FieldColors::SourcePalette(this), m_fieldRole, QPalette::WindowText);
    m_clrBackground = field.background;
    m_clrText = field.text;
    // The drop-down list and an editable combo's line edit take them from
    // the palette; setting it raises a PaletteChange that is ours.
    m_bApplyingColors = true;
    field.ApplyTo(this);
    m_bApplyingColors = false;
    update();
}

QPoint CFlatComboBox::CursorPos() const {
    return QCursor::pos();
}

void CFlatComboBox::SetState(State state) {
    // Repaints only on an actual change, since OnTimer calls this on every tick.
    if (m_nState != state) {
        m_nState = state;
        update();
    }
}

void CFlatComboBox::OnTimer() {
    const QPoint cursor = CursorPos();
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    // A press ends tracking; only the combo holding the hot slot turns pressed, and it gives the
    // slot up.
    if (m_bLButtonDown) {
        m_timer.stop();
        if (s_pHot == this) {
            SetState(StatePressed);
            s_pHot = nullptr;
        }
    } else if (window.contains(cursor)) {
        // Another combo still drawn hot keeps this one normal until that
        // one's own timer has seen the cursor leave it.
        if (!s_pHot) {
            s_pHot = this;
            SetState(StateHot);
        }
    } else {
        // Leaving the widget stops the timer until the next mouse move starts it again.
        m_timer.stop();
        if (s_pHot == this)
            s_pHot = nullptr;
        SetState(StateNormal);
    }
}

void CFlatComboBox::mouseMoveEvent(QMouseEvent* event) {
    // Restarting on each move keeps a single timer, and its ticks go on after the cursor leaves,
    // which is how the leave is noticed.
    m_timer.start(10, this);
    QComboBox::mouseMoveEvent(event);
}

void CFlatComboBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_bLButtonDown = true;
    QComboBox::mousePressEvent(event);
}

void CFlatComboBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_bLButtonDown = false;
        // The press stopped tracking, so the combo stays normal until a new mouse move starts the
        // timer again.
        SetState(StateNormal);
    }
    QComboBox::mouseReleaseEvent(event);
}

void CFlatComboBox::timerEvent(QTimerEvent* event) {
    // Other timers pass to the base class.
    if (event->timerId() == m_timer.timerId())
        OnTimer();
    else
        QComboBox::timerEvent(event);
}

void CFlatComboBox::paintEvent(QPaintEvent*) {
    // The field is painted here rather than by the style, whose combo boxes
    // look like push buttons: a plain field in the window colour with the
    // drop-down button at the right, which the flat frame then outlines.
    QStylePainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, isEnabled() ? m_clrBackground : m_clrButton);
    // Example: a 100 x 22 widget with button width 17 gives a button at x 82, y 1, 17 wide and 20
    // high, and an arrow square of side 8 centred in it.
    const QRect button(r.right() - s_nButtonWidth, r.top() + 1, s_nButtonWidth, r.height() - 2);
    painter.fillRect(button, m_clrButton);
    QStyleOption arrow;
    arrow.initFrom(this);
    const int side = std::min(button.width(), button.height()) / 2;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(button.center());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);

    // An editable combo's line edit draws its own text, so the label is painted only for
    // non-editable ones.
    if (!isEditable()) {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        QRect text = r.adjusted(2, 2, -s_nButtonWidth - 2, -2);
        QColor textColor = isEnabled() ? m_clrText : palette().color(QPalette::Disabled, QPalette::Text);
        // Focus shows as a highlighted field only while the drop-down list is closed.
        if (hasFocus() && !view()->isVisible()) {
            painter.fillRect(text, palette().color(QPalette::Highlight));
            textColor = palette().color(QPalette::HighlightedText);
        }
        opt.rect = text.adjusted(2, 0, 0, 0);
        opt.palette.setColor(QPalette::ButtonText, textColor);
        opt.palette.setColor(QPalette::Text, textColor);
        opt.frame = false;
        // The label is drawn inside the edit-field rectangle of the option.
        opt.subControls = QStyle::SC_None;
        painter.drawItemText(opt.rect, Qt::AlignLeft | Qt::AlignVCenter, opt.palette, isEnabled(),
                             opt.currentText, QPalette::ButtonText);
    }

    // The frame is drawn last so it lies over the fills; hot and pressed both pass shadow for the
    // top-left and hilite for the bottom-right.
    switch (m_nState) {
    case StateHot:
    case StatePressed:
        DrawCombo(painter, m_nState, m_clrShadow, m_clrHilite);
        break;
    default:
        DrawCombo(painter, StateNormal, m_clrButton, m_clrButton);
        break;
    }
}

void CFlatComboBox::DrawCombo(QPainter& p, State state, const QColor& topLeft, const QColor& bottomRight) {
    QRect r = rect();
    Draw3dRect(p, r, topLeft, bottomRight);
    Outline(p, r, !isEnabled() ? m_clrHilite : (m_bFramed ? m_clrDkShad : m_clrButton));
    r.adjust(1, 1, -1, -1);

    // Two background outlines, the second one pixel wider, clear the edge between the text area
    // and the button.
    if (m_bFramed || m_bSeparator) {
        QRect text = r;
        text.setRight(r.right() - s_nButtonWidth - 1);
        Outline(p, text, m_clrBackground);
        text.setRight(text.right() + 1);
        Outline(p, text, m_clrBackground);
    }

    // Narrows r to the button area and clears two rings of it in the button colour before the
    // state's own edge is drawn.
    r.setLeft(r.right() - s_nButtonWidth + 1);
    Outline(p, r, m_clrButton);
    r.adjust(1, 1, -1, -1);
    Outline(p, r, m_clrButton);

    // A disabled combo keeps a flat button.
    if (!isEnabled())
        return;
    switch (state) {
    case StateNormal:
        r.adjust(0, -1, 0, 1);
        Outline(p, r, m_clrHilite);
        r.adjust(-1, 0, 0, 0);
        Outline(p, r, m_clrHilite);
        break;
    // Hot draws the button raised; pressed draws it sunken and shifted one pixel right and down.
    case StateHot:
        r.adjust(0, -1, 0, 1);
        Draw3dRect(p, r, m_clrHilite, m_clrShadow);
        break;
    case StatePressed:
        r.adjust(0, -1, 0, 1);
        r.translate(1, 1);
        Draw3dRect(p, r, m_clrShadow, m_clrHilite);
        break;
    }
}

void CFlatComboBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    const bool paletteChange = event->type() == QEvent::PaletteChange && !m_bApplyingColors;
    // ParentChange is handled because SourcePalette reads the parent's palette.
    if (paletteChange || event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange) {
        s_nButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        LoadColors();
    }
}
