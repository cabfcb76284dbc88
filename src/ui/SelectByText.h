#pragma once

#include <QString>

class QComboBox;

// Selects the first item whose text equals text exactly (letter case
// counts). Without such an item an editable combo box shows the text in its
// edit field; a drop-down list has no field and keeps its selection.
void SelectByText(QComboBox* combo, const QString& text);
