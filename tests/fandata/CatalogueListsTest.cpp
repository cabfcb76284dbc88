// The catalogue's choice lists on the demo database (what the form's blade,
// hub, angle and material lists show for a blade type, a diameter and a
// temperature), and on small databases of their own for NULLs and errors.

#include "fandata/CatalogueLists.h"
#include "DemoData.h"
#include "TempDatabase.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace CatalogueLists;

template <typename T> std::vector<int> Ids(const std::vector<T>& list) {
    std::vector<int> ids;
    for (const T& e : list)
        ids.push_back(e.id);
    return ids;
}

QStringList Texts(const std::vector<Item>& list) {
    QStringList texts;
    for (const Item& e : list)
        texts << e.text;
    return texts;
}

class CatalogueListsOnDemo : public DemoSuite<false> {};

TEST_F(CatalogueListsOnDemo, BladeTypesByDiameter) {
    const std::vector<BladeType> all = BladeTypes(machines);
    ASSERT_EQ(Ids(all), (std::vector<int>{1, 2, 3, 4, 5}));
    const BladeType& axp = all[1];
    EXPECT_EQ(axp.name, "AXP");
    EXPECT_EQ(axp.textId, 90102);
    EXPECT_EQ(axp.picture, "AXP.bmp");
    EXPECT_EQ(axp.link, "https://www.example.com/selvadon/axial-fans/axp");
    EXPECT_DOUBLE_EQ(axp.densDef, 1.2);

    // Hub ranges of the catalogue: AXL (4) starts at 900 mm, AXH (3) at 500;
    // only AXL reaches 1600. Diameters are compared in whole millimetres.
    struct Case {
        double diameter;
        std::vector<int> ids;
    };
    for (const Case& c :
         {Case{630, {1, 2, 3, 5}}, Case{629.6, {1, 2, 3, 5}}, Case{315, {1}}, Case{1600.4, {4}},
          Case{1600.6, {}}, Case{-630, {}}, Case{std::numeric_limits<double>::quiet_NaN(), {}}}) {
        EXPECT_EQ(Ids(BladeTypes(machines, c.diameter)), c.ids) << c.diameter;
    }
}

TEST_F(CatalogueListsOnDemo, HubTypesFollowBladeTypeAndDiameter) {
    EXPECT_EQ(Texts(HubTypes(machines)),
              (QStringList{"H1-5", "H2-6", "H3-8", "H4-6", "H5-9", "H6-9", "H7-12", "H8-10"}));
    EXPECT_EQ(Texts(HubTypes(machines, 2)), (QStringList{"H2-6", "H3-8", "H5-9"}));
    // AXP at 630 mm: H5-9 starts at 800.
    EXPECT_EQ(Ids(HubTypes(machines, 2, 630)), (std::vector<int>{2, 3}));
    // Every blade type at 630 mm, each hub once.
    EXPECT_EQ(Ids(HubTypes(machines, std::nullopt, 630)), (std::vector<int>{2, 3, 4, 5}));
    // A negative diameter limits nothing for one blade type.
    EXPECT_EQ(Ids(HubTypes(machines, 2, -1)), (std::vector<int>{2, 3, 5}));
    EXPECT_TRUE(HubTypes(machines, 99).empty());
}

TEST_F(CatalogueListsOnDemo, AnglesOfABladeType) {
    EXPECT_EQ(Texts(Angles(machines)), (QStringList{"15", "20", "25", "30", "35", "40", "45"}));
    EXPECT_EQ(Texts(Angles(machines, 2)), (QStringList{"20", "25", "30", "35", "40"}));
    EXPECT_EQ(Ids(Angles(machines, 4)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CatalogueListsOnDemo, MaterialsByBladeTypeAndTemperature) {
    const std::vector<Material> all = Materials(machines);
    ASSERT_EQ(Ids(all), (std::vector<int>{1, 2, 3, 4}));
    // PAG: -40 to 120 C, 75 m/s up to 60 C, 55 m/s at 120 C.
    const Material* pag = Find(all, 2);
    ASSERT_NE(pag, nullptr);
    EXPECT_EQ(pag->name, "PAG");
    EXPECT_EQ(pag->textId, 90202);
    EXPECT_DOUBLE_EQ(pag->minTemp, -40);
    EXPECT_DOUBLE_EQ(pag->maxTemp, 120);
    EXPECT_DOUBLE_EQ(pag->tipSpeed15, 75);
    EXPECT_DOUBLE_EQ(pag->tipSpeedMax, 55);
    EXPECT_DOUBLE_EQ(pag->temp15, 60);
    EXPECT_EQ(Find(all, 9), nullptr);

    struct Case {
        std::optional<int> blade;
        double temperature;
        std::vector<int> ids;
    };
    for (const Case& c : {
             Case{1, 15, {1, 2}},                // AXN: PPG and PAG
             Case{2, 15, {2, 3}},                // AXP: PAG and ALU
             Case{2, 120.4, {2, 3}},             // whole degrees: 120, PAG still
             Case{2, 120.6, {3}},                // 121: aluminium only
             Case{2, 400, {}},                   // above every material
             Case{std::nullopt, 250, {4}},       // any blade type: heat-treated aluminium
             Case{std::nullopt, -30, {2, 3, 4}}, // PPG starts at -20
         }) {
        EXPECT_EQ(Ids(Materials(machines, c.blade, c.temperature)), c.ids)
            << (c.blade ? *c.blade : -1) << " at " << c.temperature;
    }
}

TEST_F(CatalogueListsOnDemo, EverySeriesHasAPictureAndAWebLink) {
    for (const BladeType& b : BladeTypes(machines)) {
        const SeriesPicture s = SeriesPictureOf(machines, b.id);
        EXPECT_EQ(s.picture, b.name + ".bmp");
        EXPECT_TRUE(s.link.startsWith("https://")) << s.link.toStdString();
    }
    const SeriesPicture none = SeriesPictureOf(machines, 99);
    EXPECT_TRUE(none.picture.isEmpty());
    EXPECT_TRUE(none.link.isEmpty());
}

TEST(CatalogueLists, LanguagesOfTheLanguageDatabase) {
    RecordingMessageSink sink;
    CAdoConnection db(&sink);
    ASSERT_TRUE(db.Open(DemoData::Archivi() + DatabaseFiles::kLanguage));
    const std::vector<Item> languages = Languages(&db);
    EXPECT_EQ(Texts(languages), (QStringList{"Italiano", "English"}));
    EXPECT_EQ(Ids(languages), (std::vector<int>{1, 2}));
}

TEST(CatalogueLists, NullValuesAndMissingTablesGiveEmptyValues) {
    TempDatabase file("CREATE TABLE PALA (IDTIPOPALA INTEGER PRIMARY KEY, DESCR TEXT, IDDESCR INTEGER, "
                      "BMP TEXT, LINK TEXT, DENSDEF REAL);"
                      "INSERT INTO PALA VALUES (7, 'AXZ', NULL, NULL, NULL, NULL);");
    RecordingMessageSink sink;
    CAdoConnection db(&sink);
    ASSERT_TRUE(db.Open(file.Path()));
    const std::vector<BladeType> blades = BladeTypes(&db);
    ASSERT_EQ(blades.size(), 1u);
    EXPECT_EQ(blades[0].name, "AXZ");
    EXPECT_TRUE(blades[0].picture.isEmpty());
    EXPECT_TRUE(blades[0].link.isEmpty());
    EXPECT_DOUBLE_EQ(blades[0].densDef, 0);
    const SeriesPicture s = SeriesPictureOf(&db, 7);
    EXPECT_TRUE(s.picture.isEmpty());
    EXPECT_TRUE(s.link.isEmpty());
    // No hub, angle or material tables: empty lists, not a failure.
    EXPECT_TRUE(HubTypes(&db).empty());
    EXPECT_TRUE(Angles(&db, 7).empty());
    EXPECT_TRUE(Materials(&db, 7, 20).empty());
    // No connection at all.
    EXPECT_TRUE(BladeTypes(nullptr).empty());
    EXPECT_TRUE(Languages(nullptr).empty());
}

} // namespace
