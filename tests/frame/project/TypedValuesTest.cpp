// What the user typed stays what the window shows, saves and reopens: a
// cancelled options dialog after a unit change leaves the results in the
// units of their run, a typed decimal is saved as typed, and a save with a
// field that holds no number writes the others and names that field.
#include "ProjectWindow.h"

#include "platform/ProfileKeys.h"
#include "ui/ComparisonTableModel.h"
#include "ui/FlatComboBox.h"
#include "ui/UOMCombo.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>

using namespace CommandIds;

namespace {

using TypedValues = ProjectWindow;

// A unit chosen by the user in a unit list.
void ChooseUnit(QComboBox* combo, int unitId) {
    const int index = combo->findData(unitId);
    ASSERT_GE(index, 0) << unitId;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The default locale (the interface language's) for as long as it lives.
struct InterfaceLocale {
    QLocale saved;
    explicit InterfaceLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~InterfaceLocale() { QLocale::setDefault(saved); }
};

constexpr int kCfm = 12;
constexpr int kKiloPascal = 46;
constexpr int kInchesOfWater = 49;

TEST_F(TypedValues, CancelledOptionsAfterAUnitChangeLeaveTheResultsInTheUnitsOfTheirRun) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 1) << sink->Texts().join('|').toStdString();
    ChooseResultRow(0);
    ChooseUnit(Form()->FlowUnit(), kCfm);
    ChooseUnit(Form()->PressureUnit(), kInchesOfWater);
    int asked = 0;
    optionsAnswer = [&](CTARVIKDoc&) {
        ++asked;
        return false;
    };
    Form()->OnSelectionOptions();
    ASSERT_EQ(asked, 1);

    // The working point lies where the grid says, in m3/h.
    ChooseResultRow(1);
    const double flow = Results()->Grid()->CellValue(1, CInputTabView::kColFlow).toDouble();
    const double ps = Results()->Grid()->CellValue(1, CInputTabView::kColStatic).toDouble();
    const auto list = Results()->GetChart()->series();
    ASSERT_GT(list.size(), CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint));
    const auto* point =
        qobject_cast<QXYSeries*>(list[CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint)]);
    ASSERT_EQ(point->count(), 1);
    EXPECT_NEAR(point->at(0).x(), flow, flow * 1e-6);
    EXPECT_NEAR(point->at(0).y(), ps, std::max(ps * 1e-3, 0.5));

    // A click there: the values in m3/h and Pa, the row's static pressure.
    Results()->ShowValuesAtFlow(flow);
    EXPECT_TRUE(Results()->ValueLabel(0)->text().contains(QStringLiteral("m3/h")))
        << Results()->ValueLabel(0)->text().toStdString();
    const QString stat = Results()->ValueLabel(1)->text();
    EXPECT_FALSE(stat.contains(QStringLiteral("inH2O"))) << stat.toStdString();
    EXPECT_NEAR(stat.section(QLatin1Char(' '), -1).toDouble(), ps, std::max(ps * 0.02, 1.0))
        << stat.toStdString();
}

// 400.5 Pa is 0.4005 kPa.
TEST_F(TypedValues, ATypedDecimalIsSavedAndReopenedAsTyped) {
    // The window as the start-up makes it for the Italian interface.
    const InterfaceLocale italian{QLocale(QLocale::Italian)};
    frame->setLocale(QLocale(QLocale::Italian));
    frame->Command(kFileNew)->trigger();
    ASSERT_NE(Form(), nullptr);
    TypeDuty(QStringLiteral("3600"), QStringLiteral("400,5"));
    Calculate();
    prompts.savePath = settings.Folder() + QStringLiteral("/decimal.txp");
    frame->Command(kFileSave)->trigger();
    ASSERT_TRUE(QFile::exists(prompts.savePath));
    EXPECT_DOUBLE_EQ(Doc()->m_dPressure, 400.5);
    // The field keeps the text typed through the save.
    EXPECT_EQ(Form()->PressureEdit()->text(), QStringLiteral("400,5"));

    frame->Command(kFileClose)->trigger();
    QCoreApplication::processEvents();
    openPath = prompts.savePath;
    frame->Command(kFileOpen)->trigger();
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->PressureEdit()->Value(), std::optional<double>(400.5));
    ChooseUnit(Form()->PressureUnit(), kKiloPascal);
    EXPECT_EQ(Form()->PressureEdit()->text(), QStringLiteral("0.4005"));
}

// A save with one field that holds no number: every other typed value is
// written, the refused field keeps its saved value, and the message names it.
TEST_F(TypedValues, ASaveWithARefusedFieldWritesTheOthersAndNamesIt) {
    const auto pressure = [](const CTARVIKView* f) { return static_cast<QLineEdit*>(f->PressureEdit()); };
    const auto temperature = [](const CTARVIKView* f) {
        return static_cast<QLineEdit*>(f->TemperatureEdit());
    };
    const struct {
        const char* what;
        const char* typed;
        std::function<QLineEdit*(const CTARVIKView*)> field;
        double CTARVIKDoc::*document;
        std::function<QString(const CTARVIKView*)> caption;
    } cases[] = {
        {"pressure", "12x", pressure, &CTARVIKDoc::m_dPressure,
         [](const CTARVIKView* f) { return f->PressureKind()->currentText(); }},
        // Text a number reader would take, which the field refuses.
        {"negative pressure", "-80", pressure, &CTARVIKDoc::m_dPressure,
         [](const CTARVIKView* f) { return f->PressureKind()->currentText(); }},
        {"pressure with an exponent", "1e3", pressure, &CTARVIKDoc::m_dPressure,
         [](const CTARVIKView* f) { return f->PressureKind()->currentText(); }},
        {"temperature", "12x", temperature, &CTARVIKDoc::m_dTemperature,
         [this](const CTARVIKView*) { return language->GetText(640); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        frame->Command(kFileNew)->trigger();
        CTARVIKView* form = Form();
        ASSERT_NE(form, nullptr);
        CTARVIKDoc& doc = *Doc();
        const double before = doc.*c.document;
        TypeInto(form->FlowEdit(), QStringLiteral("5000"));
        TypeInto(form->PressureEdit(), QStringLiteral("120"));
        TypeInto(form->DiameterEdit(), QStringLiteral("630"));
        TypeInto(form->TemperatureEdit(), QStringLiteral("30"));
        TypeInto(form->AltitudeEdit(), QStringLiteral("250"));
        TypeInto(c.field(form), QString::fromLatin1(c.typed));
        ASSERT_TRUE(static_cast<CEditHNum*>(c.field(form))->IsRefused()) << c.what;
        sink->Clear();
        prompts.savePath = settings.Folder() + QStringLiteral("/refused%1.txp").arg(++n);
        frame->Command(kFileSave)->trigger();
        ASSERT_TRUE(QFile::exists(prompts.savePath)) << c.what;
        EXPECT_EQ(doc.*c.document, before) << c.what;
        EXPECT_DOUBLE_EQ(doc.m_dFlow, 5000) << c.what;
        EXPECT_DOUBLE_EQ(doc.m_dDiameter, 630) << c.what;
        EXPECT_DOUBLE_EQ(doc.m_dAltitude, 250) << c.what;
        if (c.document != &CTARVIKDoc::m_dPressure) {
            EXPECT_DOUBLE_EQ(doc.m_dPressure, 120) << c.what;
        }
        if (c.document != &CTARVIKDoc::m_dTemperature) {
            EXPECT_DOUBLE_EQ(doc.m_dTemperature, 30) << c.what;
        }
        const QString caption = c.caption(form).trimmed();
        ASSERT_FALSE(caption.isEmpty()) << c.what;
        const QStringList texts = sink->Texts();
        EXPECT_TRUE(
            std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(caption); }))
            << c.what << ": " << texts.join('|').toStdString();
    }
}

// The project in front saved under `name`, closed and opened again.
class Reopened : public TypedValues {
protected:
    QString SaveCloseAndReopen(const QString& name) {
        const QString path = settings.Folder() + QLatin1Char('/') + name;
        prompts.savePath = path;
        frame->Command(kFileSave)->trigger();
        EXPECT_TRUE(QFile::exists(path));
        frame->Command(kFileClose)->trigger();
        QCoreApplication::processEvents();
        openPath = path;
        frame->Command(kFileOpen)->trigger();
        return path;
    }
    // The project in front saved as `name` holds the bytes of `original`.
    void ExpectSavedAsTheSameBytes(const QString& original, const QString& name) {
        prompts.savePath = settings.Folder() + QLatin1Char('/') + name;
        frame->Command(kFileSaveAs)->trigger();
        QFile a(original), b(prompts.savePath);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        const QByteArray was = a.readAll(), is = b.readAll();
        EXPECT_EQ(was.size(), is.size());
        EXPECT_TRUE(was == is) << "the reopened project saved other bytes";
    }
};

// A project opened in the window and saved again unchanged writes the bytes
// it was read from: what the form shows when it first shows a project (its
// lists, its typed fields in their units) is the project's, not a change.
TEST_F(Reopened, AProjectSavesBackByteForByte) {
    const InterfaceLocale italian{QLocale(QLocale::Italian)};
    frame->setLocale(QLocale(QLocale::Italian));
    frame->Command(kFileNew)->trigger();
    ASSERT_NE(Form(), nullptr);
    ChooseUnit(Form()->FlowUnit(), kCfm);
    ChooseUnit(Form()->PressureUnit(), kInchesOfWater);
    // Neither shows whole in the units the form rounds for display.
    TypeDuty(QStringLiteral("2118,9"), QStringLiteral("1,6079"));
    TypeInto(Form()->HumidityEdit(), QStringLiteral("37,5"));
    TypeInto(Form()->TemperatureEdit(), QStringLiteral("22,3"));
    Calculate();
    ASSERT_GT(ResultRows(), 2) << sink->Texts().join('|').toStdString();
    KeepResultRow(0);
    KeepResultRow(2);
    // The second kept fan ticked on the comparison chart.
    ShowTab(1);
    CComparisonTableModel* model = Compare()->Model();
    model->setData(model->index(1, CComparisonTableModel::kColCheck), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(Doc()->m_arrResults[1][FMR_PLOTTED].toInt(), 1);
    const QString first = SaveCloseAndReopen(QStringLiteral("first.txp"));
    ASSERT_NE(Form(), nullptr);
    EXPECT_FALSE(Doc()->IsModified());
    // The comparison page shows the fans ticked as they were saved, and
    // showing it changes nothing.
    ShowTab(1);
    EXPECT_TRUE(Compare()->Model()->RowAt(1).checked);
    EXPECT_FALSE(Compare()->Model()->RowAt(0).checked);
    EXPECT_FALSE(Doc()->IsModified());
    ShowTab(0);
    // A run in between changes no value the project holds as typed.
    Calculate();
    ExpectSavedAsTheSameBytes(first, QStringLiteral("second.txp"));
}

// Found by the window walk: a fan kept from a run made under other sound
// options held the run's level, which the comparison page worked out anew
// once it was shown after a reopen, so the project saved other bytes.
TEST_F(Reopened, AFanKeptUnderNewSoundOptionsIsSavedWithTheProjectsLevel) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 1) << sink->Texts().join('|').toStdString();
    // Sound pressure at 3 m with one wall, in dB(A), where the run worked
    // out sound power in dB.
    ProfileKeys::kSoundPressure.Set(*settings.Get(), 1);
    ProfileKeys::kAWeighted.Set(*settings.Get(), 1);
    ASSERT_TRUE(Doc()->SetNoiseConditions(3.0, 1));
    KeepResultRow(0);
    const QString first = SaveCloseAndReopen(QStringLiteral("kept.txp"));
    ASSERT_NE(Form(), nullptr);
    ShowTab(1);
    ShowTab(0);
    EXPECT_FALSE(Doc()->IsModified());
    ExpectSavedAsTheSameBytes(first, QStringLiteral("kept-again.txp"));
}

} // namespace

namespace {

// Found by the window walk: a CALCOLA refused for an incomplete duty after a
// unit change left the shown results with the new unit's labels.
TEST_F(TypedValues, ARefusedCalculateLeavesTheResultsInTheUnitsOfTheirRun) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 1) << sink->Texts().join('|').toStdString();
    ChooseUnit(Form()->FlowUnit(), kCfm);
    TypeInto(Form()->PressureEdit(), QString());
    sink->Clear();
    Calculate();
    ASSERT_EQ(sink->Texts().size(), 1);
    ChooseResultRow(1);
    const double flow = Results()->Grid()->CellValue(1, CInputTabView::kColFlow).toDouble();
    Results()->ShowValuesAtFlow(flow);
    EXPECT_TRUE(Results()->ValueLabel(0)->text().contains(QStringLiteral("m3/h")))
        << Results()->ValueLabel(0)->text().toStdString();
    EXPECT_TRUE(Results()->Grid()->HeaderText(CInputTabView::kColFlow).contains(QStringLiteral("m3/h")));
}

} // namespace
