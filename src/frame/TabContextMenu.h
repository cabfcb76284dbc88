#pragma once

#include <functional>

class QAction;
class QMenu;

// The context menu of a project tab: Save, Close and the tab-group commands,
// or, while a tab is dropped, the tab-group commands and Cancel. Tab-group
// commands the allowed bits (MdiTabGroups::AllowedBits) do not permit are left out.
void FillTabContextMenu(QMenu* menu, int allowed, bool tabDrop, const std::function<QAction*(int)>& command);
