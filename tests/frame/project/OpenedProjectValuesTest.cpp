// A project file is one more door for the values a user types: what it
// holds passes the rules the typed values pass and what is set back is
// named; an opened project and a new run show every caption in the units of
// the values under it.
#include "ProjectWindow.h"

#include "document/ProjectFile.h"
#include "platform/ProfileKeys.h"
#include "ui/ComparisonTableModel.h"
#include "ui/DlgOption.h"
#include "ui/UOMCombo.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace CommandIds;

namespace {

class OpenedProject : public ProjectWindow {
protected:
    // Writes `fields` as a project file and opens it in the main window.
    void Open(const ProjectFields& fields, const QString& name) {
        const QString path = settings.Folder() + QLatin1Char('/') + name;
        QString message;
        ASSERT_TRUE(ProjectFile::Write(path, fields, message)) << message.toStdString();
        openPath = path;
        sink->Clear();
        frame->Command(kFileOpen)->trigger();
        ASSERT_NE(Form(), nullptr);
        ASSERT_EQ(Doc()->GetPathName(), path);
    }
    // The captions of the results grid and of the comparison grid.
    QString Captions() const {
        QStringList all;
        for (int c = 0; c < CInputTabView::kColumns; ++c)
            all << Results()->Grid()->HeaderText(c);
        for (int c = 0; c < CComparisonTableModel::kColumns; ++c)
            all << Compare()->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return all.join(QLatin1Char('|'));
    }
};

// Altitude 1e308 m opened as "inf" in the form, -1e308 degrees C as "-inf",
// a density of -1 kg/m3 was shown as -0.06243 lb/ft3, and a minimum
// efficiency of -20 % and a maximum shaft power of 1e308 W stood in the
// limits dialog, whose OK took them. Each is set back and named.
TEST_F(OpenedProject, ImpossibleValuesAreNamedAndNeitherShownNorUsed) {
    ProjectFields file;
    file.m_dAltitude = 1e308;
    file.m_dTemperature = -1e308;
    file.m_dDensity = -1;
    file.m_dOperatingDensity = -1;
    file.m_dLimits[0] = -20;
    file.m_dLimits[1] = 1e308;
    Open(file, QStringLiteral("impossible.txp"));
    ASSERT_EQ(sink->Texts().size(), 1) << sink->Texts().join('|').toStdString();
    const QString said = sink->Texts().front();
    for (const char* field :
         {"temperature", "altitude", "density", "operating density",
          "selection limits: minimum fan efficiency", "selection limits: maximum shaft power"})
        EXPECT_TRUE(said.contains(QStringLiteral("\n- ") + QString::fromLatin1(field))) << field;
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Form()->TemperatureEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(Form()->AltitudeEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(Form()->DensityLabel()->text(), QStringLiteral("1.225 kg/m3"));

    // The limits dialog shows what the selection uses, and its OK keeps it.
    QString efficiency, power;
    optionsAnswer = [&](CTARVIKDoc& doc) {
        DlgOption dialog(doc, *language, settings.Get(), sink, frame.get());
        efficiency = dialog.Edit(DlgOption::MinEfficiency)->text();
        power = dialog.Edit(DlgOption::MaxPower)->text();
        dialog.OnOK();
        return dialog.result() == QDialog::Accepted;
    };
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    sink->Clear();
    Form()->OnSelectionOptions();
    EXPECT_EQ(efficiency, QStringLiteral("0"));
    EXPECT_EQ(power, QStringLiteral("0"));
    EXPECT_TRUE(sink->Texts().isEmpty()) << sink->Texts().join('|').toStdString();
    ASSERT_GT(ResultRows(), 0);
    for (const auto& row : Doc()->m_ventilatore.m_arrSelection)
        EXPECT_DOUBLE_EQ(row.dDensity, 1.225);
}

// Hot humid air in a file: 200 degrees C at 50 % is steam, not air. The
// humidity is set back and named, the temperature stays.
TEST_F(OpenedProject, HotHumidAirFromAFileIsNamed) {
    ProjectFields file;
    file.m_dTemperature = 200;
    file.m_dHumidity = 50;
    Open(file, QStringLiteral("steam.txp"));
    ASSERT_EQ(sink->Texts().size(), 1);
    EXPECT_TRUE(sink->Texts().front().endsWith(QStringLiteral("\n- relative humidity")))
        << sink->Texts().front().toStdString();
    EXPECT_EQ(Form()->TemperatureEdit()->text(), QStringLiteral("200"));
    EXPECT_EQ(Form()->HumidityEdit()->text(), QStringLiteral("0"));
}

// A project saved in cfm and inH2O, with hp and lb/ft3 in the preferences,
// opened with m3/h, Pa and kW over its grids while its unit lists said cfm
// and inH2O.
TEST_F(OpenedProject, ItsCaptionsAreInItsOwnUnits) {
    ProfileKeys::kPowerUnit.Set(settings.Get(), 63);    // hp
    ProfileKeys::kDensityUnit.Set(settings.Get(), 109); // lb/ft3
    ProjectFields file;
    file.m_nUnitFlow = 12;     // cfm
    file.m_nUnitPressure = 49; // inH2O
    Open(file, QStringLiteral("imperial.txp"));
    EXPECT_EQ(Form()->FlowUnit()->currentText(), QStringLiteral("cfm"));
    EXPECT_EQ(Form()->PressureUnit()->currentText(), QStringLiteral("inH2O"));
    const QString captions = Captions();
    for (const char* unit : {"cfm", "inH2O", "hp"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(unit))) << unit << ": " << captions.toStdString();
    for (const char* unit : {"m3/h", "m³/h", "Pa", "kW"})
        EXPECT_FALSE(captions.contains(QString::fromUtf8(unit))) << unit << ": " << captions.toStdString();
    // 1.225 kg/m3 is 1.225 / 16.018463 = 0.07647 lb/ft3.
    EXPECT_EQ(Form()->DensityLabel()->text(), QStringLiteral("0.07647 lb/ft3"));
}

// The density unit changed in the preferences reaches the form's density
// with the next run, as it reaches the results: the label kept "kg/m3"
// after the run until the project was saved.
TEST_F(OpenedProject, TheDensityFollowsTheRunsUnits) {
    ProfileKeys::kDensityUnit.Set(settings.Get(), 109); // lb/ft3, as the preferences' OK stores it
    EXPECT_EQ(Form()->DensityLabel()->text(), QStringLiteral("1.225 kg/m3")); // until the next run
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 0);
    EXPECT_EQ(Form()->DensityLabel()->text(), QStringLiteral("0.07647 lb/ft3"));
}

} // namespace
