/*
 * Each item shows the text that the chosen language table gives for the integer id in the display
 * column.
 */
#include "ui/DAOComboExtra.h"

#include "fandata/Language.h"
#include "fandata/mradors.h"

CDAOComboExtra::CDAOComboExtra(QWidget* parent) : CDAOCombo(parent), m_pLanguage(&g_langUI) {}

Variant CDAOComboExtra::FormatItemText() {
    const int32_t id = Recordset()->GetFieldValue(DisplayColumn()).ToInt32();
    QString text;
    m_pLanguage->GetText(id, text);
    return Variant(text);
}
