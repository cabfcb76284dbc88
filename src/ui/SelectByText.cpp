/*
 * Picks a combo box entry by exact, case-sensitive text; a missing entry reaches only an editable
 * combo's edit field.
 */
#include "ui/SelectByText.h"

#include <QComboBox>

void SelectByText(QComboBox* combo, const QString& text) {
    if (!combo)
        return;
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (combo->isEditable())
        combo->setEditText(text);
}
