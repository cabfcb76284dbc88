/*
 * Tests the gas-mixture density calculation and the dialog that applies it to the document. The
 * table check compares stored densities with the ideal-gas law at 0 °C and 1.01325 bar. The mixing
 * cases pass per-gas shares, indexed by table row, to GasMixture::Density under the volumetric or
 * by-mass rule. The dialog fixture types shares into the grid, clicks named buttons, then checks
 * the document density, its modified flag and the texts the recording sink received.
 */
#include "ui/GasMixture.h"
#include "document/TARVIKDoc.h"
#include "platform/RecordingMessageSink.h"
#include "ui/GasPropertyTab.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Finds a gas's index in kGasTable by comparing names as UTF-8 text; returns -1 when no entry
// matches.
int Row(const char* name) {
    for (int i = 0; i < GasMixture::kGases; ++i)
        if (QString::fromUtf8(GasMixture::kGasTable[static_cast<size_t>(i)].name) == QString::fromUtf8(name))
            return i;
    return -1;
}

// Ideal gas at 0 °C and 1.01325 bar: rho = p M / (R T).
double IdealDensity(double molarMassGPerMol) {
    // Pressure in Pa times molar mass in kg/mol, over R times 273.15 K; for 28.96 g/mol this is
    // 101325 x 0.02896 / 2271.1 ≈ 1.292 kg/m3.
    return 101325.0 * molarMassGPerMol / 1000 / (8.314462618 * 273.15);
}

TEST(GasMixture, TableDensitiesMatchTheIdealGasAtNormalConditions) {
    // Dry air 28.96 g/mol, CO2 44.01 g/mol (CO2 is slightly non-ideal: 0.7 %).
    EXPECT_NEAR(GasMixture::kGasTable[static_cast<size_t>(Row("Aria secca"))].density, IdealDensity(28.96),
                0.002);
    EXPECT_NEAR(GasMixture::kGasTable[static_cast<size_t>(Row("Anidride carbonica"))].density,
                IdealDensity(44.01), 0.015);
    EXPECT_NEAR(GasMixture::kGasTable[static_cast<size_t>(Row("Azoto"))].density, IdealDensity(28.014),
                0.002);
    EXPECT_NEAR(GasMixture::kGasTable[static_cast<size_t>(Row("Ossigeno"))].density, IdealDensity(31.998),
                0.002);
}

TEST(GasMixture, MixesByVolumeAndByMass) {
    // Each case gives shares by gas name, the rule, the expected density and a tolerance; half
    // nitrogen and half oxygen by volume is the plain mean (1.2505 + 1.429) / 2 = 1.33975.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, double>> shares;
        GasMixture::Rule rule;
        double expected;
        double tolerance;
    } cases[] = {
        {"half nitrogen, half oxygen by volume",
         {{"Azoto", 50}, {"Ossigeno", 50}},
         GasMixture::Volumetric,
         1.33975,
         1e-12},
        {"half nitrogen, half oxygen by mass",
         {{"Azoto", 50}, {"Ossigeno", 50}},
         GasMixture::ByMass,
         1 / (0.5 / 1.2505 + 0.5 / 1.429),
         1e-12},
        // 78 % N2, 21 % O2, 1 % Ar by volume: molar mass 28.96 g/mol, the dry-air density.
        {"air from its parts",
         {{"Azoto", 78.09}, {"Ossigeno", 20.95}, {"Argo", 0.96}},
         GasMixture::Volumetric,
         IdealDensity(28.96),
         0.003},
        // 10 % CO2 in air by volume: M = 0.9 x 28.96 + 0.1 x 44.01 = 30.465 g/mol.
        {"flue-like gas",
         {{"Aria secca", 90}, {"Anidride carbonica", 10}},
         GasMixture::Volumetric,
         IdealDensity(30.465),
         0.004},
        {"pure gas by mass is the gas", {{"Metano", 100}}, GasMixture::ByMass, 0.717, 1e-12},
    };
    for (const Case& c : cases) {
        // Zero-initialised, so every gas a case does not name has share 0.
        std::array<double, GasMixture::kGases> shares{};
        for (const auto& [name, share] : c.shares)
            shares[static_cast<size_t>(Row(name))] = share;
        double density = 0, total = 0;
        EXPECT_TRUE(GasMixture::Density(shares, c.rule, density, total)) << c.what;
        EXPECT_NEAR(density, c.expected, c.tolerance) << c.what;
    }
}

TEST(GasMixture, TotalOtherThanHundredIsRefused) {
    std::array<double, GasMixture::kGases> shares{};
    shares[0] = 49.5;
    shares[1] = 50;
    shares[2] = -5; // negative shares take no part
    double density = 0, total = 0;
    EXPECT_FALSE(GasMixture::Density(shares, GasMixture::Volumetric, density, total));
    // The total is reported even though Density refuses: 49.5 + 50 = 99.5, with the -5 left out.
    EXPECT_DOUBLE_EQ(total, 99.5);
    EXPECT_EQ(GasMixture::TotalMessage(total), "Tot. gas = 99.50");
    // Shares that add up to 100 only after rounding pass.
    shares = {};
    // Five pairs of 10.1 and 9.9 make exactly 100 on paper, but the doubles need not sum to 100.0
    // exactly.
    for (int i = 0; i < 10; ++i)
        shares[static_cast<size_t>(i)] = 10.1 - 0.2 * (i % 2); // 10.1, 9.9, ...
    EXPECT_TRUE(GasMixture::Density(shares, GasMixture::Volumetric, density, total));
}

class GasDialog : public ::testing::Test {
protected:
    void SetShare(const char* name, double share) {
        // Column 2 holds the share; it is set through EditRole so the cell stores a number rather
        // than text.
        dialog.Grid()->item(Row(name), 2)->setData(Qt::EditRole, share);
    }
    // Buttons are looked up by object name, such as "ok" and "cancel".
    void Click(const char* button) { dialog.findChild<QPushButton*>(button)->click(); }
    CTARVIKDoc doc;
    RecordingMessageSink messages;
    // Declared after doc and messages, so both are constructed before the dialog receives them.
    CGasPropertyTab dialog{doc, &messages};
};

TEST_F(GasDialog, ShowsTheGasTableWithZeroShares) {
    ASSERT_EQ(dialog.Grid()->rowCount(), 21);
    EXPECT_EQ(dialog.Grid()->item(0, 0)->text(), "Argo");
    EXPECT_EQ(dialog.Grid()->item(20, 0)->text(), "Dietilene di cloruro");
    EXPECT_DOUBLE_EQ(dialog.Grid()->item(11, 1)->data(Qt::EditRole).toDouble(), 1.9768);
    EXPECT_EQ(dialog.Grid()->item(5, 2)->data(Qt::EditRole).toDouble(), 0.0);
    EXPECT_EQ(dialog.MixingRule(), GasMixture::Volumetric);
}

TEST_F(GasDialog, OkSetsTheDocumentDensity) {
    SetShare("Azoto", 50);
    SetShare("Ossigeno", 50);
    dialog.SetMixingRule(GasMixture::ByMass);
    Click("ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // By mass the density is the harmonic mean 1 / (0.5 / 1.2505 + 0.5 / 1.429) ≈ 1.3338.
    EXPECT_NEAR(doc.m_dDensity, 1.3338, 5e-5);
    EXPECT_TRUE(messages.Texts().isEmpty());
    // The project file carries the density: closing it now asks about saving.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(GasDialog, WrongTotalIsRefusedAndCancelKeepsTheDensity) {
    const double before = doc.m_dDensity;
    SetShare("Azoto", 49.5);
    SetShare("Ossigeno", 50);
    // Shown first, so the test can tell that a refused OK leaves the dialog open.
    dialog.open();
    Click("ok");
    EXPECT_EQ(messages.Texts(), QStringList{"Tot. gas = 99.50"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(doc.m_dDensity, before);
    Click("cancel");
    EXPECT_FALSE(dialog.isVisible());
    // 0 is QDialog::Rejected.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(doc.m_dDensity, before);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
