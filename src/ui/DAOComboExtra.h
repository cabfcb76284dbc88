#pragma once

#include "ui/DAOCombo.h"

class CLanguage;

// A database combo whose display column holds a text id (IDDESCR): the items
// show that id's text in the interface language.
class CDAOComboExtra : public CDAOCombo {
    Q_OBJECT
public:
    explicit CDAOComboExtra(QWidget* parent = nullptr);

    // The language table the texts come from (the interface language unless
    // set otherwise).
    void SetLanguage(const CLanguage* language) { m_pLanguage = language; }

protected:
    Variant FormatItemText() override;

private:
    const CLanguage* m_pLanguage;
};
