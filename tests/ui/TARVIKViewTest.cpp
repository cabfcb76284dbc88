// The main input form on the demo catalogue, offscreen: lists and captions,
// unit re-expression, the number filter, the impeller cascade, CALCOLA with
// its hint and its refusals, and a picture of the form.

#include "ui/TARVIKView.h"
#include "DemoData.h"
#include "document/TARVIKDoc.h"
#include "fandata/CatalogueLists.h"
#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Language.h"
#include "fandata/QuantityType.h"
#include "fandata/SelectionRequest.h"
#include "fandata/mradors.h"
#include "frame/VisualThemes.h"
#include "platform/RecordingMessageSink.h"
#include "ui/DAOCombo.h"
#include "ui/DemoTab.h"
#include "ui/DlgOption.h"
#include "ui/EditH.h"
#include "ui/EditHNum.h"
#include "ui/FieldColors.h"
#include "ui/FlatComboBox.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/UOMCombo.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>

namespace {

class FormOnDemo : public DemoSuite<true> {
protected:
    void SetUp() override {
        sink->Clear();
        DocumentContext context;
        context.machines = machines;
        context.language = language;
        context.messages = sink;
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->OnNewDocument();
        FormContext fc;
        fc.coeffs = coeffs;
        view = std::make_unique<CTARVIKView>(doc.get(), fc);
        view->resize(1100, 720);
        view->OnInitialUpdate();
        QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) { hints.push_back(hint); });
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }

    void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        edit->setText(text);
    }
    // A unit chosen by the user in the list.
    static void ChooseUnit(QComboBox* combo, int unitId) {
        const int index = combo->findData(unitId);
        ASSERT_GE(index, 0) << unitId;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QStringList Messages() const { return sink->Texts(); }
    // Another new project on the same catalogue, and the form context of one.
    std::unique_ptr<CTARVIKDoc> NewProject() const {
        auto project = std::make_unique<CTARVIKDoc>(doc->Context());
        project->OnNewDocument();
        return project;
    }
    FormContext NewFormContext() const {
        FormContext fc;
        fc.coeffs = coeffs;
        return fc;
    }
    static void ChooseUnitOn(QComboBox* combo, int unitId) { ChooseUnit(combo, unitId); }

    std::unique_ptr<CTARVIKDoc> doc;
    std::unique_ptr<CTARVIKView> view;
    std::vector<int> hints;
};

} // namespace

TEST_F(FormOnDemo, NewProjectShowsListsUnitsAndTexts) {
    EXPECT_EQ(view->CalculateButton()->text(), QStringLiteral("CALCULATE"));
    EXPECT_EQ(view->TabControl()->count(), 2);
    EXPECT_EQ(view->TabControl()->tabText(0), QStringLiteral("Selection results"));
    EXPECT_EQ(view->TabControl()->tabText(1), QStringLiteral("Comparison"));
    EXPECT_EQ(view->FlowUnit()->currentText(), QStringLiteral("m3/h"));
    EXPECT_EQ(view->PressureUnit()->currentText(), QStringLiteral("Pa"));
    EXPECT_EQ(view->PressureKind()->count(), 2);
    EXPECT_EQ(view->TipClearance()->currentText(), QStringLiteral("1%"));
    // Five blade types and "all", chosen; eight hubs and "all"; material 2.
    ASSERT_EQ(view->BladeTypes()->count(), 6);
    EXPECT_EQ(view->BladeTypes()->currentText(), QStringLiteral("All"));
    EXPECT_EQ(view->HubTypes()->count(), 9);
    EXPECT_EQ(view->Angles()->currentText(), QStringLiteral("All"));
    EXPECT_EQ(view->Materials()->ItemKey(view->Materials()->currentIndex()), 2);
    EXPECT_EQ(view->TemperatureEdit()->text(), QStringLiteral("15"));
    EXPECT_EQ(view->DensityLabel()->text(), QStringLiteral("1.225 kg/m3"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(FormOnDemo, UnitChangesReExpressTheValues) {
    Type(view->FlowEdit(), QStringLiteral("3600"));
    ChooseUnit(view->FlowUnit(), 9); // m3/s
    EXPECT_EQ(view->FlowEdit()->text(), QStringLiteral("1"));
    ChooseUnit(view->FlowUnit(), 12); // cfm: 3600 / 1.699 = 2118.88
    EXPECT_EQ(view->FlowEdit()->text(), QStringLiteral("2119"));
    ChooseUnit(view->FlowUnit(), 8);
    EXPECT_NEAR(view->FlowEdit()->text().toDouble(), 3600, 1);
    // A mass flow uses the set density 1.225, not the operating one.
    doc->m_dOperatingDensity = 1.0;
    ChooseUnit(view->FlowUnit(), 13); // kg/h
    EXPECT_NEAR(view->FlowEdit()->text().toDouble(), 4410, 1);

    // A flow of 0 keeps its text; a temperature of 0 is converted.
    Type(view->PressureEdit(), QStringLiteral("0"));
    ChooseUnit(view->PressureUnit(), 47);
    EXPECT_EQ(view->PressureEdit()->text(), QStringLiteral("0"));
    Type(view->TemperatureEdit(), QStringLiteral("0"));
    ChooseUnit(view->TemperatureUnit(), 2); // F
    EXPECT_EQ(view->TemperatureEdit()->text(), QStringLiteral("32"));
    ChooseUnit(view->TemperatureUnit(), 3);                              // K
    EXPECT_EQ(view->TemperatureEdit()->text(), QStringLiteral("273.1")); // 273.15, four digits
}

TEST_F(FormOnDemo, TextThatIsNoNumberStaysAsTypedAndIsMarked) {
    Type(view->FlowEdit(), QStringLiteral("3600"));
    ASSERT_TRUE(view->UpdateData(true));
    for (const char* typed : {"12a", "12.5.1", "-5", "1e3"}) {
        view->FlowEdit()->setText(QString::fromLatin1(typed));
        EXPECT_EQ(view->FlowEdit()->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(view->FlowEdit()->IsRefused()) << typed;
    }
    for (const char* typed : {"12.5", "", "007"}) {
        view->FlowEdit()->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(view->FlowEdit()->IsRefused()) << typed;
    }
}

TEST_F(FormOnDemo, ImpellerListsFollowBladeTypeDiameterAndTemperature) {
    // AXP (2): hubs 2, 3, 5 and angles 20 to 40.
    view->BladeTypes()->SelectByItemData(2);
    view->OnBladeTypeChanged();
    EXPECT_EQ(view->HubTypes()->count(), 4);
    EXPECT_EQ(view->Angles()->count(), 6);
    EXPECT_EQ(view->Materials()->count(), 2); // PAG and ALU
    // With 630 mm only hubs 2 and 3 cover the diameter.
    Type(view->DiameterEdit(), QStringLiteral("0.63"));
    ChooseUnit(view->DiameterUnit(), 89); // m: the edit stays 0.63 (positive values convert from mm)
    Type(view->DiameterEdit(), QStringLiteral("0.63"));
    view->OnDiameterKillFocus();
    EXPECT_EQ(view->HubTypes()->count(), 3);
    EXPECT_EQ(view->BladeTypes()->ItemKey(view->BladeTypes()->currentIndex()), 2);
    // 150 C: only aluminium for AXP.
    Type(view->TemperatureEdit(), QStringLiteral("150"));
    view->OnTemperatureKillFocus();
    ASSERT_EQ(view->Materials()->count(), 1);
    EXPECT_EQ(view->Materials()->currentText(), QStringLiteral("ALU"));
    EXPECT_TRUE(Messages().isEmpty());
    // 400 C: no material at all, with the material message.
    Type(view->TemperatureEdit(), QStringLiteral("400"));
    view->OnTemperatureKillFocus();
    EXPECT_EQ(view->Materials()->count(), 0);
    EXPECT_EQ(Messages(), QStringList{language->GetText(2520)});
}

TEST_F(FormOnDemo, CalculateRunsTheSelectionAndSendsTheHint) {
    Type(view->FlowEdit(), QStringLiteral("3600.4"));
    Type(view->PressureEdit(), QStringLiteral("80"));
    Type(view->TemperatureEdit(), QStringLiteral("15.4"));
    view->CalculateButton()->click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_DOUBLE_EQ(doc->m_dFlow, 3600);
    EXPECT_DOUBLE_EQ(doc->m_dTemperature, 15.4);
    // Dry air at 15.4 C at sea level: 101325 / (287.05 x 288.55).
    EXPECT_NEAR(doc->m_dOperatingDensity, 1.2233, 0.0015);
    EXPECT_FALSE(doc->m_ventilatore.m_arrSelection.empty());
    EXPECT_EQ(doc->m_arrIdPala, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(doc->m_nIdTipoPala, -1);
    EXPECT_EQ(view->BladeTypes()->currentText(), QStringLiteral("All"));
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), HINT_SELECTION_RESULTS);
    EXPECT_NE(std::find(hints.begin(), hints.end(), HINT_TAB_INPUT), hints.end());
    EXPECT_EQ(view->TabControl()->currentIndex(), 0);
    EXPECT_EQ(view->DensityLabel()->text(),
              QString::number(doc->m_dOperatingDensity) + QStringLiteral(" kg/m3"));
}

TEST_F(FormOnDemo, BadDutiesGiveTheMessageAndNoSelection) {
    struct Case {
        const char *flow, *pressure;
    };
    for (const Case& c : {Case{"", ""}, Case{"3600", ""}, Case{"", "80"}, Case{"0", "80"}}) {
        sink->Clear();
        hints.clear();
        Type(view->FlowEdit(), QString::fromLatin1(c.flow));
        Type(view->PressureEdit(), QString::fromLatin1(c.pressure));
        view->OnCalculate();
        EXPECT_EQ(Messages(), QStringList{language->GetText(533)}) << c.flow << "/" << c.pressure;
        EXPECT_TRUE(hints.empty());
        EXPECT_TRUE(doc->m_ventilatore.m_arrSelection.empty());
    }
    // A temperature that is no number stops at the exchange.
    sink->Clear();
    Type(view->FlowEdit(), QStringLiteral("3600"));
    Type(view->PressureEdit(), QStringLiteral("80"));
    Type(view->TemperatureEdit(), QStringLiteral("1-5"));
    view->OnCalculate();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Please enter a number.")});
    EXPECT_TRUE(hints.empty());
}

TEST_F(FormOnDemo, ZeroPressureInAnyFormIsADutyBySizeAndSpeed) {
    // The pressure field holds a number: "0.0" is 0 like "0", beside a flow of 0.
    for (const char* pressure : {"0", "0.0", "0.00"}) {
        sink->Clear();
        hints.clear();
        Type(view->FlowEdit(), QStringLiteral("0"));
        Type(view->PressureEdit(), QString::fromLatin1(pressure));
        Type(view->DiameterEdit(), QStringLiteral("630"));
        Type(view->SpeedEdit(), QStringLiteral("1450"));
        view->OnCalculate();
        EXPECT_TRUE(Messages().isEmpty()) << pressure << " " << Messages().join('|').toStdString();
        ASSERT_FALSE(hints.empty()) << pressure;
        EXPECT_EQ(hints.back(), HINT_SELECTION_RESULTS) << pressure;
        EXPECT_DOUBLE_EQ(doc->m_ventilatore.Request()[REQ_SPEED], 1450) << pressure;
    }
}

namespace {

// A message box the user leaves open for a while: events go on meanwhile.
class LingeringMessages : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString& = QString()) override {
        texts << text;
        QTest::qWait(200);
        // A progress dialog that exists now shows itself a few seconds on.
        progressExists = progressExists || !owner->findChildren<QProgressDialog*>().isEmpty();
    }
    QWidget* owner = nullptr;
    QStringList texts;
    bool progressExists = false;
};

} // namespace

TEST_F(FormOnDemo, AnIncompleteDutyShowsItsMessageAndNoProgressDialog) {
    LingeringMessages messages;
    DocumentContext context;
    context.machines = machines;
    context.language = language;
    context.messages = &messages;
    CTARVIKDoc project(context);
    project.OnNewDocument();
    FormContext fc;
    fc.coeffs = coeffs;
    CTARVIKView form(&project, fc);
    messages.owner = &form;
    form.resize(1100, 720);
    form.OnInitialUpdate();
    form.show();
    QTest::keyClicks(form.PressureEdit(), QStringLiteral("80"));
    form.FlowEdit()->selectAll();
    QTest::keyClick(form.FlowEdit(), Qt::Key_Delete);
    QTest::mouseClick(form.CalculateButton(), Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{language->GetText(533)});
    EXPECT_FALSE(messages.progressExists);
    EXPECT_TRUE(form.findChildren<QProgressDialog*>().isEmpty());
}

TEST_F(FormOnDemo, TabsAndRenaming) {
    hints.clear();
    view->TabControl()->setCurrentIndex(1);
    EXPECT_EQ(hints, std::vector<int>{HINT_COMPARISON_CHANGED});
    view->TabControl()->setCurrentIndex(0);
    EXPECT_EQ(hints.back(), HINT_TAB_INPUT);
    EXPECT_FALSE(view->OnRenameTab(0, QStringLiteral("   ")));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Empty names are not allowed!")});
    EXPECT_TRUE(view->OnRenameTab(0, QStringLiteral("Mine")));
}

TEST_F(FormOnDemo, SavedProjectIsShownInItsUnits) {
    DocumentContext context;
    context.machines = machines;
    context.language = language;
    context.messages = sink;
    CTARVIKDoc loaded(context);
    loaded.m_bLoaded = 1;
    loaded.m_dFlow = 7200;
    loaded.m_nUnitFlow = 9; // m3/s
    loaded.m_dPressure = 250;
    loaded.m_nUnitPressure = 47; // mbar
    loaded.m_dDiameter = 630;
    loaded.m_nIdTipoPala = 2;
    CTARVIKView form(&loaded, FormContext{coeffs, {}, {}, {}, {}, {}});
    form.OnInitialUpdate();
    EXPECT_EQ(form.FlowEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(form.PressureEdit()->text(), QStringLiteral("2.500")); // four significant digits
    EXPECT_EQ(form.DiameterEdit()->text(), QStringLiteral("630"));
    EXPECT_EQ(form.BladeTypes()->ItemKey(form.BladeTypes()->currentIndex()), 2);
    EXPECT_EQ(loaded.m_bLoaded, 0);
}

// A duty typed key by key and saved without CALCOLA comes back as typed
// when the project is opened again, in the units it was typed in (the file
// held the new project's 3600 m3/h and 80 Pa). 1000 cfm is 1699.0108 m3/h
// (1 cfm = 0.0283168 m3/min), saved as it is, shown again as 1000 cfm.
TEST_F(FormOnDemo, DutyTypedAndSavedWithoutCalculateIsReopenedAsTyped) {
    struct Case {
        const char* flow;
        int flowUnit;
        const char* pressure;
        const char* diameter;
        const char* temperature;
        double baseFlow; // m3/h in the file
    };
    const Case cases[] = {
        {"1000", 8, "50", "", "15", 1000},
        {"1000", 12, "50", "630", "20", 1699.0107955},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const std::string what = std::string(c.flow) + " unit " + std::to_string(c.flowUnit);
        const std::unique_ptr<CTARVIKDoc> saved = NewProject();
        CTARVIKDoc& project = *saved;
        const FormContext fc = NewFormContext();
        {
            CTARVIKView form(&project, fc);
            form.OnInitialUpdate();
            form.show();
            ChooseUnit(form.FlowUnit(), c.flowUnit);
            QTest::keyClicks(form.FlowEdit(), QString::fromLatin1(c.flow));
            QTest::keyClicks(form.PressureEdit(), QString::fromLatin1(c.pressure));
            QTest::keyClicks(form.DiameterEdit(), QString::fromLatin1(c.diameter));
            form.TemperatureEdit()->selectAll();
            QTest::keyClicks(form.TemperatureEdit(), QString::fromLatin1(c.temperature));
            // The save's first step, then the file written.
            project.UpdateAllViews(HINT_SAVE_CONTROLS);
        }
        const QString path = dir.filePath(QStringLiteral("t1.txp"));
        ASSERT_TRUE(project.OnSaveDocument(path)) << what;
        EXPECT_NEAR(project.m_dFlow, c.baseFlow, 1e-6) << what;

        CTARVIKDoc reopened(doc->Context());
        ASSERT_TRUE(reopened.OnOpenDocument(path)) << what;
        CTARVIKView form(&reopened, fc);
        form.OnInitialUpdate();
        EXPECT_EQ(form.FlowEdit()->text(), QString::fromLatin1(c.flow)) << what;
        EXPECT_EQ(form.FlowUnit()->ItemKey(form.FlowUnit()->currentIndex()), c.flowUnit) << what;
        EXPECT_EQ(form.PressureEdit()->text(), QString::fromLatin1(c.pressure)) << what;
        if (*c.diameter) {
            EXPECT_EQ(form.DiameterEdit()->text(), QString::fromLatin1(c.diameter)) << what;
        }
        EXPECT_EQ(form.TemperatureEdit()->text(), QString::fromLatin1(c.temperature)) << what;
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(FormOnDemo, Screenshot) {
    Type(view->FlowEdit(), QStringLiteral("3600"));
    Type(view->PressureEdit(), QStringLiteral("80"));
    view->show();
    QTest::qWait(50);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const QString out = QDir::temp().filePath(QStringLiteral("brisanto_form.png"));
    EXPECT_TRUE(image.save(out));

    // The typed duty is on the picture: each edit's part of it is not the
    // same edit's picture without its text.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(view->FlowEdit()), static_cast<QLineEdit*>(view->PressureEdit())}) {
        const QRect place(edit->mapTo(view.get(), QPoint()), edit->size());
        const QString typed = edit->text();
        edit->setText(QString());
        const QImage empty = view->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        edit->setText(typed);
        EXPECT_NE(image.copy(place), empty) << typed.toStdString() << " is not shown";
    }
}

TEST_F(FormOnDemo, EveryCaptionComesFromTheLanguageTable) {
    for (QGroupBox* box : view->findChildren<QGroupBox*>())
        EXPECT_FALSE(box->title().trimmed().isEmpty()) << box->objectName().toStdString();
    // Push and radio buttons (the tab bar's own arrow buttons have no text).
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QPushButton*>(button) || qobject_cast<QRadioButton*>(button)) {
            EXPECT_FALSE(button->text().trimmed().isEmpty());
        }
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
        // The results page's value and count labels are empty until there is something to show.
        if (label != view->Picture() && !label->property("valueOutput").toBool()) {
            EXPECT_FALSE(label->text().trimmed().isEmpty());
        }
    }
}

TEST_F(FormOnDemo, MaterialCheckOfTheChosenFan) {
    // PAG: -40 to 120 C, 75 m/s up to 60 C, 55 m/s at 120 C.
    ASSERT_EQ(view->Materials()->currentText(), QStringLiteral("PAG"));
    // The row is judged at the temperature and in the material of its run.
    const int pag = view->Materials()->ItemKey(view->Materials()->currentIndex());
    const auto runAt = [&](double t) {
        ShownFans::Run run;
        run.temperature = t;
        run.materialId = pag;
        run.rows = 1;
        doc->m_shown.StartRun(run);
    };
    runAt(150);
    doc->m_dTemperature = 20; // typed and saved since: not the run's
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 2520);
    EXPECT_EQ(Messages(), QStringList{language->GetText(2520)});
    sink->Clear();
    // In range and no fan chosen in the grid: nothing to check.
    runAt(20);
    doc->m_nGridPos = -1;
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 0);
    // Only while the results page is the one shown.
    runAt(150);
    doc->m_bSingleResultPrint = 0;
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 0);
    EXPECT_TRUE(Messages().isEmpty());

    // A fan chosen in the results grid is checked at the temperature of the
    // run it came from, not at one typed on the form since.
    // AXP's rows carry the factors 1 and 1, so PAG allows 75 m/s up to 60 C and, on the
    // straight line down to 55 m/s at 120 C, 75 - 20 * 50 / 60 = 58.33 m/s
    // at 110 C. A row between the two passes a run at 20 C and fails one at
    // 110 C, whatever temperature the document holds afterwards.
    doc->m_bSingleResultPrint = 1;
    view->Materials()->setCurrentIndex(view->Materials()->findText(QStringLiteral("PAG")));
    auto runAndChoose = [&](const char* temperature) -> bool {
        Type(view->FlowEdit(), QStringLiteral("20000"));
        Type(view->PressureEdit(), QStringLiteral("400"));
        Type(view->TemperatureEdit(), QString::fromLatin1(temperature));
        view->BladeTypes()->SelectByItemData(2);
        view->OnCalculate();
        const auto& rows = doc->m_ventilatore.m_arrSelection;
        for (size_t i = 0; i < rows.size(); ++i) {
            const double tip = rows[i].dDiameter / 1000.0 * std::numbers::pi * rows[i].dSpeed / 60.0; // m/s
            // 1 m/s clear of either limit.
            if (tip > 59.33 && tip < 74) {
                CResultGridCtrl* grid = view->ResultsPage()->Grid();
                grid->selectRow(grid->FindRowById(static_cast<int>(i)));
                return doc->m_nGridPos == static_cast<int>(i);
            }
        }
        return false;
    };
    sink->Clear();
    ASSERT_TRUE(runAndChoose("20")) << "a run at 20 C lists a fan between 58.3 and 75 m/s";
    ASSERT_EQ(doc->m_dTemperature, 20);
    EXPECT_DOUBLE_EQ(doc->m_dMaterialCheck, 0);
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 0);
    doc->m_dTemperature = 110; // typed after the run, no new run
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 0) << "the run's 20 C counts";
    // The form's material list follows a temperature typed since (PAG is
    // not in it at 150 C); the run's material is still judged as itself,
    // not as a material of no range.
    Type(view->TemperatureEdit(), QStringLiteral("150"));
    view->OnTemperatureKillFocus();
    ASSERT_EQ(view->Materials()->findText(QStringLiteral("PAG")), -1);
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 0) << "the run's PAG counts";
    Type(view->TemperatureEdit(), QStringLiteral("20"));
    view->OnTemperatureKillFocus();
    view->Materials()->setCurrentIndex(view->Materials()->findText(QStringLiteral("PAG")));

    ASSERT_TRUE(runAndChoose("110"));
    EXPECT_DOUBLE_EQ(doc->m_dMaterialCheck, 2521);
    doc->m_dTemperature = 20;
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 2521) << "the run's 110 C counts";
    EXPECT_TRUE(Messages().contains(language->GetText(2521)));
    // No row of the series: no allowed speed.
    doc->m_nParamIndex = -1;
    EXPECT_DOUBLE_EQ(view->CheckMaterialLimits(), 2521);
}

TEST_F(FormOnDemo, ChosenFanBringsItsSeriesPictureAndLink) {
    QTemporaryDir bmp;
    QImage logo(8, 8, QImage::Format_RGB32), series(16, 4, QImage::Format_RGB32);
    logo.fill(Qt::white);
    series.fill(Qt::blue);
    ASSERT_TRUE(logo.save(bmp.filePath("LOGOIN.bmp")));
    ASSERT_TRUE(series.save(bmp.filePath("AXP.bmp")));
    QStringList opened;
    FormContext fc;
    fc.coeffs = coeffs;
    fc.bmpPath = bmp.path() + "/";
    fc.openLink = [&opened](const QString& link) { opened << link; };
    CTARVIKView form(doc.get(), fc);
    form.OnInitialUpdate();
    EXPECT_EQ(form.Picture()->pixmap().size(), QSize(8, 8));

    Type(form.FlowEdit(), QStringLiteral("3600"));
    Type(form.PressureEdit(), QStringLiteral("80"));
    form.BladeTypes()->SelectByItemData(2);
    form.OnCalculate();
    ASSERT_FALSE(doc->m_arrSerie.empty());
    doc->m_nSerieIndex = 0;
    doc->m_strSerieLink = QStringLiteral("https://example.com/old");
    doc->UpdateAllViews(HINT_SELECTED_FAN_CHANGED);
    // AXP's picture and web page.
    EXPECT_EQ(doc->m_strSeriePicture, QStringLiteral("AXP.bmp"));
    EXPECT_EQ(form.Picture()->pixmap().size(), QSize(16, 4));
    EXPECT_EQ(doc->m_strSerieLink, QStringLiteral("https://www.example.com/selvadon/axial-fans/axp"));
    form.OnPictureClicked();
    EXPECT_EQ(opened, QStringList{"https://www.example.com/selvadon/axial-fans/axp"});
    opened.clear();
    doc->m_strSerieLink = QStringLiteral("  https://example.com/axp  ");
    form.OnPictureClicked();
    EXPECT_EQ(opened, QStringList{"https://example.com/axp"});
    // The comparison tab shows the logo again.
    form.TabControl()->setCurrentIndex(1);
    EXPECT_EQ(form.Picture()->pixmap().size(), QSize(8, 8));
}

TEST_F(FormOnDemo, DemoDataShipsTheStartAndSeriesPictures) {
    const QString bmp = QStringLiteral(BRISANTO_STAGE_DIR "/BMP/");
    FormContext fc;
    fc.coeffs = coeffs;
    fc.bmpPath = bmp;
    CTARVIKView form(doc.get(), fc);
    form.OnInitialUpdate();
    const QImage logo(bmp + "LOGOIN.bmp");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(form.Picture()->pixmap().toImage().convertToFormat(logo.format()), logo);

    // Every blade type names a picture that is there, each its own.
    QList<QImage> seen{logo};
    for (const CatalogueLists::BladeType& b : CatalogueLists::BladeTypes(machines)) {
        const QImage picture(bmp + b.picture);
        ASSERT_FALSE(picture.isNull()) << b.picture.toStdString();
        EXPECT_EQ(picture.size(), logo.size());
        EXPECT_FALSE(seen.contains(picture)) << b.picture.toStdString();
        seen << picture;
    }

    // A fan of AXR chosen after a selection brings AXR's picture.
    Type(form.FlowEdit(), QStringLiteral("20000"));
    Type(form.PressureEdit(), QStringLiteral("200"));
    form.BladeTypes()->SelectByItemData(5);
    form.OnCalculate();
    ASSERT_FALSE(doc->m_arrSerie.empty());
    doc->m_nSerieIndex = 0;
    doc->UpdateAllViews(HINT_SELECTED_FAN_CHANGED);
    EXPECT_EQ(doc->m_strSeriePicture, QStringLiteral("AXR.bmp"));
    const QImage axr(bmp + "AXR.bmp");
    EXPECT_EQ(form.Picture()->pixmap().toImage().convertToFormat(axr.format()), axr);
}

TEST_F(FormOnDemo, ShownFormMakesItsProjectTheActiveOne) {
    CTARVIKDoc* active = nullptr;
    FormContext fc;
    fc.activated = [&active](CTARVIKDoc* d) { active = d; };
    CTARVIKView form(doc.get(), fc);
    form.OnInitialUpdate();
    EXPECT_EQ(active, nullptr);
    form.show();
    EXPECT_EQ(active, doc.get());
}

// The default locale (the interface language's) for as long as it lives.
struct InterfaceLocale {
    QLocale saved;
    explicit InterfaceLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~InterfaceLocale() { QLocale::setDefault(saved); }
};

// Typed key by key into Pressione, then CALCOLA: the number shown is the one
// selected with, or the duty is refused with the incomplete-duty message;
// never another number ("400,5" was 4005, "-5000" 5000, "1e3" 13).
TEST_F(FormOnDemo, TypedPressureIsTheNumberShownOrRefusedInEitherLanguage) {
    struct Case {
        QLocale::Language language;
        const char* typed;
        double pressure; // 0: refused
    };
    const Case cases[] = {
        {QLocale::Italian, "400,5", 400.5}, {QLocale::Italian, "400.5", 400.5},
        {QLocale::Italian, "-5000", 0},     {QLocale::Italian, "1e3", 0},
        {QLocale::English, "400.5", 400.5}, {QLocale::English, "400,5", 0},
        {QLocale::English, "-5000", 0},     {QLocale::English, "1e3", 0},
    };
    for (const Case& c : cases) {
        const InterfaceLocale locale{QLocale(c.language)};
        const std::string what = QLocale::languageToString(c.language).toStdString() + " " + c.typed;
        const std::unique_ptr<CTARVIKDoc> typed = NewProject();
        CTARVIKDoc& project = *typed;
        CTARVIKView form(&project, NewFormContext());
        form.resize(1100, 720);
        form.OnInitialUpdate();
        form.show();
        std::vector<int> seen;
        QObject::connect(&project, &CTARVIKDoc::UpdateHint, [&](int hint) { seen.push_back(hint); });
        sink->Clear();
        QTest::keyClicks(form.FlowEdit(), QStringLiteral("20000"));
        QTest::keyClicks(form.PressureEdit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(form.PressureEdit()->text(), QString::fromLatin1(c.typed)) << what;
        EXPECT_EQ(form.PressureEdit()->IsRefused(), c.pressure == 0) << what;
        QTest::mouseClick(form.CalculateButton(), Qt::LeftButton);
        if (c.pressure == 0) {
            EXPECT_EQ(Messages(), QStringList{language->GetText(533)}) << what;
            EXPECT_TRUE(seen.empty()) << what;
            EXPECT_TRUE(project.m_ventilatore.m_arrSelection.empty()) << what;
        } else {
            EXPECT_TRUE(Messages().isEmpty()) << what << Messages().join('|').toStdString();
            EXPECT_DOUBLE_EQ(form.FormPressure(), c.pressure) << what;
            EXPECT_NEAR(project.m_dPressure, c.pressure, 0.5) << what; // in whole Pa
            EXPECT_NE(std::find(seen.begin(), seen.end(), HINT_SELECTION_RESULTS), seen.end()) << what;
        }
    }
}

// 20000 m3/h in cfm is 20000 / 1.6990107955 = 11771.5 (11772 shown); back in
// m3/h it is the 20000 typed, not 11772 x 1.699 = 20001, and so is the duty.
TEST_F(FormOnDemo, UnitChangedAndBackShowsTheValueTyped) {
    struct Case {
        CEditHNum* edit;
        CUOMCombo* unit;
        const char* typed;
        std::vector<int> units; // chosen in turn, the last one the first unit
        const char* between;    // the text in the first unit chosen
    };
    const Case cases[] = {
        {view->FlowEdit(), view->FlowUnit(), "20000", {12, 8}, "11772"},
        {view->FlowEdit(), view->FlowUnit(), "20000", {12, 11, 9, 8}, "11772"},
        {view->FlowEdit(), view->FlowUnit(), "20000.4", {12, 8}, "11772"},
        {view->PressureEdit(), view->PressureUnit(), "400.5", {49, 45}, "1.608"}, // 400.5 / 249.08891
        {view->DiameterEdit(), view->DiameterUnit(), "630", {90, 88}, "24.80"},   // 630 / 25.4
        {view->TemperatureEdit(), view->TemperatureUnit(), "15.3", {2, 3, 1}, "59.54"},
    };
    for (const Case& c : cases) {
        c.edit->selectAll();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.typed));
        for (size_t i = 0; i < c.units.size(); ++i) {
            ChooseUnit(c.unit, c.units[i]);
            if (i == 0) {
                EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.between)) << c.typed;
            }
        }
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.typed));
    }

    // CALCOLA with the flow shown in cfm selects for 20000 m3/h.
    view->FlowEdit()->selectAll();
    QTest::keyClicks(view->FlowEdit(), QStringLiteral("20000"));
    ChooseUnit(view->FlowUnit(), 12);
    ChooseUnit(view->PressureUnit(), 45);
    Type(view->PressureEdit(), QStringLiteral("400"));
    view->OnCalculate();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_DOUBLE_EQ(doc->m_dFlow, 20000);
    EXPECT_EQ(view->FlowEdit()->text(), QStringLiteral("11772"));
}

TEST_F(FormOnDemo, SeriesLinkOpensOnlyWebAddresses) {
    std::vector<QString> opened;
    FormContext fc;
    fc.coeffs = coeffs;
    fc.openLink = [&](const QString& link) { opened.push_back(link); };
    CTARVIKView form(doc.get(), fc);
    const std::pair<const char*, bool> cases[] = {
        {"https://www.selvadon.com/axn", true},
        {"http://example.com", true},
        {"www.selvadon.com", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"  ", false},
    };
    for (const auto& [link, opens] : cases) {
        opened.clear();
        doc->m_strSerieLink = QString::fromLatin1(link);
        form.OnPictureClicked();
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << link;
    }
}

TEST_F(FormOnDemo, SelectionOptionsWriteTheLimitInBaseUnitsAndRunTheSelection) {
    FormContext fc;
    fc.coeffs = coeffs;
    int shown = 0;
    QString unitShown;
    fc.selectionOptions = [&](CTARVIKDoc& d) {
        ++shown;
        DlgOption dialog(d, *language, nullptr, sink);
        unitShown = dialog.UnitLabel(DlgOption::MaxDiameter)->text();
        dialog.Edit(DlgOption::MaxDiameter)->setText(QStringLiteral("0.9"));
        dialog.OnOK();
        return dialog.result() == QDialog::Accepted;
    };
    CTARVIKView form(doc.get(), fc);
    form.resize(1100, 720);
    form.OnInitialUpdate();
    // The diameter in metres: 0.9 m is a limit of 900 mm.
    ChooseUnitOn(form.DiameterUnit(), 89);
    form.FlowEdit()->setText(QStringLiteral("20000"));
    form.PressureEdit()->setText(QStringLiteral("400"));
    std::vector<int> seen;
    QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [&](int hint) { seen.push_back(hint); });
    form.OnSelectionOptions();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(unitShown, QStringLiteral("m"));
    EXPECT_DOUBLE_EQ(doc->m_dLimits[2], 900.0);
    // CALCOLA ran with the typed duty, and every fan listed is at most 900 mm.
    EXPECT_NE(std::find(seen.begin(), seen.end(), HINT_SELECTION_RESULTS), seen.end());
    EXPECT_DOUBLE_EQ(doc->m_dFlow, 20000.0);
    ASSERT_FALSE(doc->m_ventilatore.m_arrSelection.empty()) << Messages().join('|').toStdString();
    for (const auto& r : doc->m_ventilatore.m_arrSelection)
        EXPECT_LE(r.dDiameter, 900.0) << r.strDescription.toStdString();
    EXPECT_EQ(form.FlowEdit()->text(), QStringLiteral("20000"));
}

// CALCOLA's green on the button face of each look as the user switches
// through them: readable in the dark looks too, green still.
TEST_F(FormOnDemo, CalculateGreenReadsInEveryLook) {
    const QPalette palette = QApplication::palette();
    const QString style = QApplication::style()->name();
    view->show();
    for (const VisualTheme& theme : VisualThemes::All()) {
        VisualThemes::Apply(theme);
        QCoreApplication::processEvents();
        const QPalette shown = view->CalculateButton()->palette();
        const QColor text = shown.color(QPalette::ButtonText);
        EXPECT_EQ(shown.color(QPalette::Button), theme.Palette().color(QPalette::Button));
        EXPECT_GE(FieldColors::Contrast(text, shown.color(QPalette::Button)), FieldColors::kMinContrast)
            << theme.name.toStdString() << " " << text.name().toStdString();
        EXPECT_EQ(text.hslHue(), 120) << theme.name.toStdString();
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
}

TEST_F(FormOnDemo, ImpossibleAirIsNamedAndNothingIsSelectedAtAnotherDensity) {
    // Each air value no density can be worked out from, with the message
    // that names its field; the form's units are degrees C and m.
    struct Case {
        CEditHNum* (CTARVIKView::*field)() const;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {&CTARVIKView::HumidityEdit, "-20", "The relative humidity must be between 0 and 100 %."},
        {&CTARVIKView::HumidityEdit, "100.5", "The relative humidity must be between 0 and 100 %."},
        {&CTARVIKView::AltitudeEdit, "50000", "The altitude must be between -5000 m and 11000 m."},
        {&CTARVIKView::AltitudeEdit, "11001", "The altitude must be between -5000 m and 11000 m."},
        {&CTARVIKView::AltitudeEdit, "-5001", "The altitude must be between -5000 m and 11000 m."},
        {&CTARVIKView::TemperatureEdit, "-273", "The operating temperature must be above -273 °C."},
        {&CTARVIKView::TemperatureEdit, "-280", "The operating temperature must be above -273 °C."},
    };
    Type(view->FlowEdit(), QStringLiteral("3600"));
    Type(view->PressureEdit(), QStringLiteral("80"));
    for (const Case& c : cases) {
        // A run at 15 degrees C at sea level, dry: 1.225 kg/m3.
        Type(view->TemperatureEdit(), QStringLiteral("15"));
        Type(view->AltitudeEdit(), QStringLiteral("0"));
        Type(view->HumidityEdit(), QStringLiteral("0"));
        view->OnTemperatureKillFocus();
        view->OnCalculate();
        ASSERT_DOUBLE_EQ(doc->m_dOperatingDensity, 1.225);
        const size_t listed = doc->m_ventilatore.m_arrSelection.size();
        ASSERT_GT(listed, 0u);
        sink->Clear();
        hints.clear();

        CEditHNum* field = (view.get()->*c.field)();
        Type(field, QString::fromUtf8(c.text));
        // The density button names the field and keeps no density for it.
        view->OnCalculateDensity();
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_DOUBLE_EQ(doc->m_dOperatingDensity, 1.225) << c.text;
        // CALCOLA refuses it too: the listed results stay those at 1.225.
        sink->Clear();
        view->OnCalculate();
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_TRUE(hints.empty()) << c.text;
        EXPECT_EQ(doc->m_ventilatore.m_arrSelection.size(), listed) << c.text;
        for (const auto& row : doc->m_ventilatore.m_arrSelection)
            EXPECT_DOUBLE_EQ(row.dDensity, 1.225) << c.text;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text)); // as typed
    }
    // The edges are air: 11000 m at -56.5 degrees C and 100 % (ICAO:
    // 22632 Pa, 0.3639 kg/m3; the vapour there is negligible).
    sink->Clear();
    Type(view->TemperatureEdit(), QStringLiteral("-56.5"));
    Type(view->AltitudeEdit(), QStringLiteral("11000"));
    Type(view->HumidityEdit(), QStringLiteral("100"));
    view->OnCalculateDensity();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_NEAR(doc->m_dOperatingDensity, 0.364, 0.0015);
}

TEST_F(FormOnDemo, ImpossibleTemperatureIsNamedInTheFormsUnit) {
    ChooseUnit(view->TemperatureUnit(), 2); // degrees F
    Type(view->TemperatureEdit(), QStringLiteral("-500"));
    view->OnCalculateDensity();
    ASSERT_EQ(Messages().size(), 1);
    // -273 degrees C is -459.4 degrees F.
    EXPECT_TRUE(Messages().front().contains(QStringLiteral("-459.4"))) << Messages().front().toStdString();
    EXPECT_DOUBLE_EQ(doc->m_dOperatingDensity, 1.225);
}

// Air at 200 °C and 50 % would hold its water vapour at 777 kPa, far above
// the 101 kPa of the air: the form showed 0.4640 kg/m3, the density of steam,
// and selected at it. The humidity is named with the highest one that air
// can have, worked by hand: 100 x 101.325 / 1554.9 = 6.516, told as 6.510 %.
TEST_F(FormOnDemo, HotHumidAirIsRefusedWithTheHighestHumidity) {
    Type(view->FlowEdit(), QStringLiteral("3600"));
    Type(view->PressureEdit(), QStringLiteral("80"));
    Type(view->TemperatureEdit(), QStringLiteral("200"));
    Type(view->AltitudeEdit(), QStringLiteral("0"));
    Type(view->HumidityEdit(), QStringLiteral("50"));
    const QString said =
        QStringLiteral("At 200 °C and 0 m the relative humidity can be at most 6.510 %: above it the water "
                       "vapour would reach the air's pressure.");
    view->OnCalculateDensity();
    EXPECT_EQ(Messages(), QStringList{said}) << Messages().join('|').toStdString();
    EXPECT_DOUBLE_EQ(doc->m_dOperatingDensity, 1.225);
    EXPECT_EQ(view->DensityLabel()->text(), QStringLiteral("1.225 kg/m3"));
    sink->Clear();
    view->OnCalculate();
    EXPECT_EQ(Messages(), QStringList{said});
    EXPECT_TRUE(hints.empty());
    EXPECT_TRUE(doc->m_ventilatore.m_arrSelection.empty());
    EXPECT_EQ(QApplication::focusWidget() == view->HumidityEdit(), view->isActiveWindow());

    // The highest humidity named is air, nearly all vapour: steam at 200 °C
    // and 101.325 kPa is 101325 / (461.5 x 473.15) = 0.464 kg/m3.
    sink->Clear();
    Type(view->HumidityEdit(), QStringLiteral("6.51"));
    view->OnCalculateDensity();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_NEAR(doc->m_dOperatingDensity, 0.464, 0.0015);
    // 3 %: 46.65 kPa of vapour and 54.68 kPa of dry air,
    // 54678 / (287.05 x 473.15) + 46647 / (461.5 x 473.15) = 0.616 kg/m3.
    Type(view->HumidityEdit(), QStringLiteral("3"));
    view->OnCalculateDensity();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    EXPECT_NEAR(doc->m_dOperatingDensity, 0.616, 0.0015);
}

namespace {

// Keeps which mouse buttons were held when each message was shown: a box
// shown while the button that moved the focus is held takes its release,
// and the click never happens.
class ButtonsNotingSink : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString&) override {
        texts << text;
        held.push_back(QGuiApplication::mouseButtons());
    }
    QStringList texts;
    std::vector<Qt::MouseButtons> held;
};

// A click as the window system delivers it: the button is held while the
// press (and the focus change it brings) is handled.
void WindowClick(QWidget* target) {
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
}

} // namespace

// Typing -300 °C and clicking CALCOLA showed the material message first,
// emptied the material list and lost the click; a second CALCOLA named the
// -273 °C limit, and every later focus change said the material message
// again. The temperature is named first and once, by the click itself.
TEST_F(FormOnDemo, ImpossibleTemperatureIsNamedFirstAndOnceByTheClick) {
    ButtonsNotingSink noting;
    DocumentContext context = doc->Context();
    context.messages = &noting;
    CTARVIKDoc project(context);
    project.OnNewDocument();
    CTARVIKView form(&project, NewFormContext());
    form.resize(1100, 720);
    form.OnInitialUpdate();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Type(form.FlowEdit(), QStringLiteral("3600"));
    Type(form.PressureEdit(), QStringLiteral("80"));
    const QStringList materials = [&] {
        QStringList names;
        for (int i = 0; i < form.Materials()->count(); ++i)
            names << form.Materials()->itemText(i);
        return names;
    }();
    ASSERT_FALSE(materials.isEmpty());

    form.TemperatureEdit()->setFocus();
    Type(form.TemperatureEdit(), QStringLiteral("-300"));
    WindowClick(form.CalculateButton());
    QTest::qWait(20);
    EXPECT_EQ(noting.texts, QStringList{QStringLiteral("The operating temperature must be above -273 °C.")});
    EXPECT_EQ(form.Materials()->count(), materials.size());
    EXPECT_EQ(form.TemperatureEdit()->text(), QStringLiteral("-300"));
    // Leaving the field again says nothing more.
    for (QWidget* next :
         std::initializer_list<QWidget*>{form.HumidityEdit(), form.TemperatureEdit(), form.FlowEdit()})
        WindowClick(next);
    QTest::qWait(20);
    EXPECT_EQ(noting.texts.size(), 1) << noting.texts.join('|').toStdString();

    // A temperature of air that no material takes empties the list and says
    // so once, after the click that left the field has run: CALCOLA says it
    // itself, the density button computes the density first.
    noting.texts.clear();
    noting.held.clear();
    form.TemperatureEdit()->setFocus();
    Type(form.TemperatureEdit(), QStringLiteral("-100"));
    WindowClick(form.CalculateButton());
    QTest::qWait(20);
    EXPECT_EQ(form.Materials()->count(), 0);
    EXPECT_EQ(noting.texts, QStringList{language->GetText(2520)});
    QPushButton* density = nullptr;
    for (QPushButton* button : form.findChildren<QPushButton*>())
        if (button->text() == language->GetText(700))
            density = button;
    ASSERT_NE(density, nullptr);
    noting.texts.clear();
    noting.held.clear();
    Type(form.TemperatureEdit(), QStringLiteral("15"));
    form.TemperatureEdit()->setFocus();
    WindowClick(form.FlowEdit()); // the list fills again
    ASSERT_EQ(form.Materials()->count(), materials.size());
    form.TemperatureEdit()->setFocus();
    Type(form.TemperatureEdit(), QStringLiteral("-100"));
    WindowClick(density);
    QTest::qWait(20);
    EXPECT_EQ(noting.texts, QStringList{language->GetText(2520)});
    for (Qt::MouseButtons held : noting.held)
        EXPECT_EQ(held, Qt::NoButton);
    // -100 °C dry at sea level: 101325 / (287.05 x 173.15) = 2.039 kg/m3.
    EXPECT_NEAR(project.m_dOperatingDensity, 2.039, 0.002);
}

// The form hands its lists and units to the document whenever a field is
// left or a command runs; a project the user has not touched stays
// unmodified, so closing it asks nothing.
TEST_F(FormOnDemo, LeavingFieldsUntouchedLeavesANewProjectUnmodified) {
    ASSERT_FALSE(doc->IsModified());
    view->OnDiameterKillFocus();
    view->OnTemperatureKillFocus();
    view->OnCalculateDensity();
    EXPECT_FALSE(doc->IsModified());
}

// The limits dialog shows the form's units, which may not be those of the
// shown results; the pages hear of its change once the shown units are
// back, so they redraw their captions in the results' own units.
TEST_F(FormOnDemo, PagesHearALimitsChangeInTheShownResultsUnits) {
    FormContext fc;
    fc.coeffs = coeffs;
    QString unitInDialog;
    fc.selectionOptions = [&](CTARVIKDoc& d) {
        DlgOption dialog(d, *language, nullptr, sink);
        unitInDialog = d.m_unitsA.Label(Quantity::Length);
        dialog.Edit(DlgOption::Distance)->setText(QStringLiteral("3"));
        dialog.OnOK();
        return dialog.result() == QDialog::Accepted;
    };
    CTARVIKView form(doc.get(), fc);
    form.resize(1100, 720);
    form.OnInitialUpdate();
    const QString shown = doc->m_unitsA.Label(Quantity::Length);
    // The form in metres; the shown results stay in their unit.
    ChooseUnitOn(form.DiameterUnit(), 89);
    std::vector<QString> heard;
    QObject::connect(doc.get(), &CTARVIKDoc::Changed, [&](ProjectChange change) {
        if (change == ProjectChange::SelectionOptions)
            heard.push_back(doc->m_unitsA.Label(Quantity::Length));
    });
    form.OnSelectionOptions();
    ASSERT_EQ(unitInDialog, QStringLiteral("m"));
    EXPECT_EQ(heard, std::vector<QString>{shown});
    EXPECT_DOUBLE_EQ(doc->m_dNoiseDistance, 3.0);
}
