#pragma once

#include <QColor>
#include <QLineEdit>

// Line edit with its own text, background and border colours, a flat
// one-pixel frame, select-all on focus and an Enter notification to its owner.
class CEditH : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditH(QWidget* parent = nullptr);

    // Colours; setting one marks the colours as custom, so a palette change
    // (the desktop's colour scheme) no longer replaces them.
    void SetTextColor(const QColor& color);
    void SetBackgroundColor(const QColor& color);
    void SetBorderColors(const QColor& enabled, const QColor& disabled);
    void SetCustomColors(bool custom) { m_bCustomColors = custom; }
    bool HasCustomColors() const { return m_bCustomColors; }
    QColor TextColor() const { return m_crText; }
    QColor BackgroundColor() const { return m_crBackground; }
    QColor BorderColor() const { return m_crBorderEnabled; }
    QColor BorderColorDisabled() const { return m_crBorderDisabled; }

    // When set, the control leaves the mouse cursor as it is (no I-beam).
    void SetKeepCursor(bool keep);
    bool KeepCursor() const { return m_bKeepCursor; }

    // The flat frame is drawn only for a control with a client edge; without
    // one the control has no frame at all.
    void SetClientEdge(bool edge);
    bool HasClientEdge() const { return m_bClientEdge; }

signals:
    // Sent to the owner before the control itself handles Enter.
    void EnterPressed();

protected:
    // Draws the field in the refused colours (FieldColors::Refused of its
    // own) while set; its own colours stay as they are.
    void SetRefusedLook(bool refused);
    bool HasRefusedLook() const { return m_bRefused; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoadSystemColors();
    // Reads the colours from the current palette again, unless they are custom.
    void ReloadColors();
    void ApplyColors();

    bool m_bCustomColors = false;
    QColor m_crBorderEnabled;
    QColor m_crBorderDisabled;
    bool m_bKeepCursor = false;
    bool m_bClientEdge = true;
    QColor m_crBackground;
    QColor m_crText;
    bool m_bApplying = false;
    bool m_bRefused = false;
};
