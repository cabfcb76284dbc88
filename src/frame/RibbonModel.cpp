/*
 * Builds the ribbon as plain data. BuildRibbonModel fills the File category's one panel, which is
 * the application menu, and adds a home category only when asked; it also sets the quick-access
 * defaults, the About button and the popular commands, with Button as a shorthand for each entry.
 * AllButtons flattens the panels into pointers, FindButton searches them by id, and
 * FormatRibbonLabel splits a format into label and key tip. The pointers point into the model's
 * own vectors, so they last only while that model is alive and unchanged.
 */
#include "frame/RibbonModel.h"

#include "frame/CommandIds.h"

using namespace CommandIds;

namespace {

// A largeImage of -1 means no large picture, so every home button here shows only its small image.
RibbonElement Button(int id, int textId, const char* format, int descriptionId, int smallImage,
                     int largeImage = -1) {
    RibbonElement e;
    e.id = id;
    e.textId = textId;
    e.format = QString::fromLatin1(format);
    e.descriptionId = descriptionId;
    e.smallImage = smallImage;
    e.largeImage = largeImage;
    return e;
}

// The text id shared by the home category's tab and panel.
constexpr int kHomeTextId = 340;

} // namespace

RibbonModel BuildRibbonModel(bool showHome) {
    RibbonModel m;
    m.mainButtonLabel = QStringLiteral("File");
    m.mainButtonKeyTip = QStringLiteral("f");

    m.mainCategory.label = QStringLiteral("File");
    RibbonPanel main;
    // The New entry's format "&%s" has no line break, so FormatRibbonLabel gives it an empty key
    // tip.
    main.elements = {
        Button(kFileNew, 250, "&%s", 2050, 0),
        Button(kFileOpen, 2012, "%s\nc", 2051, 1),
        Button(kFileSave, 2052, "%s\ns", 2053, 2),
        Button(kFileSaveAs, 2054, "%s\na", 2055, 3),
        RibbonElement::Separator(),
        Button(kFilePrintPreview, 1230, "%s\nv", 2057, 6, 6),
        Button(kFilePrint, 270, "%s\nx", 2059, 4, 4),
        Button(kOptions, 145, "%s\nc", 2061, 5, 5),
        RibbonElement::Separator(),
        Button(kFileClose, 2064, "%s\nc", 2065, 8, 8),
        Button(kKuliExport, 148, "%s\nc", 2062, 12, 10),
        Button(kErpCalculation, 149, "%s\nc", 2063, 11, 7),
    };
    // AllButtons adds bottom elements after the panel's elements, so Exit comes last among the
    // main panel's buttons.
    main.bottomElements = {Button(kAppExit, 2067, "%s\nc", 2068, 8)};
    m.mainCategory.panels.push_back(main);

    // The flag is set either way; AllButtons, and with it FindButton, skip homeCategory whenever
    // it is false.
    m.hasHomeCategory = showHome;
    if (showHome) {
        m.homeCategory.textId = kHomeTextId;
        RibbonPanel home;
        home.textId = kHomeTextId;
        home.iconImage = 1;
        home.elements = {
            Button(kFileNew, 250, "%s\nn", 2050, 0),
            Button(kFileOpenRemote, 2012, "%s\nc", 2051, 1),
            Button(kFileSave, 2052, "%s\ns", 2053, 2),
            Button(kFileSaveAs, 2054, "%s\na", 2055, 3),
            Button(kFilePrintPreview, 1230, "%s\nv", 2057, 6),
            Button(kFilePrint, 270, "%s\nx", 2059, 4),
            Button(kOptions, 145, "%s\nc", 2061, 5),
            Button(kKuliExport, 148, "%s\nc", 2062, 10),
            Button(kErpCalculation, 149, "%s\nc", 2063, 7),
        };
        m.homeCategory.panels.push_back(home);
    }

    // Each entry pairs a command id with its starting visibility: New and Open are listed but
    // hidden, Save and Undo are shown.
    m.quickAccess = {{kFileNew, false}, {kFileOpen, false}, {kFileSave, true}, {kEditUndo, true}};
    m.aboutButton.id = kAppAbout;
    // The format has no "%s" and its textId stays 0, so the label is empty and the key tip is "a".
    m.aboutButton.format = QStringLiteral("\na");
    m.aboutButton.smallImage = 0;
    m.popularCommands = {kFileNew, kFileOpen, kFileSave, kEditUndo};
    return m;
}

// The main category comes first, so for an id in both categories (kFileNew, for one) FindButton
// returns the main panel's button.
std::vector<const RibbonElement*> RibbonModel::AllButtons() const {
    std::vector<const RibbonElement*> out;
    auto add = [&out](const RibbonCategory& c) {
        for (const RibbonPanel& p : c.panels) {
            for (const RibbonElement& e : p.elements)
                if (!e.separator)
                    out.push_back(&e);
            for (const RibbonElement& e : p.bottomElements)
                out.push_back(&e);
        }
    };
    add(mainCategory);
    if (hasHomeCategory)
        add(homeCategory);
    return out;
}

const RibbonElement* RibbonModel::FindButton(int id) const {
    for (const RibbonElement* e : AllButtons())
        if (e->id == id)
            return e;
    return nullptr;
}

RibbonLabel FormatRibbonLabel(const QString& format, const QString& text) {
    QString formatted = format;
    // Every "%s" is replaced, not just the first. For example, "%s\ns" with "Save" becomes
    // "Save\ns", which gives label "Save" and key tip "s"; any later line breaks stay in the key
    // tip.
    formatted.replace(QLatin1String("%s"), text);
    const int lineBreak = formatted.indexOf(QLatin1Char('\n'));
    if (lineBreak < 0)
        return {formatted, QString()};
    return {formatted.left(lineBreak), formatted.mid(lineBreak + 1)};
}
