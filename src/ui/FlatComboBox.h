#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QComboBox>

// Combo box with a flat frame that turns raised while the mouse is over it
// and pressed while the left button is down. Only one flat combo box of the
// program is drawn hot at a time.
class CFlatComboBox : public QComboBox {
    Q_OBJECT
public:
    enum State { StateNormal = 1, StateHot = 2, StatePressed = 4 };

    explicit CFlatComboBox(QWidget* parent = nullptr);
    ~CFlatComboBox() override;

    void SetSeparator(bool separator) {
        m_bSeparator = separator;
        update();
    }
    void SetFramed(bool framed) {
        m_bFramed = framed;
        update();
    }
    // The palette role the field is filled with (Base unless set); the text
    // is the window text. Where that pair does not read well (a dark scheme)
    // the palette's own field colours are used instead.
    void SetFieldRole(QPalette::ColorRole role);
    QPalette::ColorRole FieldRole() const { return m_fieldRole; }
    QColor FieldBackground() const { return m_clrBackground; }
    QColor FieldText() const { return m_clrText; }
    bool HasSeparator() const { return m_bSeparator; }
    bool IsFramed() const { return m_bFramed; }

    // The state the frame is drawn in.
    State DrawnState() const { return m_nState; }
    bool IsTracking() const { return m_timer.isActive(); }
    static const CFlatComboBox* HotCombo() { return s_pHot; }

    // Reads the colours from the current palette again.
    void LoadColors();
    // Hover tracking, run by the timer every 10 ms while the mouse is over
    // the control; public so the tracking can be stepped without a timer.
    void OnTimer();

protected:
    // Cursor position in global coordinates; a test replaces it.
    virtual QPoint CursorPos() const;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DrawCombo(QPainter& painter, State state, const QColor& topLeft, const QColor& bottomRight);
    void SetState(State state);

    bool m_bLButtonDown = false;
    QColor m_clrHilite, m_clrShadow, m_clrDkShad, m_clrButton, m_clrText, m_clrBackground;
    QPalette::ColorRole m_fieldRole = QPalette::Base;
    bool m_bApplyingColors = false;
    bool m_bSeparator = false;
    bool m_bFramed = false;
    State m_nState = StateNormal;
    QBasicTimer m_timer;

    // Shared by every flat combo box: the drop-down button width and the one
    // combo box currently drawn hot (null for none). A pointer rather than a
    // flag, so a hot combo that is destroyed does not leave the others unable
    // to turn hot.
    static int s_nButtonWidth;
    static CFlatComboBox* s_pHot;
};
