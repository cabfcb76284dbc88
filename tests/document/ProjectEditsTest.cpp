// The document's named operations, without a window: a value its rule takes
// changes the project and is announced once; one it refuses, or the same
// value again, leaves everything as it was.

#include "document/KeptResult.h"
#include "document/ProjectFile.h"
#include "document/TARVIKDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The changes a document announces.
class Announced {
public:
    explicit Announced(CTARVIKDoc& doc) {
        QObject::connect(&doc, &CTARVIKDoc::Changed, [this](ProjectChange c) { m_changes.push_back(c); });
    }
    const std::vector<ProjectChange>& Changes() const { return m_changes; }

private:
    std::vector<ProjectChange> m_changes;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Everything an operation may write: the project file's bytes and what
// travels with the window only (ErP choices, print switches).
QByteArray State(const CTARVIKDoc& doc) {
    QByteArray s = ProjectFile::ToBytes(doc);
    const ErpChoices e = doc.CurrentErpChoices();
    s += QByteArray::number(e.motorSource) + ',' + QByteArray::number(e.poles) + ',' +
         QByteArray::number(e.power) + ',' + QByteArray::number(e.speedDrive) + ',' +
         QByteArray::number(e.transmission) + ',' + QByteArray::number(e.matched) + ',' +
         QByteArray::number(e.application) + ',' + QByteArray::number(e.userMotorEfficiency) + ',' +
         e.manufacturer.toUtf8() + ',' + e.model.toUtf8() + ',' + QByteArray::number(e.year) + ',' +
         QByteArray::number(doc.m_erp.m_dErpMotorEfficiency);
    for (int32_t sw : doc.CurrentPrintOptions().switches)
        s += ',' + QByteArray::number(sw);
    return s;
}

FANMULTIRESULT KeptFan(double flow) {
    FANMULTIRESULT r;
    r[FMR_FLOW] = flow;
    r[FMR_PLOTTED] = 0;
    return r;
}

// A project with two kept fans, not modified.
void KeepTwoFans(CTARVIKDoc& doc) {
    doc.AppendResult(KeptFan(1000), QStringLiteral("A"));
    doc.AppendResult(KeptFan(2000), QStringLiteral("B"));
}

SelectionOptions Limits(int slot, double value) {
    SelectionOptions o;
    o.limits[static_cast<size_t>(slot)] = value;
    return o;
}

PrintOptions Switches(std::array<int32_t, 6> switches) {
    PrintOptions o;
    o.switches = switches;
    return o;
}

struct Case {
    const char* what;
    ProjectChange change;
    bool saved; // the project file carries the value: the project becomes modified
    // A value the rule takes, other than a new project's.
    std::function<bool(CTARVIKDoc&)> take;
    // Values the rule refuses; none where every value is a possible one.
    std::vector<std::function<bool(CTARVIKDoc&)>> refuse;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"pressure kind",
         ProjectChange::PressureKind,
         true,
         [](CTARVIKDoc& d) { return d.SetPressureKind(1); },
         {[](CTARVIKDoc& d) { return d.SetPressureKind(2); },
          [](CTARVIKDoc& d) { return d.SetPressureKind(-1); }}},
        {"humidity as typed",
         ProjectChange::Air,
         true,
         [](CTARVIKDoc& d) { return d.SetTypedHumidity(55); },
         {[](CTARVIKDoc& d) { return d.SetTypedHumidity(kNaN); },
          [](CTARVIKDoc& d) { return d.SetTypedHumidity(INFINITY); }}},
        {"gas density",
         ProjectChange::Air,
         true,
         [](CTARVIKDoc& d) { return d.SetGasDensity(1.977); },
         {[](CTARVIKDoc& d) { return d.SetGasDensity(0); },
          [](CTARVIKDoc& d) { return d.SetGasDensity(-1.2); },
          [](CTARVIKDoc& d) { return d.SetGasDensity(kNaN); }}},
        {"fan constraints",
         ProjectChange::FanConstraints,
         true,
         [](CTARVIKDoc& d) {
             return d.SetFanConstraints({3, 7, 2, 2, 1, 1});
         },
         {[](CTARVIKDoc& d) {
             return d.SetFanConstraints({3, 7, 2, 2, 1, 2});
         }}},
        {"display units",
         ProjectChange::DisplayUnits,
         true,
         [](CTARVIKDoc& d) {
             return d.SetDisplayUnitIds({13, 45, 1, 88, 122, 84});
         },
         {}},
        // The highest of each range is taken; the next above, a NaN, a
        // distance no listener stands at and walls no list holds are not.
        {"selection limits",
         ProjectChange::SelectionOptions,
         true,
         [](CTARVIKDoc& d) {
             SelectionOptions o = Limits(0, 100);
             o.limits[4] = 1450;
             o.noiseDistance = 3.048;
             o.walls = 3;
             return d.SetSelectionOptions(o);
         },
         {[](CTARVIKDoc& d) { return d.SetSelectionOptions(Limits(0, 100.5)); },
          [](CTARVIKDoc& d) { return d.SetSelectionOptions(Limits(5, -1)); },
          [](CTARVIKDoc& d) { return d.SetSelectionOptions(Limits(6, kNaN)); },
          [](CTARVIKDoc& d) {
              SelectionOptions o;
              o.noiseDistance = 0;
              return d.SetSelectionOptions(o);
          },
          [](CTARVIKDoc& d) {
              SelectionOptions o;
              o.walls = 1.5;
              return d.SetSelectionOptions(o);
          }}},
        {"noise conditions",
         ProjectChange::NoiseConditions,
         true,
         [](CTARVIKDoc& d) { return d.SetNoiseConditions(2.5, 2); },
         {[](CTARVIKDoc& d) { return d.SetNoiseConditions(0, 1); },
          [](CTARVIKDoc& d) { return d.SetNoiseConditions(-3, 1); },
          [](CTARVIKDoc& d) { return d.SetNoiseConditions(kNaN, 0); },
          [](CTARVIKDoc& d) { return d.SetNoiseConditions(2, 4); },
          [](CTARVIKDoc& d) { return d.SetNoiseConditions(2, -1); }}},
        // The ErP block travels with the window, not the file.
        {"ErP choices",
         ProjectChange::Erp,
         false,
         [](CTARVIKDoc& d) {
             ErpChoices c = d.CurrentErpChoices();
             c.motorSource = 4;
             c.userMotorEfficiency = 150; // held as typed: the check refuses it
             c.manufacturer = QStringLiteral("Motori Srl");
             return d.SetErpChoices(c);
         },
         {}},
        // 1 to 99 %, or 0 for none.
        {"ErP motor efficiency",
         ProjectChange::Erp,
         false,
         [](CTARVIKDoc& d) { return d.SetErpMotorEfficiency(0.9); },
         {[](CTARVIKDoc& d) { return d.SetErpMotorEfficiency(0.995); },
          [](CTARVIKDoc& d) { return d.SetErpMotorEfficiency(0.005); },
          [](CTARVIKDoc& d) { return d.SetErpMotorEfficiency(kNaN); }}},
        {"print switches",
         ProjectChange::PrintOptions,
         false,
         [](CTARVIKDoc& d) {
             return d.SetPrintOptions(Switches({0, 1, 1, 0, 0, 1}));
         },
         {[](CTARVIKDoc& d) {
             return d.SetPrintOptions(Switches({2, 0, 0, 0, 0, 0}));
         }}},
        {"print texts",
         ProjectChange::PrintOptions,
         true,
         [](CTARVIKDoc& d) {
             PrintOptions o = d.CurrentPrintOptions();
             o.note = QStringLiteral("Consegna in aprile");
             return d.SetPrintOptions(o);
         },
         {}},
        {"save info",
         ProjectChange::SaveInfo,
         true,
         [](CTARVIKDoc& d) { return d.SetSaveInfo(QStringLiteral("Rossi"), QStringLiteral("Off. 12")); },
         {}},
        {"ticked fans",
         ProjectChange::KeptFans,
         true,
         [](CTARVIKDoc& d) {
             return d.SetTickedFans({{1, true}, {0, false}});
         },
         {}},
        {"a kept fan's point",
         ProjectChange::KeptFans,
         true,
         [](CTARVIKDoc& d) {
             KeptResultPoint p;
             p.flow = 1500;
             return d.SetKeptFanPoint(0, p);
         },
         {[](CTARVIKDoc& d) { return d.SetKeptFanPoint(2, KeptResultPoint{}); },
          [](CTARVIKDoc& d) { return d.SetKeptFanPoint(-1, KeptResultPoint{}); }}},
        {"a kept fan's point reset",
         ProjectChange::KeptFans,
         true,
         [](CTARVIKDoc& d) { return d.ResetKeptFanPoint(1); },
         {[](CTARVIKDoc& d) { return d.ResetKeptFanPoint(2); }}},
    };
    return cases;
}

class ProjectEdits : public ::testing::Test {
protected:
    void SetUp() override {
        KeepTwoFans(doc);
        doc.SetModifiedFlag(false);
    }
    CTARVIKDoc doc;
};

TEST_F(ProjectEdits, ATakenValueChangesTheProjectAndIsAnnouncedOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        CTARVIKDoc d;
        KeepTwoFans(d);
        d.SetModifiedFlag(false);
        const QByteArray before = State(d);
        const Announced announced(d);
        EXPECT_TRUE(c.take(d));
        EXPECT_NE(State(d), before);
        EXPECT_EQ(announced.Changes(), std::vector<ProjectChange>{c.change});
        EXPECT_EQ(d.IsModified(), c.saved);
    }
}

TEST_F(ProjectEdits, TheSameValueAgainChangesNothing) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        CTARVIKDoc d;
        KeepTwoFans(d);
        ASSERT_TRUE(c.take(d));
        d.SetModifiedFlag(false);
        const QByteArray before = State(d);
        const Announced announced(d);
        EXPECT_TRUE(c.take(d));
        EXPECT_EQ(State(d), before);
        EXPECT_TRUE(announced.Changes().empty());
        EXPECT_FALSE(d.IsModified());
    }
}

TEST_F(ProjectEdits, ARefusedValueLeavesTheProjectAsItWas) {
    for (const Case& c : Cases()) {
        for (size_t i = 0; i < c.refuse.size(); ++i) {
            SCOPED_TRACE(std::string(c.what) + " #" + std::to_string(i));
            CTARVIKDoc d;
            KeepTwoFans(d);
            d.SetModifiedFlag(false);
            const QByteArray before = State(d);
            const Announced announced(d);
            EXPECT_FALSE(c.refuse[i](d));
            EXPECT_EQ(State(d), before);
            EXPECT_TRUE(announced.Changes().empty());
            EXPECT_FALSE(d.IsModified());
        }
    }
}

// The switches of a print are not saved: a change of them alone leaves the
// project unmodified, one of its texts with them makes it modified.
TEST_F(ProjectEdits, OnlyThePrintTextsMakeTheProjectModified) {
    PrintOptions o = doc.CurrentPrintOptions();
    o.switches = {0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(doc.SetPrintOptions(o));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_nPrintNoise, 1);
    EXPECT_EQ(doc.m_nPrintGraphPanoramic, 0);
    o.customer = QStringLiteral("Bianchi");
    ASSERT_TRUE(doc.SetPrintOptions(o));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], QStringLiteral("Bianchi"));
}

// Deleting keeps the page's list of plotted fans in step; an index that is
// no kept fan is refused.
TEST_F(ProjectEdits, KeptFansAreDeletedWithThePlottedListInStep) {
    std::vector<uint16_t> plotted = {0, 1};
    const Announced announced(doc);
    EXPECT_FALSE(doc.DeleteKeptFan(2, plotted));
    EXPECT_TRUE(announced.Changes().empty());
    EXPECT_FALSE(doc.IsModified());

    ASSERT_TRUE(doc.DeleteKeptFan(0, plotted));
    ASSERT_EQ(doc.m_arrResults.size(), 1u);
    EXPECT_EQ(doc.ResultName(0), QStringLiteral("B"));
    EXPECT_EQ(plotted, std::vector<uint16_t>{0});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(announced.Changes().size(), 1u);

    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.DeleteAllKeptFans(plotted));
    EXPECT_TRUE(doc.m_arrResults.empty());
    EXPECT_TRUE(plotted.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(announced.Changes().size(), 2u);

    // Nothing left to delete: nothing changes.
    doc.SetModifiedFlag(false);
    ASSERT_TRUE(doc.DeleteAllKeptFans(plotted));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(announced.Changes().size(), 2u);
}

// A tick only writes the records it names, as 1 or 0.
TEST_F(ProjectEdits, TicksWriteOnlyTheNamedFans) {
    doc.m_arrResults[1][FMR_PLOTTED] = 1;
    ASSERT_TRUE(doc.SetTickedFans({{0, true}, {5, true}}));
    EXPECT_EQ(doc.m_arrResults[0][FMR_PLOTTED].toInt(), 1);
    EXPECT_EQ(doc.m_arrResults[1][FMR_PLOTTED].toInt(), 1);
}

} // namespace

namespace {

// While a hold lives the project is marked at once and its changes wait;
// the last hold to end announces each once, in the order made.
TEST_F(ProjectEdits, HeldChangesAreAnnouncedOnceWhenTheLastHoldEnds) {
    const Announced announced(doc);
    {
        const CTARVIKDoc::ChangesHeld outer(doc);
        {
            const CTARVIKDoc::ChangesHeld inner(doc);
            ASSERT_TRUE(doc.SetNoiseConditions(2, 1));
            ASSERT_TRUE(doc.SetPressureKind(1));
            ASSERT_TRUE(doc.SetNoiseConditions(3, 1));
            EXPECT_TRUE(doc.IsModified());
        }
        EXPECT_TRUE(announced.Changes().empty());
    }
    EXPECT_EQ(announced.Changes(),
              (std::vector<ProjectChange>{ProjectChange::NoiseConditions, ProjectChange::PressureKind}));
    // Nothing is held any more.
    ASSERT_TRUE(doc.SetPressureKind(0));
    EXPECT_EQ(announced.Changes().size(), 3u);
}

} // namespace

namespace {

// Every fan kept is a new record, the project modified and one change told.
TEST_F(ProjectEdits, AKeptFanIsAppendedWithItsName) {
    const Announced announced(doc);
    doc.KeepFan(KeptFan(3000), QStringLiteral("C"));
    doc.KeepFan(KeptFan(3000), QStringLiteral("C"));
    ASSERT_EQ(doc.m_arrResults.size(), 4u);
    EXPECT_EQ(doc.ResultName(3), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(Num(doc.m_arrResults[3][FMR_FLOW]), 3000);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(announced.Changes(), std::vector<ProjectChange>(2, ProjectChange::KeptFans));
}

} // namespace
