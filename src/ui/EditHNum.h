#pragma once

#include "ui/EditH.h"

// A CEditH that takes only the characters of a number: digits, minus signs
// anywhere, and points when decimals are allowed. A comma is typed as a
// point. How many signs or points end up in the text is not limited here;
// forms that need a clean number check the text themselves.
class CEditHNum : public CEditH {
    Q_OBJECT
public:
    explicit CEditHNum(QWidget* parent = nullptr);

    void SetDecimalsAllowed(bool allowed) { m_bDecimals = allowed; }
    bool DecimalsAllowed() const { return m_bDecimals; }

    // What happens to one typed character.
    enum class KeyAction { Pass, Swallow, TypePoint };
    static KeyAction FilterChar(QChar ch, bool decimalsAllowed);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bDecimals = false;
};
