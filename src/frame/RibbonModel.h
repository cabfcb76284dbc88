#pragma once

#include <QString>
#include <vector>

// The ribbon as data: categories, panels and their buttons with command ids,
// label text ids and formats, key tips and image indexes. The RibbonBar
// widget is built from it; tests read it without a window.

// One element of a panel: a button or a separator.
struct RibbonElement {
    bool separator = false;
    int id = 0;            // command id
    int textId = 0;        // label: interface text of this id ...
    QString format;        // ... put into this format; the part after "\n" is the key tip
    int descriptionId = 0; // description (status bar) text id
    int smallImage = -1;   // index in the small image list, -1 none
    int largeImage = -1;   // index in the large image list, -1 none

    static RibbonElement Separator() {
        RibbonElement e;
        e.separator = true;
        return e;
    }
};

struct RibbonPanel {
    int textId = 0;     // panel label text id (0: none)
    QString label;      // fixed label when textId is 0
    int iconImage = -1; // the panel's icon in the small image list
    std::vector<RibbonElement> elements;
    std::vector<RibbonElement> bottomElements; // at the foot of the panel (Exit)
};

struct RibbonCategory {
    int textId = 0; // label text id (0: the fixed label)
    QString label;
    std::vector<RibbonPanel> panels;
};

struct QuickAccessEntry {
    int id = 0;
    bool visible = true;
};

struct RibbonModel {
    // The application button.
    QString mainButtonLabel;
    QString mainButtonKeyTip;
    int mainButtonSize = 45;
    // The main ("File") category: its panel is the application menu.
    RibbonCategory mainCategory;
    // The home category, present when "Options" "SHOWRIBBON" is 1.
    bool hasHomeCategory = false;
    RibbonCategory homeCategory;
    // Default state of the quick-access bar.
    std::vector<QuickAccessEntry> quickAccess;
    // The About button at the right end of the tab row.
    RibbonElement aboutButton;
    // The commands offered first by the customisation sheet.
    std::vector<int> popularCommands;

    // Every button of the main panel and of the home category, in order.
    std::vector<const RibbonElement*> AllButtons() const;
    // The first button with the id in the main panel or the home category.
    const RibbonElement* FindButton(int id) const;
    bool HasButton(int id) const { return FindButton(id) != nullptr; }
};

// The program's ribbon; showHome is the "Options" "SHOWRIBBON" test.
RibbonModel BuildRibbonModel(bool showHome);

// A button's label and key tip: the format with the text in place of "%s",
// split at the first line break.
struct RibbonLabel {
    QString label;
    QString keyTip;
};
RibbonLabel FormatRibbonLabel(const QString& format, const QString& text);
