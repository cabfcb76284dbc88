/*
 * Fills a project tab's context menu with actions from the command callback. Save and Close come
 * first when no tab is being dropped. Next come the tab-group commands whose bits are set in
 * allowed, and Cancel follows only during a drop.
 */
#include "frame/TabContextMenu.h"

#include "frame/CommandIds.h"
#include "frame/MdiTabGroups.h"

#include <QMenu>

using namespace CommandIds;

void FillTabContextMenu(QMenu* menu, int allowed, bool tabDrop, const std::function<QAction*(int)>& command) {
    if (!tabDrop) {
        menu->addAction(command(kFileSave));
        menu->addAction(command(kFileClose));
        menu->addSeparator();
    }
    const struct {
        int id;
        int bit;
    } groups[] = {
        {kMdiNewVertGroup, MdiTabGroups::AllowNewVertical},
        {kMdiNewHorzGroup, MdiTabGroups::AllowNewHorizontal},
        {kMdiMoveNextGroup, MdiTabGroups::AllowMoveNext},
        {kMdiMovePrevGroup, MdiTabGroups::AllowMovePrevious},
    };
    // The table's order fixes the menu order; with only AllowMoveNext set, kMdiMoveNextGroup alone
    // is added.
    for (const auto& g : groups)
        if (allowed & g.bit)
            menu->addAction(command(g.id));
    if (tabDrop) {
        menu->addSeparator();
        menu->addAction(command(kMdiCancel));
    }
}
