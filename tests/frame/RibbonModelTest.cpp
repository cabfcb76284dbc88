/*
 * Checks the ribbon model that BuildRibbonModel returns against fixed tables of command, text,
 * description and image ids, as well as label formatting and text lookup in both demo languages.
 * ExpectElements walks one panel's elements beside a Row table, comparing each field in order. The
 * separate tests cover the main panel, the Home category and its setting, the quick access bar
 * with the About button, the splitting of format strings into label and key tip, and whether every
 * shown text id exists in both language tables.
 */
#include "frame/RibbonModel.h"
#include "FrameFakes.h"
#include "frame/CommandIds.h"

#include <gtest/gtest.h>

namespace {

// One expected element. The fields match RibbonElement's id, textId, format, descriptionId,
// smallImage and largeImage, and -1 stands for no image.
struct Row {
    int id;
    int textId;
    const char* format;
    int descriptionId;
    int smallImage;
    int largeImage;
};

// The application menu as the program has always shown it; 0 marks a separator.
const Row kMainPanel[] = {
    {57600, 250, "&%s", 2050, 0, -1},
    {57601, 2012, "%s\nc", 2051, 1, -1},
    {57603, 2052, "%s\ns", 2053, 2, -1},
    {57604, 2054, "%s\na", 2055, 3, -1},
    {0, 0, "", 0, -1, -1},
    {57609, 1230, "%s\nv", 2057, 6, 6},
    {57607, 270, "%s\nx", 2059, 4, 4},
    {32856, 145, "%s\nc", 2061, 5, 5},
    {0, 0, "", 0, -1, -1},
    {57602, 2064, "%s\nc", 2065, 8, 8},
    {102, 148, "%s\nc", 2062, 12, 10},
    {103, 149, "%s\nc", 2063, 11, 7},
};

// Every Home panel button has no large image. The second row shares Open's text id 2012 but has a
// command id of its own.
const Row kHomePanel[] = {
    {57600, 250, "%s\nn", 2050, 0, -1},  {40960, 2012, "%s\nc", 2051, 1, -1},
    {57603, 2052, "%s\ns", 2053, 2, -1}, {57604, 2054, "%s\na", 2055, 3, -1},
    {57609, 1230, "%s\nv", 2057, 6, -1}, {57607, 270, "%s\nx", 2059, 4, -1},
    {32856, 145, "%s\nc", 2061, 5, -1},  {102, 148, "%s\nc", 2062, 10, -1},
    {103, 149, "%s\nc", 2063, 7, -1},
};

// Sizes must be equal before any row is read. SCOPED_TRACE adds the row index to each failure
// message.
template <size_t N> void ExpectElements(const std::vector<RibbonElement>& elements, const Row (&rows)[N]) {
    ASSERT_EQ(elements.size(), N);
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(i);
        const RibbonElement& e = elements[i];
        // For a separator row only the separator flag is checked, and none of its other fields.
        if (rows[i].id == 0) {
            EXPECT_TRUE(e.separator);
            continue;
        }
        EXPECT_FALSE(e.separator);
        EXPECT_EQ(e.id, rows[i].id);
        EXPECT_EQ(e.textId, rows[i].textId);
        EXPECT_EQ(e.format, QString::fromLatin1(rows[i].format));
        EXPECT_EQ(e.descriptionId, rows[i].descriptionId);
        EXPECT_EQ(e.smallImage, rows[i].smallImage);
        EXPECT_EQ(e.largeImage, rows[i].largeImage);
    }
}

TEST(RibbonModel, MainPanelMatchesTheCommandTableInOrder) {
    const RibbonModel m = BuildRibbonModel(true);
    EXPECT_EQ(m.mainButtonLabel, "File");
    EXPECT_EQ(m.mainButtonKeyTip, "f");
    EXPECT_EQ(m.mainButtonSize, 45);
    ASSERT_EQ(m.mainCategory.panels.size(), 1u);
    ExpectElements(m.mainCategory.panels[0].elements, kMainPanel);
    // The bottom elements hold one row, apart from the panel's own list.
    const Row exitRow[] = {{57665, 2067, "%s\nc", 2068, 8, -1}};
    ExpectElements(m.mainCategory.panels[0].bottomElements, exitRow);
}

// With true the Home category exists and holds the cloud open button. Its category and panel share
// text id 340.
TEST(RibbonModel, HomeCategoryHoldsTheCloudOpenAndFollowsTheSetting) {
    const RibbonModel shown = BuildRibbonModel(true);
    ASSERT_TRUE(shown.hasHomeCategory);
    EXPECT_EQ(shown.homeCategory.textId, 340);
    ASSERT_EQ(shown.homeCategory.panels.size(), 1u);
    EXPECT_EQ(shown.homeCategory.panels[0].textId, 340);
    EXPECT_EQ(shown.homeCategory.panels[0].iconImage, 1);
    ExpectElements(shown.homeCategory.panels[0].elements, kHomePanel);
    EXPECT_TRUE(shown.HasButton(CommandIds::kFileOpenRemote));

    // With false there is no Home category and no cloud open button, but Open remains.
    const RibbonModel hidden = BuildRibbonModel(false);
    EXPECT_FALSE(hidden.hasHomeCategory);
    EXPECT_FALSE(hidden.HasButton(CommandIds::kFileOpenRemote));
    EXPECT_TRUE(hidden.HasButton(CommandIds::kFileOpen));
}

TEST(RibbonModel, QuickAccessAboutAndPopularCommands) {
    const RibbonModel m = BuildRibbonModel(true);
    ASSERT_EQ(m.quickAccess.size(), 4u);
    const int ids[] = {57600, 57601, 57603, 57643};
    // The first two entries exist but are hidden, and the last two are visible.
    const bool shown[] = {false, false, true, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(m.quickAccess[i].id, ids[i]);
        EXPECT_EQ(m.quickAccess[i].visible, shown[i]);
    }
    EXPECT_EQ(m.popularCommands, std::vector<int>({57600, 57601, 57603, 57643}));
    EXPECT_EQ(m.aboutButton.id, 57664);
    // The About format, given an empty text, still yields key tip "a".
    EXPECT_EQ(FormatRibbonLabel(m.aboutButton.format, QString()).keyTip, "a");
    EXPECT_EQ(m.aboutButton.smallImage, 0);
}

// The part before the line break becomes the label with the text inserted, and the part after it
// becomes the key tip. A format without a line break yields an empty key tip.
TEST(RibbonModel, LabelFormatsSplitAtTheLineBreak) {
    struct Case {
        const char* format;
        const char* text;
        const char* label;
        const char* keyTip;
    } cases[] = {
        {"&%s", "New", "&New", ""}, {"%s\nc", "Open", "Open", "c"}, {"%s\nx", "Stampa", "Stampa", "x"},
        {"\na", "", "", "a"},       {"%s\nv", "50%s", "50%s", "v"},
    };
    // For "%s\nv" with text "50%s", the label stays "50%s", so the inserted text is not formatted
    // again.
    for (const Case& c : cases) {
        const RibbonLabel l = FormatRibbonLabel(QString::fromLatin1(c.format), QString::fromLatin1(c.text));
        EXPECT_EQ(l.label, QString::fromLatin1(c.label)) << c.format;
        EXPECT_EQ(l.keyTip, QString::fromLatin1(c.keyTip)) << c.format;
    }
}

// Every text id the ribbon shows is in both demo languages.
TEST(RibbonModel, EveryTextIdIsInTheDemoLanguages) {
    const RibbonModel m = BuildRibbonModel(true);
    // Text ids the ribbon uses outside its buttons are added by hand. Each button then adds its
    // text and description ids.
    std::vector<int> ids = {340, 190180, 190230, 190240};
    for (const RibbonElement* e : m.AllButtons()) {
        ids.push_back(e->textId);
        ids.push_back(e->descriptionId);
    }
    for (const char* table : {"Italiano", "English"}) {
        StageLanguage language(table);
        for (int id : ids)
            EXPECT_FALSE(language.Get()->GetText(id).isEmpty()) << table << " " << id;
    }
    // A StageLanguage built without a table name gives the English texts.
    StageLanguage english;
    EXPECT_EQ(english.Get()->GetText(250), "New");
    EXPECT_EQ(english.Get()->GetText(340), "Home");
    StageLanguage italian("Italiano");
    EXPECT_EQ(italian.Get()->GetText(2064), "Chiudi");
}

} // namespace
