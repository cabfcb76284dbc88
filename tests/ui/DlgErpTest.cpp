// The ErP dialog on the demo catalogue (English texts), offscreen: which
// controls show and take input, the verdict and the grades worked by hand
// from Regulation (EU) No 327/2011, and what Close and Print keep.

#include "ui/DlgErp.h"
#include "DemoData.h"
#include "document/TARVIKDoc.h"
#include "ui/ColorRoles.h"
#include "ui/DAOCombo.h"
#include "ui/EditHNum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace {

// Class ids of the demo's motor list (EFFICIENZAMOTORE.IDEFF).
constexpr int kIE2 = 0, kIE3 = 1, kCurve = 2, kDefault = 3, kUser = 4, kIE4 = 5, kIE3at60 = 6;

// The motor-curve dialog replaced by the efficiency it would find.
class TestDlgErp : public DlgErp {
public:
    TestDlgErp(CTARVIKDoc* doc, const QString& description) : DlgErp(doc, description), m_pTestDoc(doc) {}
    int curveRuns = 0;
    double curveEfficiency = 0;

protected:
    void RunMotorCurveDialog() override {
        ++curveRuns;
        m_pTestDoc->m_erp.m_dErpMotorEfficiency = curveEfficiency;
    }

private:
    CTARVIKDoc* m_pTestDoc;
};

class ErpDialog : public DemoSuite<true> {
protected:
    void SetUp() override {
        sink->Clear();
        DocumentContext context;
        context.machines = machines;
        context.language = language;
        context.messages = sink;
        doc = std::make_unique<CTARVIKDoc>(context);
        // A best point as the comparison page leaves it: 60 % static
        // efficiency at 4 kW, at most 4.5 kW on the curve, 1450 rpm.
        DocErp& erp = doc->m_erp;
        erp.m_dErpBestEfficiency = 0.60;
        erp.m_dErpBestFlow = 36000;
        erp.m_dErpBestPressure = 250;
        erp.m_dErpBestPower = 4;
        erp.m_dErpMaxPower = 4.5;
        erp.m_dErpRpm = 1450;
        erp.m_nErpMotorSource = kIE3;
        erp.m_nErpMatched = 1;
    }
    std::unique_ptr<TestDlgErp> Open() {
        return std::make_unique<TestDlgErp>(doc.get(), QStringLiteral("AXP 800 / PAG"));
    }
    static QComboBox* Combo(DlgErp& d, int id) { return qobject_cast<QComboBox*>(d.Control(id)); }
    static void Choose(DlgErp& d, int id, int index) {
        QComboBox* combo = Combo(d, id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static void ChooseMotor(DlgErp& d, int classId) {
        auto* combo = qobject_cast<CDAOCombo*>(d.Control(DlgErp::IDC_MOTOR));
        const int index = combo->findData(classId);
        ASSERT_GE(index, 0) << classId;
        Choose(d, DlgErp::IDC_MOTOR, index);
    }
    static double Number(const DlgErp& d, int id) { return d.ControlText(id).toDouble(); }
    // A motor efficiency outside 1 to 99 % was said (text 6073): no verdict,
    // no results, Print off, and Print says it again and prints nothing.
    void ExpectRefusedEfficiency(DlgErp& d) {
        EXPECT_EQ(sink->Texts(), QStringList{language->GetText(6073)});
        EXPECT_TRUE(d.ControlText(DlgErp::IDC_VERDICT).isEmpty());
        for (int id : {DlgErp::IDC_OVERALL_EFFICIENCY, DlgErp::IDC_MOTOR_EFFICIENCY, DlgErp::IDC_GRADE})
            EXPECT_TRUE(d.ControlText(id).isEmpty()) << id;
        EXPECT_FALSE(d.Control(DlgErp::IDC_PRINT)->isEnabled());
        sink->Clear();
        d.OnPrint();
        EXPECT_EQ(sink->Texts(), QStringList{language->GetText(6073)});
        EXPECT_EQ(d.m_nPrintRequest, 0);
        EXPECT_TRUE(d.isVisible());
    }
    static QColor VerdictColor(const DlgErp& d) {
        return d.Control(DlgErp::IDC_VERDICT)->palette().color(QPalette::WindowText);
    }

    std::unique_ptr<CTARVIKDoc> doc;
};

TEST_F(ErpDialog, OpensOnTheDocumentsChoices) {
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "ErP check - AXP 800 / PAG");
    EXPECT_EQ(Combo(*d, DlgErp::IDC_APPLICATION)->count(), 9);
    EXPECT_EQ(Combo(*d, DlgErp::IDC_APPLICATION)->currentIndex(), DlgErp::kApplicableEntry);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_MOTOR), "IE3 50 Hz");
    // The motor list in its order, with the three kinds that are no rated motors.
    QStringList motors;
    for (int i = 0; i < Combo(*d, DlgErp::IDC_MOTOR)->count(); ++i)
        motors << Combo(*d, DlgErp::IDC_MOTOR)->itemText(i);
    EXPECT_EQ(motors, QStringList({"IE3 50 Hz", "IE2 50 Hz", "IE4 50 Hz", "IE3 60 Hz", "Motor curve (points)",
                                   "The regulation's default motor", "Efficiency typed by the user"}));
    // Without a speed drive only the poles of 1450 rpm at 50 Hz: 4.
    EXPECT_EQ(Combo(*d, DlgErp::IDC_POLES)->count(), 1);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES), "4");
    // The smallest 4-pole IE3 motor that covers 4.5 kW.
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POWER), "5.50");
    EXPECT_FALSE(d->Control(DlgErp::IDC_PRINT)->isEnabled());
    EXPECT_EQ(d->m_nPrintRequest, 0);
    EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(ErpDialog, ControlsShownAndEnabledByMotorApplicationAndDrive) {
    struct Case {
        int motor, application, speedDrive;
        // shown: poles label, poles, user efficiency, power label, power, motor-curve button
        bool polesLabel, poles, userEff, powerLabel, power, diagram;
        bool inputsEnabled, polesEnabled, note;
    } cases[] = {
        {kIE3, 8, 0, true, true, false, true, true, false, true, false, false},
        {kIE3, 8, 1, true, true, false, true, true, false, true, true, false},
        {kIE2, 8, 0, true, true, false, true, true, false, true, false, false},
        {kIE3at60, 8, 1, true, true, false, true, true, false, true, true, false},
        {kCurve, 8, 0, false, false, false, false, false, true, true, false, false},
        {kDefault, 8, 0, false, false, false, false, false, false, true, false, false},
        {kUser, 8, 0, true, false, true, false, false, false, true, false, false},
        {kIE3, 0, 0, true, true, false, true, true, false, false, false, true},
        {kUser, 3, 1, true, false, true, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        auto d = Open();
        d->show();
        Choose(*d, DlgErp::IDC_SPEED_DRIVE, c.speedDrive);
        ChooseMotor(*d, c.motor);
        Choose(*d, DlgErp::IDC_APPLICATION, c.application);
        const auto shown = [&](int id) { return d->Control(id)->isVisible(); };
        const auto enabled = [&](int id) { return d->Control(id)->isEnabled(); };
        const std::string what = "motor " + std::to_string(c.motor) + " application " +
                                 std::to_string(c.application) + " drive " + std::to_string(c.speedDrive);
        EXPECT_EQ(shown(DlgErp::IDC_POLES_LABEL), c.polesLabel) << what;
        EXPECT_EQ(shown(DlgErp::IDC_POLES), c.poles) << what;
        EXPECT_EQ(shown(DlgErp::IDC_USER_EFFICIENCY), c.userEff) << what;
        EXPECT_EQ(shown(DlgErp::IDC_POWER_LABEL), c.powerLabel) << what;
        EXPECT_EQ(shown(DlgErp::IDC_POWER), c.power) << what;
        EXPECT_EQ(shown(DlgErp::IDC_DIAGRAM), c.diagram) << what;
        for (int id : {DlgErp::IDC_CALCULATE, DlgErp::IDC_MOTOR, DlgErp::IDC_POWER, DlgErp::IDC_SPEED_DRIVE,
                       DlgErp::IDC_MATCHING, DlgErp::IDC_TRANSMISSION, DlgErp::IDC_USER_EFFICIENCY})
            EXPECT_EQ(enabled(id), c.inputsEnabled) << what << " control " << id;
        EXPECT_EQ(enabled(DlgErp::IDC_POLES), c.polesEnabled) << what;
        EXPECT_EQ(shown(DlgErp::IDC_APPLICATION_NOTE), c.note) << what;
        if (c.note) {
            EXPECT_EQ(d->ControlText(DlgErp::IDC_APPLICATION_NOTE), language->GetText(5669));
        }
        if (c.userEff) {
            EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES_LABEL), "Motor efficiency [%]") << what;
        } else if (c.polesLabel) {
            EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES_LABEL), "Poles") << what;
        }
        // The hidden result rows stay hidden.
        EXPECT_FALSE(shown(DlgErp::IDC_GRADE_HIDDEN));
        EXPECT_FALSE(shown(DlgErp::IDC_CANCEL));
        EXPECT_TRUE(shown(DlgErp::IDC_TARGET));
    }
}

TEST_F(ErpDialog, CategoryAPassesInGreenAndTheGradeFollowsTheMotorClass) {
    auto d = Open();
    d->OnCalculate();
    // Worked by hand (EU 327/2011, Annex II, axial fan, static, 0.125-10 kW):
    // 4-pole IE3 5.5 kW motor, 89.6 %; Pe = 4 / 0.896 = 4.4643 kW;
    // target = 2.74 ln 4.4643 - 6.33 + 40 = 37.769 %; eta_e = 60 x 0.896 =
    // 53.76 %; grade N = 53.76 - (2.74 ln 4.4643 - 6.33) = 55.991.
    EXPECT_NEAR(doc->m_erp.m_dErpTarget, 37.7693, 1e-4);
    EXPECT_NEAR(doc->m_erp.m_dErpEfficiency, 53.76, 1e-9);
    EXPECT_NEAR(doc->m_erp.m_dErpGrade, 55.9907, 1e-4);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_TARGET), "37.77");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_OVERALL_EFFICIENCY), "53.76");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_GRADE), "55.99");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_CATEGORY), "A");
    EXPECT_EQ(Number(*d, DlgErp::IDC_MOTOR_EFFICIENCY), 89.6);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_CM), "1.0");
    EXPECT_EQ(Number(*d, DlgErp::IDC_BEST_EFFICIENCY), 60);
    EXPECT_EQ(Number(*d, DlgErp::IDC_BEST_FLOW), 10); // m3/s
    EXPECT_EQ(d->ControlText(DlgErp::IDC_RPM), "1450");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_VERDICT), language->GetText(8047));
    EXPECT_EQ(VerdictColor(*d), ColorRole::kPass);
    EXPECT_TRUE(d->Control(DlgErp::IDC_PRINT)->isEnabled());

    // IE2: the 5.5 kW motor has 87.7 %; Pe = 4.5610 kW, target 37.828 %,
    // eta_e = 52.62 %, N = 52.62 - (2.74 ln 4.5610 - 6.33) = 54.792.
    ChooseMotor(*d, kIE2);
    d->OnCalculate();
    EXPECT_NEAR(doc->m_erp.m_dErpMotorEfficiency, 0.877, 1e-12);
    EXPECT_NEAR(doc->m_erp.m_dErpTarget, 37.8281, 1e-4);
    EXPECT_NEAR(doc->m_erp.m_dErpGrade, 54.7919, 1e-4);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_GRADE), "54.79");
    EXPECT_EQ(VerdictColor(*d), ColorRole::kPass);
}

TEST_F(ErpDialog, CategoryCFailsInRed) {
    // A poor fan: 35 % at 20 kW (at most 21 kW), 960 rpm (6 poles), on a
    // low-efficiency transmission, components not matched.
    DocErp& erp = doc->m_erp;
    erp.m_dErpBestEfficiency = 0.35;
    erp.m_dErpBestPower = 20;
    erp.m_dErpMaxPower = 21;
    erp.m_dErpRpm = 960;
    erp.m_nErpMatched = 0;
    auto d = Open();
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES), "6");
    Choose(*d, DlgErp::IDC_TRANSMISSION, 1);
    // eta_T = 0.96 at 20 kW: motors from 21 / 0.96 = 21.9 kW, so 22 kW;
    // 6-pole IE3 22 kW: 93.0 - 1.5 x (1 + 0.5 / 22) = 91.5 %.
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POWER), "22.00");
    d->OnCalculate();
    // By hand (10-500 kW): Pe = 20 / (0.915 x 0.96) = 22.769 kW;
    // target = 0.78 ln 22.769 - 1.88 + 40 = 40.558 %;
    // eta_e = 35 x 0.96 x 0.915 x 0.9 = 27.670 %; N = 27.670 - (0.78 ln 22.769 - 1.88) = 27.112.
    EXPECT_NEAR(erp.m_dErpTransmissionEfficiency, 0.96, 1e-12);
    EXPECT_NEAR(erp.m_dErpTarget, 40.5578, 1e-4);
    EXPECT_NEAR(erp.m_dErpEfficiency, 27.6696, 1e-4);
    EXPECT_NEAR(erp.m_dErpGrade, 27.1118, 1e-4);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_CATEGORY), "C");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_CM), "0.9");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_TARGET), "40.56");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_GRADE), "27.11");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_VERDICT), language->GetText(5669));
    EXPECT_EQ(VerdictColor(*d), ColorRole::kFail);
    EXPECT_EQ(erp.m_bErpPass, 0);
}

// Without a motor efficiency there is no verdict either, as for a refused
// typed one: the verdict's place says the motor efficiency's rule (it said
// "NOT COMPLIANT"). A fan without power is not compliant.
TEST_F(ErpDialog, NoEfficiencyOrPowerShowsTheFailureWithoutAGrade) {
    struct Case {
        const char* what;
        int motor;
        double userEfficiency, bestPower, rpm;
        bool message;
        int verdict; // text id
    } cases[] = {
        {"no best power", kIE3, 0, 0, 1450, false, 5669},
        // 3500 rpm is no motor speed at 50 Hz: no poles, no rated motor.
        {"no rated motor", kIE3, 0, 4, 3500, false, 6073},
        {"motor curve not typed", kCurve, 0, 4, 1450, false, 6073},
    };
    for (const Case& c : cases) {
        sink->Clear();
        doc->m_erp.m_dErpBestPower = c.bestPower;
        doc->m_erp.m_dErpRpm = c.rpm;
        doc->m_erp.m_dErpGrade = 12.5; // left from an earlier check
        auto d = Open();
        ChooseMotor(*d, c.motor);
        qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_USER_EFFICIENCY))
            ->setText(QString::number(c.userEfficiency));
        d->OnCalculate();
        EXPECT_EQ(d->ControlText(DlgErp::IDC_VERDICT), language->GetText(c.verdict)) << c.what;
        EXPECT_EQ(VerdictColor(*d), ColorRole::kFail) << c.what;
        for (int id :
             {DlgErp::IDC_TARGET, DlgErp::IDC_GRADE, DlgErp::IDC_OVERALL_EFFICIENCY, DlgErp::IDC_CATEGORY})
            EXPECT_TRUE(d->ControlText(id).isEmpty())
                << c.what << " " << id << " " << d->ControlText(id).toStdString();
        EXPECT_EQ(sink->Messages().size(), c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_EQ(sink->Texts().value(0), language->GetText(6073)) << c.what;
        }
        EXPECT_FALSE(std::isnan(doc->m_erp.m_dErpGrade)) << c.what;
        EXPECT_FALSE(std::isinf(doc->m_erp.m_dErpEfficiency)) << c.what;
    }
}

// A user's motor efficiency outside 1 to 99 % is refused with its message:
// no verdict, no results and no print come from it. 120 % was questioned,
// then passed as "CONFORME" and printed.
TEST_F(ErpDialog, UserEfficiencyOutsideOneToNinetyNineIsRefused) {
    for (const char* typed : {"120", "99.5", "0.5", "0", "-5"}) {
        SCOPED_TRACE(typed);
        sink->Clear();
        doc->m_erp.m_dErpMotorEfficiency = 0.6;
        auto d = Open();
        d->show();
        ChooseMotor(*d, kUser);
        d->OnCalculate(); // a verdict from an accepted value first
        qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_USER_EFFICIENCY))
            ->setText(QString::fromLatin1(typed));
        sink->Clear();
        d->OnCalculate();
        ExpectRefusedEfficiency(*d);
    }
    // The edges are motor efficiencies.
    for (const char* typed : {"1", "99"}) {
        sink->Clear();
        auto d = Open();
        ChooseMotor(*d, kUser);
        qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_USER_EFFICIENCY))
            ->setText(QString::fromLatin1(typed));
        d->OnCalculate();
        EXPECT_TRUE(sink->Texts().isEmpty()) << typed;
        EXPECT_FALSE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty()) << typed;
        EXPECT_NEAR(doc->m_erp.m_dErpMotorEfficiency, QString::fromLatin1(typed).toDouble() / 100, 1e-12);
    }
}

// The year says so when its text is no year, as the number fields do: it
// stays as typed, is marked, and neither a verdict nor a print comes while
// it is. Keys that made no year were dropped, so "2O26" became 226.
TEST_F(ErpDialog, YearThatIsNoYearIsSaidAndNothingIsComputed) {
    doc->m_erp.m_wErpYear = 2020;
    for (const char* typed : {"99999", "2O26", "-1", ""}) {
        SCOPED_TRACE(typed);
        sink->Clear();
        auto d = Open();
        d->show();
        auto* year = qobject_cast<CEditHNum*>(d->Control(DlgErp::IDC_YEAR));
        ASSERT_NE(year, nullptr);
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QString::fromLatin1(typed));
        if (!*typed)
            QTest::keyClick(year, Qt::Key_Delete);
        EXPECT_EQ(year->text(), QString::fromLatin1(typed));
        EXPECT_EQ(year->IsRefused(), *typed != 0);
        d->OnCalculate();
        EXPECT_EQ(sink->Texts(), QStringList{CEditHNum::RefusedText()});
        EXPECT_TRUE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty());
        sink->Clear();
        d->OnPrint();
        EXPECT_EQ(sink->Texts(), QStringList{CEditHNum::RefusedText()});
        EXPECT_EQ(d->m_nPrintRequest, 0);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(doc->m_erp.m_wErpYear, 2020);
    }
}

// The user's motor efficiency typed by keys in the interface language is
// the efficiency calculated with: "85,5" in Italian was taken as no number
// and the efficiency before it (here 60 %) silently stayed.
TEST_F(ErpDialog, UserEfficiencyIsReadInTheInterfaceLanguage) {
    struct Case {
        QLocale::Language language;
        const char* typed;
        double efficiency; // as a fraction
    };
    const Case cases[] = {
        {QLocale::Italian, "85,5", 0.855},
        {QLocale::Italian, "85.5", 0.855},
        {QLocale::English, "85.5", 0.855},
    };
    const QLocale saved;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        doc->m_erp.m_dErpUserMotorEfficiency = 60;
        auto d = Open();
        ChooseMotor(*d, kUser);
        auto* edit = qobject_cast<CEditHNum*>(d->Control(DlgErp::IDC_USER_EFFICIENCY));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        d->OnCalculate();
        EXPECT_NEAR(doc->m_erp.m_dErpMotorEfficiency, c.efficiency, 1e-12) << c.typed;
    }
    QLocale::setDefault(saved);
}

TEST_F(ErpDialog, CloseKeepsTheChoicesOnScreen) {
    auto d = Open();
    ChooseMotor(*d, kIE4);
    Choose(*d, DlgErp::IDC_SPEED_DRIVE, 1);
    Choose(*d, DlgErp::IDC_TRANSMISSION, 2);
    qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_MANUFACTURER))->setText("Selvadon");
    qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_MODEL))->setText("AXP-800");
    qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_YEAR))->setText("2024");
    qobject_cast<QPushButton*>(d->Control(DlgErp::IDC_CLOSE))->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->m_nPrintRequest, 0);
    const DocErp& erp = doc->m_erp;
    EXPECT_EQ(erp.m_nErpMotorSource, kIE4);
    EXPECT_EQ(erp.m_nErpSpeedDrive, 1);
    EXPECT_EQ(erp.m_nErpTransmission, 2);
    EXPECT_EQ(erp.m_strErpManufacturer, "Selvadon");
    EXPECT_EQ(erp.m_strErpModel, "AXP-800");
    EXPECT_EQ(erp.m_wErpYear, 2024);

    // Opened again, the dialog shows them.
    auto again = Open();
    EXPECT_EQ(again->ControlText(DlgErp::IDC_MOTOR), "IE4 50 Hz");
    EXPECT_EQ(Combo(*again, DlgErp::IDC_TRANSMISSION)->currentIndex(), 2);
    EXPECT_EQ(again->ControlText(DlgErp::IDC_MANUFACTURER), "Selvadon");
    EXPECT_EQ(again->ControlText(DlgErp::IDC_YEAR), "2024");
}

TEST_F(ErpDialog, TheYearTakesFourDigitsAndNeverWraps) {
    doc->m_erp.m_wErpYear = 2020;
    auto d = Open();
    auto* year = qobject_cast<QLineEdit*>(d->Control(DlgErp::IDC_YEAR));
    // Typed or pasted, a text that is no year of at most four digits
    // leaves the year as it was.
    for (const char* text : {"99999", "70000", "-1", "20x1"}) {
        year->setText(QString::fromLatin1(text));
        d->UpdateData(true);
        EXPECT_EQ(doc->m_erp.m_wErpYear, 2020) << text;
    }
    year->setText(QStringLiteral("2025"));
    d->UpdateData(true);
    EXPECT_EQ(doc->m_erp.m_wErpYear, 2025);
}

TEST_F(ErpDialog, PrintChecksWithTheChoicesOnScreen) {
    auto d = Open();
    d->OnCalculate();
    ASSERT_NEAR(doc->m_erp.m_dErpMotorEfficiency, 0.896, 1e-12);
    // Another class chosen after Calculate: Print checks with it.
    ChooseMotor(*d, kIE4);
    qobject_cast<QPushButton*>(d->Control(DlgErp::IDC_PRINT))->click();
    EXPECT_EQ(d->m_nPrintRequest, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(doc->m_erp.m_nErpMotorSource, kIE4);
    // 4-pole IE4 5.5 kW: 91.9 %.
    EXPECT_NEAR(doc->m_erp.m_dErpMotorEfficiency, 0.919, 1e-12);
    EXPECT_NEAR(doc->m_erp.m_dErpEfficiency, 60 * 0.919, 1e-9);
}

TEST_F(ErpDialog, SixtyHertzClassUsesTheSixtyHertzSpeedRanges) {
    // 1700 rpm: a 2-pole speed at 50 Hz, a 4-pole one at 60 Hz.
    doc->m_erp.m_dErpRpm = 1700;
    auto d = Open();
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES), "2");
    ChooseMotor(*d, kIE3at60);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES), "4");
    // With a speed drive every pole count is offered.
    Choose(*d, DlgErp::IDC_SPEED_DRIVE, 1);
    EXPECT_EQ(Combo(*d, DlgErp::IDC_POLES)->count(), 4);
    Choose(*d, DlgErp::IDC_POLES, 3);
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POLES), "8");
    EXPECT_EQ(d->ControlText(DlgErp::IDC_POWER), "5.50");
}

TEST_F(ErpDialog, MotorCurveButtonRunsTheCurveThenCalculates) {
    auto d = Open();
    ChooseMotor(*d, kCurve);
    EXPECT_EQ(doc->m_erp.m_dErpMotorEfficiency, 0);
    d->curveEfficiency = 0.85;
    qobject_cast<QPushButton*>(d->Control(DlgErp::IDC_DIAGRAM))->click();
    EXPECT_EQ(d->curveRuns, 1);
    EXPECT_NEAR(doc->m_erp.m_dErpEfficiency, 51.0, 1e-9);
    EXPECT_EQ(Number(*d, DlgErp::IDC_MOTOR_EFFICIENCY), 85);
    EXPECT_EQ(VerdictColor(*d), ColorRole::kPass);
}

} // namespace

namespace {

TEST_F(ErpDialog, PrintStaysOffForAnOpenerThatCannotPrint) {
    auto d = Open();
    d->SetPrintAvailable(false);
    d->OnCalculate();
    EXPECT_FALSE(d->Control(DlgErp::IDC_PRINT)->isEnabled());
}

} // namespace

namespace {

// A refused user efficiency is said as every number field says it, and
// nothing is worked out: Calculate ran with the efficiency stored before
// and showed its verdict under the text the user had typed.
TEST_F(ErpDialog, RefusedUserEfficiencyIsSaidAndNothingIsComputed) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English));
    for (const char* typed : {"85,5", "abc", "inf", ""}) {
        SCOPED_TRACE(typed);
        sink->Clear();
        doc->m_erp.m_dErpUserMotorEfficiency = 60;
        doc->m_erp.m_dErpMotorEfficiency = 0.6;
        auto d = Open();
        d->show();
        ChooseMotor(*d, kUser);
        auto* edit = qobject_cast<CEditHNum*>(d->Control(DlgErp::IDC_USER_EFFICIENCY));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        if (!*typed)
            QTest::keyClick(edit, Qt::Key_Delete);
        ASSERT_EQ(edit->text(), QString::fromLatin1(typed));
        d->OnCalculate();
        EXPECT_EQ(sink->Texts(), QStringList{CEditHNum::RefusedText()});
        EXPECT_TRUE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty());
        EXPECT_TRUE(d->ControlText(DlgErp::IDC_OVERALL_EFFICIENCY).isEmpty());
        EXPECT_EQ(doc->m_erp.m_dErpMotorEfficiency, 0.6);
        // Print neither checks nor closes with it.
        sink->Clear();
        d->OnPrint();
        EXPECT_EQ(sink->Texts(), QStringList{CEditHNum::RefusedText()});
        EXPECT_EQ(d->m_nPrintRequest, 0);
        EXPECT_TRUE(d->isVisible());
    }
    QLocale::setDefault(saved);
}

// The stored user efficiency is shown in a form the field reads back, so
// Calculate works with it untouched (an exponent form was refused).
TEST_F(ErpDialog, StoredUserEfficiencyIsShownAsTheFieldReadsIt) {
    for (double stored : {0.00001, 85.5, 1e16}) {
        SCOPED_TRACE(stored);
        sink->Clear();
        doc->m_erp.m_nErpMotorSource = kUser;
        doc->m_erp.m_dErpUserMotorEfficiency = stored;
        doc->m_erp.m_dErpMotorEfficiency = 0.6;
        auto d = Open();
        auto* edit = qobject_cast<CEditHNum*>(d->Control(DlgErp::IDC_USER_EFFICIENCY));
        EXPECT_FALSE(edit->IsRefused()) << edit->text().toStdString();
        d->OnCalculate();
        // Read as the number it is: a motor efficiency, or one outside
        // 1 to 99 % refused with its own message, never as no number.
        EXPECT_FALSE(sink->Texts().contains(CEditHNum::RefusedText()));
        if (stored >= 1 && stored <= 99) {
            EXPECT_DOUBLE_EQ(doc->m_erp.m_dErpMotorEfficiency, stored / 100);
        } else {
            EXPECT_EQ(sink->Texts(), QStringList{language->GetText(6073)});
            EXPECT_DOUBLE_EQ(doc->m_erp.m_dErpMotorEfficiency, 0.6);
        }
    }
}

// A verdict is the verdict of the inputs it was worked out from: after any
// of them changes it is gone until Calculate runs again.
TEST_F(ErpDialog, VerdictIsClearedWhenAnInputChanges) {
    const struct {
        const char* what;
        std::function<void(TestDlgErp&)> change;
    } cases[] = {
        {"motor class", [](TestDlgErp& d) { ChooseMotor(d, kIE4); }},
        {"rated power", [](TestDlgErp& d) { Choose(d, DlgErp::IDC_POWER, 1); }},
        {"speed drive", [](TestDlgErp& d) { Choose(d, DlgErp::IDC_SPEED_DRIVE, 1); }},
        {"poles",
         [](TestDlgErp& d) {
             Choose(d, DlgErp::IDC_SPEED_DRIVE, 1);
             d.OnCalculate();
             Choose(d, DlgErp::IDC_POLES, 1);
         }},
        {"matching", [](TestDlgErp& d) { Choose(d, DlgErp::IDC_MATCHING, 0); }},
        {"transmission", [](TestDlgErp& d) { Choose(d, DlgErp::IDC_TRANSMISSION, 2); }},
        {"user efficiency",
         [](TestDlgErp& d) {
             ChooseMotor(d, kUser);
             auto* edit = qobject_cast<QLineEdit*>(d.Control(DlgErp::IDC_USER_EFFICIENCY));
             edit->selectAll();
             QTest::keyClicks(edit, QStringLiteral("80"));
             d.OnCalculate();
             ASSERT_FALSE(d.ControlText(DlgErp::IDC_VERDICT).isEmpty());
             QTest::keyClicks(edit, QStringLiteral(".5"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = Open();
        d->OnCalculate();
        ASSERT_FALSE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty());
        c.change(*d);
        EXPECT_TRUE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty());
        for (int id : {DlgErp::IDC_MOTOR_EFFICIENCY, DlgErp::IDC_OVERALL_EFFICIENCY, DlgErp::IDC_TARGET,
                       DlgErp::IDC_GRADE})
            EXPECT_TRUE(d->ControlText(id).isEmpty()) << id;
        // Calculate shows the new inputs' verdict.
        d->OnCalculate();
        EXPECT_FALSE(d->ControlText(DlgErp::IDC_VERDICT).isEmpty());
    }
}

} // namespace

namespace {

// A motor efficiency that came in through the motor curve obeys the rule of
// a typed one: 150 % gave "CONFORME" at 82.12 % overall and printed.
TEST_F(ErpDialog, CurveEfficiencyOutsideOneToNinetyNineGivesNoVerdictAndNoSheet) {
    for (double curve : {1.5, 1.0, 0.005}) {
        SCOPED_TRACE(curve);
        sink->Clear();
        auto d = Open();
        d->show();
        ChooseMotor(*d, kCurve);
        d->curveEfficiency = curve;
        qobject_cast<QPushButton*>(d->Control(DlgErp::IDC_DIAGRAM))->click();
        ExpectRefusedEfficiency(*d);
    }
}

// A check that cannot run (the curve gave no efficiency) prints no sheet:
// the sheet would carry the verdict of an earlier check.
TEST_F(ErpDialog, CheckThatCannotRunPrintsNoSheet) {
    auto d = Open();
    d->OnCalculate(); // IE3: a verdict
    ASSERT_EQ(doc->m_erp.m_bErpPass, 1);
    ChooseMotor(*d, kCurve);
    d->OnPrint();
    EXPECT_EQ(d->m_nPrintRequest, 0);
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->Control(DlgErp::IDC_PRINT)->isEnabled());
}

} // namespace

namespace {

// Every result shows its whole text in either language: the Italian
// "Rendimento complessivo" (efficiency category) was cut.
TEST_F(ErpDialog, ResultsShowTheirWholeText) {
    for (const char* table : {"Italiano", "English"}) {
        SCOPED_TRACE(table);
        CLanguage texts;
        ASSERT_TRUE(texts.Open(QString::fromLatin1(table), languageDb));
        DocumentContext context;
        context.machines = machines;
        context.language = &texts;
        context.messages = sink;
        CTARVIKDoc shown(context);
        shown.m_erp = doc->m_erp;
        TestDlgErp d(&shown, QStringLiteral("AXP 800 / PAG"));
        d.show();
        d.OnCalculate();
        QCoreApplication::processEvents();
        ASSERT_EQ(d.ControlText(DlgErp::IDC_EFFICIENCY_CATEGORY), texts.GetText(5589));
        for (int id :
             {DlgErp::IDC_BEST_EFFICIENCY, DlgErp::IDC_CM, DlgErp::IDC_MOTOR_EFFICIENCY,
              DlgErp::IDC_TRANSMISSION_EFFICIENCY, DlgErp::IDC_OVERALL_EFFICIENCY, DlgErp::IDC_TARGET,
              DlgErp::IDC_CATEGORY, DlgErp::IDC_EFFICIENCY_CATEGORY, DlgErp::IDC_GRADE, DlgErp::IDC_BEST_FLOW,
              DlgErp::IDC_BEST_PRESSURE, DlgErp::IDC_BEST_POWER, DlgErp::IDC_RPM}) {
            auto* edit = qobject_cast<QLineEdit*>(d.Control(id));
            ASSERT_NE(edit, nullptr);
            // The box shows the text from its beginning; its right edge is
            // past the text's end.
            EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->width() - 3, edit->height() / 2)),
                      edit->text().size())
                << id << " " << edit->text().toStdString();
        }
    }
}

} // namespace
