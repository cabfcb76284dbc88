/*
 * Tests the database-backed combo boxes on the staged machines database. A CDAOCombo is set up by
 * InitRecordset with a key column and a display column, fed by OpenSource with SQL text or a
 * stored query, then filled by FillFromRecordset. Each item's data holds its record's key, and
 * GetSelectedValue reads a column of the record behind the current item. Further tests cover the
 * language-text combo, the unit combo, the combo's look after a style change, VariantToText
 * formatting and SelectByText matching.
 */
#include "ui/DAOCombo.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "ui/DAOComboExtra.h"
#include "ui/SelectByText.h"
#include "ui/UOMCombo.h"
#include "ui/VariantToText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

QString StageDatabase(const char* name) {
    // BRISANTO_STAGE_DIR must be a string literal macro so it can be pasted in front of
    // "/ARCHIVI"; the name is read as UTF-8.
    return QDir(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI")).filePath(QString::fromUtf8(name));
}

// Collects the texts in index order so a whole list can be checked with one comparison.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The combos on the demo catalogue's machines database.
class DAOComboTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test before its body, so no test runs on a connection that
    // failed to open.
    void SetUp() override { ASSERT_TRUE(m_conn.Open(StageDatabase("FanSelvadon.sqlite"))); }

    // Column 0 is the key and column 1 the text; IDDESCR is selected only so tests can read column
    // 2. ASSERT_TRUE here returns from this helper, not from the test.
    void FillBlades(CDAOCombo& combo) {
        combo.InitRecordset(&m_conn, 0, 1);
        ASSERT_TRUE(combo.OpenSource("SELECT IDTIPOPALA, DESCR, IDDESCR FROM PALA ORDER BY IDTIPOPALA"));
        combo.FillFromRecordset(0);
    }

    // Declared before m_conn so the sink is built first and destroyed last, since m_conn keeps its
    // address.
    RecordingMessageSink m_sink;
    CAdoConnection m_conn{&m_sink};
};

TEST_F(DAOComboTest, FillsItemsWithKeysAndReadsColumnsOfTheSelectedRecord) {
    CDAOCombo combo;
    FillBlades(combo);
    EXPECT_EQ(Items(combo), QStringList({"AXN", "AXP", "AXH", "AXL", "AXR"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.KeyFieldName(), "IDTIPOPALA");
    // Keys 1 to 5 follow the display order because the query orders by key.
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.ItemKey(i), i + 1);

    // Selects by key, not by index: key 4 sits at index 3, "AXL", whose column 2 holds 90104.
    combo.SelectByItemData(4);
    EXPECT_EQ(combo.currentText(), "AXL");
    EXPECT_EQ(combo.GetSelectedValue(2).ToInt32(), 90104);
    EXPECT_EQ(combo.GetSelectedValue(1).ToString(), "AXL");
    combo.SelectByItemData(2);
    EXPECT_EQ(combo.GetSelectedValue(2).ToInt32(), 90102);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(DAOComboTest, AllItemReadsTheRecordTheRecordsetWasOn) {
    CDAOCombo combo;
    FillBlades(combo);
    combo.SelectByItemData(3);
    ASSERT_EQ(combo.GetSelectedValue(1).ToString(), "AXH");
    // 99999 matches no record, yet the read still returns "AXH", the record selected before.
    combo.addItem("All", 99999);
    combo.SelectByItemData(99999);
    EXPECT_EQ(combo.GetSelectedValue(1).ToString(), "AXH");
}

TEST_F(DAOComboTest, UnlistedIdClearsTheSelectionAndReadsNothing) {
    CDAOCombo combo;
    FillBlades(combo);
    // 42 is no key: the selection becomes -1 and the read is empty rather than stale.
    combo.SelectByItemData(42);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_TRUE(combo.GetSelectedValue(1).IsEmpty());
}

TEST_F(DAOComboTest, ItemDataMinusOneReadsNothing) {
    CDAOCombo combo;
    FillBlades(combo);
    combo.addItem("none", -1);
    combo.setCurrentIndex(combo.count() - 1);
    EXPECT_TRUE(combo.GetSelectedValue(1).IsEmpty());
}

TEST_F(DAOComboTest, QueryWithoutRecordsKeepsThePreviousList) {
    CDAOCombo combo;
    FillBlades(combo);
    // The query matches no rows, so the fill leaves the five earlier items in place.
    ASSERT_TRUE(combo.OpenSource("SELECT IDTIPOPALA, DESCR FROM PALA WHERE IDTIPOPALA > 100"));
    combo.FillFromRecordset(0);
    EXPECT_EQ(combo.count(), 5);
}

TEST_F(DAOComboTest, SecondInitKeepsTheFirstColumns) {
    CDAOCombo combo;
    combo.InitRecordset(&m_conn, 0, 1);
    // Only the first InitRecordset takes effect; the 2 and 0 passed here are ignored.
    combo.InitRecordset(&m_conn, 2, 0);
    EXPECT_EQ(combo.KeyColumn(), 0);
    EXPECT_EQ(combo.DisplayColumn(), 1);
    ASSERT_TRUE(combo.OpenSource("SELECT IDTIPOPALA, DESCR, IDDESCR FROM PALA ORDER BY IDTIPOPALA"));
    combo.FillFromRecordset(0);
    EXPECT_EQ(combo.itemText(0), "AXN");
}

TEST_F(DAOComboTest, RefusedSourceReportsFalseWithoutAMessage) {
    CDAOCombo combo;
    combo.InitRecordset(&m_conn, 0, 1);
    // A failed open returns false and posts nothing to the sink, so a caller has to check the
    // result itself.
    EXPECT_FALSE(combo.OpenSource("SELECT NOTHING FROM NO_SUCH_TABLE"));
    EXPECT_EQ(combo.CachedKey(), -1);
    EXPECT_FALSE(combo.OpenSource("qryNoSuchQuery", CDAOCombo::kStored));
    combo.FillFromRecordset(0);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(DAOComboTest, StoredQueriesWithParameters) {
    CDAOCombo combo;
    combo.InitRecordset(&m_conn, 0, 1);
    // kStoredOneInt passes 10 as the stored query's single integer parameter.
    ASSERT_TRUE(combo.OpenSource("qryUnitaPerTipo", CDAOCombo::kStoredOneInt, 10));
    combo.FillFromRecordset(0);
    EXPECT_EQ(Items(combo), QStringList({"W", "kW", "hp"}));
    ASSERT_TRUE(combo.OpenSource("qryPale", CDAOCombo::kStored));
    combo.FillFromRecordset(0);
    EXPECT_EQ(combo.count(), 5);
}

TEST_F(DAOComboTest, ColumnListUsesOnlyExistingColumnsWithDecorations) {
    CDAOCombo combo;
    combo.InitRecordset(&m_conn, 0, 1);
    ASSERT_TRUE(
        combo.OpenSource("SELECT IDTIPOPALA, DESCR, IDDESCR, NULL AS LINK FROM PALA WHERE IDTIPOPALA = 2"));
    // Column 1 is wrapped as "Blade" before and "type" after, giving "Blade AXP type ". Column 5
    // does not exist and is skipped, together with its "x;y".
    combo.FillFromRecordset(2, {1, 5}, {"Blade;type", "x;y"});
    EXPECT_EQ(combo.itemText(0), "Blade AXP type ");
    // A NULL column is left out, a decoration without ';' adds nothing.
    combo.FillFromRecordset(3, {3, 2, 1}, {"a;b", "id", ";"});
    EXPECT_EQ(combo.itemText(0), "90102 AXP  ");
}

TEST_F(DAOComboTest, ExtraComboShowsTheLanguageTextOfTheId) {
    CAdoConnection language(&m_sink);
    ASSERT_TRUE(language.Open(StageDatabase("language.sqlite")));
    CLanguage english;
    ASSERT_TRUE(english.Open("English", &language));
    CDAOComboExtra combo;
    combo.SetLanguage(&english);
    // The display column is IDDESCR; the combo shows the language text for that id, while the item
    // keys still come from column 0.
    combo.InitRecordset(&m_conn, 0, 2);
    ASSERT_TRUE(combo.OpenSource("SELECT IDCATEGORIA, DESCR, IDDESCR FROM MATERIALI ORDER BY IDCATEGORIA"));
    combo.FillFromRecordset(0);
    EXPECT_EQ(Items(combo), QStringList({"Glass-reinforced polypropylene", "Glass-reinforced polyamide",
                                         "Die-cast aluminium", "Heat-treated aluminium"}));
    EXPECT_EQ(combo.ItemKey(2), 3);
}

TEST_F(DAOComboTest, UnitComboListsOneTypeAndGivesFactorAndOffset) {
    CUOMCombo combo;
    combo.InitRecordset(&m_conn, 0, 1);
    // Lists only the units of type 9 and selects id 47. Reading column 2 of "mbar" gives 100.
    combo.LoadUnits(9, 47);
    EXPECT_EQ(Items(combo), QStringList({"Pa", "kPa", "mbar", "mmH2O", "inH2O"}));
    EXPECT_EQ(combo.currentText(), "mbar");
    EXPECT_DOUBLE_EQ(combo.GetSelectedValue(2).ToDouble(), 100.0);

    combo.LoadUnits(1, 2);
    // Column 3 of "°F" reads 32.
    EXPECT_EQ(combo.currentText(), "°F");
    EXPECT_DOUBLE_EQ(combo.GetSelectedValue(3).ToDouble(), 32.0);

    // No units of type 99: the temperature list stays and 3 (K) is found in it.
    combo.LoadUnits(99, 3);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentText(), "K");
}

TEST(DAOComboLook, FramedWithSeparatorOnTheLightColourAfterAStyleChange) {
    CDAOCombo combo;
    EXPECT_TRUE(combo.IsFramed());
    EXPECT_TRUE(combo.HasSeparator());
    // The base colour equals the light colour both at construction and after a StyleChange event.
    // The event also turns the separator back on after SetSeparator(false).
    EXPECT_EQ(combo.palette().color(QPalette::Base), combo.palette().color(QPalette::Light));
    combo.SetSeparator(false);
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(&combo, &change);
    EXPECT_TRUE(combo.HasSeparator());
    EXPECT_EQ(combo.palette().color(QPalette::Base), combo.palette().color(QPalette::Light));
}

TEST(VariantToText, ByType) {
    EXPECT_EQ(VariantToText(Variant()), "NULL");
    EXPECT_EQ(VariantToText(Variant::Null()), "NULL");
    EXPECT_EQ(VariantToText(Variant(int32_t(-42))), "-42");
    // Doubles always print two decimals, whether they are rounded (2.345678 becomes "2.35") or
    // padded (1250 becomes "1250.00").
    EXPECT_EQ(VariantToText(Variant(2.345678)), "2.35");
    EXPECT_EQ(VariantToText(Variant(1250.0)), "1250.00");
    EXPECT_EQ(VariantToText(Variant("H12-6")), "H12-6");
    EXPECT_EQ(VariantToText(Variant::Error(5)), "VT_ERROR");
}

TEST(SelectByText, ExactCaseSensitiveMatchOrEditText) {
    QComboBox list;
    list.addItems({"kPa", "Pa", "pa"});
    SelectByText(&list, "pa");
    EXPECT_EQ(list.currentIndex(), 2);
    // "PA" matches no item because the match is case-sensitive, so the earlier selection at index
    // 2 stays.
    SelectByText(&list, "PA");
    EXPECT_EQ(list.currentIndex(), 2);

    QComboBox editable;
    editable.setEditable(true);
    editable.addItems({"Pa", "kPa"});
    // No item matches, so the editable combo takes the text into its edit field.
    SelectByText(&editable, "bar");
    EXPECT_EQ(editable.currentText(), "bar");
}

} // namespace
