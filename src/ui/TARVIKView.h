#pragma once

#include "document/RememberedUnit.h"
#include "document/SelectionStart.h"
#include "fandata/CatalogueLists.h"
#include "ui/ComparisonCommands.h"
#include "ui/EditHNum.h"
#include "ui/ResultTabView.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class CDAOCombo;
class CDemoTab;
class CEditH;
class CFlatComboBox;
class CInputTabView;
class CResultTabView;
class CTARVIKDoc;
class CUOMCombo;
class CGas;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
struct EngineCoefficients;

// What the main form needs of the application beyond the document's own
// context (machines database, language, settings, message boxes).
struct FormContext {
    const EngineCoefficients* coeffs = nullptr; // the application's tables; defaults when null
    QString bmpPath;                            // picture folder, with its trailing separator
    // The form's project became the active one.
    std::function<void(CTARVIKDoc*)> activated;
    // Opens a series web page; the desktop's handler when not set.
    std::function<void(const QString&)> openLink;
    // The selection-limits dialog on the document; true when it ended with OK.
    std::function<bool(CTARVIKDoc&)> selectionOptions;
    // The ErP dialog of the comparison page's ErP command; without it the
    // command stops after the best point.
    ErpDialogHook erpDialog;
};

// The main input form of a project window: duty point, air data, general
// parameters and impeller configuration on the left, the tab control with
// the selection-results and comparison pages on the right. It reads the
// document's fields, changes the project through the document's operations
// and hears the other views through the document's update hints.
class CTARVIKView : public QWidget, public CComparisonCommands {
    Q_OBJECT
public:
    // Text ids of the form's own messages.
    static constexpr int kTextAll = 534;
    static constexpr int kTextResultsTab = 930;
    static constexpr int kTextCompareTab = 940;
    // A save left fields that hold no number at their saved values.
    static constexpr int kTextFieldsNotSaved = 190380;
    // Air no density can be worked out from, by the field that holds it.
    static constexpr int kTextTemperatureRefused = 190560;
    static constexpr int kTextAltitudeRefused = 190561;
    static constexpr int kTextHumidityRefused = 190562;
    static constexpr int kTextNoAirPressure = 190563;
    // Vapour that would reach the air's pressure, with the highest humidity.
    static constexpr int kTextHumidityAboveVapour = 190564;

    CTARVIKView(CTARVIKDoc* doc, FormContext context = {}, QWidget* parent = nullptr);
    ~CTARVIKView() override;

    CTARVIKDoc* GetDocument() const { return m_pDoc; }

    // Fills the lists and units and shows the document's values.
    void OnInitialUpdate();
    // Controls to document (save) or back (load); false when a number field
    // holds no number (the user has been told).
    bool UpdateData(bool save = true);
    void OnUpdate(int hint);
    void OnActivateView();

    // Commands.
    void OnCalculate();
    void OnCalculateDensity();
    void OnSelectionOptions();
    void OnPictureClicked();
    // The impeller lists follow the blade type, the diameter and the temperature.
    void OnBladeTypeChanged();
    void OnDiameterKillFocus();
    void OnTemperatureKillFocus();
    void LoadDocumentValues();
    // 0, or the id of the material message shown (2520, 2521).
    double CheckMaterialLimits();
    // The tab in front changed: 0 the results page, 1 the comparison page.
    void OnActiveTabChanged(int tab);
    // False (after a message) for a name that is blank.
    bool OnRenameTab(int tab, const QString& name);

    // The form's values in display units.
    double FormFlow() const { return m_dFormFlow; }
    double FormPressure() const { return m_dFormPressure; }
    double FormDiameter() const { return m_dFormDiameter; }
    double FormSpeed() const { return m_dFormSpeed; }
    double FormTemperature() const { return m_dFormTemperature; }
    double FormAltitude() const { return m_dFormAltitude; }

    // The controls, for the frame and for tests.
    CEditHNum* FlowEdit() const { return m_pFlowEdit; }
    CEditHNum* PressureEdit() const { return m_pPressureEdit; }
    CEditHNum* DiameterEdit() const { return m_pDiameterEdit; }
    CEditHNum* SpeedEdit() const { return m_pSpeedEdit; }
    CEditHNum* TemperatureEdit() const { return m_pTemperatureEdit; }
    CEditHNum* AltitudeEdit() const { return m_pAltitudeEdit; }
    CEditHNum* HumidityEdit() const { return m_pHumidityEdit; }
    CUOMCombo* FlowUnit() const { return m_pFlowUnit; }
    CUOMCombo* PressureUnit() const { return m_pPressureUnit; }
    CUOMCombo* TemperatureUnit() const { return m_pTemperatureUnit; }
    CUOMCombo* AltitudeUnit() const { return m_pAltitudeUnit; }
    CUOMCombo* DiameterUnit() const { return m_pDiameterUnit; }
    CUOMCombo* SpeedUnit() const { return m_pSpeedUnit; }
    CFlatComboBox* PressureKind() const { return m_pPressureKind; }
    CFlatComboBox* TipClearance() const { return m_pTipClearance; }
    CDAOCombo* BladeTypes() const { return m_pBladeType; }
    CDAOCombo* HubTypes() const { return m_pHubType; }
    CDAOCombo* Angles() const { return m_pAngle; }
    CDAOCombo* Materials() const { return m_pMaterial; }
    QLabel* DensityLabel() const { return m_pDensityLabel; }
    QLabel* Picture() const { return m_pPicture; }
    QPushButton* CalculateButton() const { return m_pCalculate; }
    // What CALCOLA would run the selection with (the benchmark runs the
    // engine alone on it).
    SelectionInputs CollectInputs();
    CDemoTab* TabControl() const { return m_pTab; }
    CInputTabView* ResultsPage() const { return m_pResultsPage; }
    CResultTabView* ComparePage() const { return m_pComparePage; }

    // The comparison page's commands.
    bool HasSelectedComparison() const override;
    void ExportKuli() override;
    void ErpCalculation() override;
    void SetComparisonCommandListener(std::function<void()> listener) override;
    const QString& SeriesName() const { return m_strSeriesName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A project tab brought to the front shows its form: it becomes the active project.
    void showEvent(QShowEvent* event) override;

private:
    // Building the form, step by step: the input side (its groups and
    // buttons) and the tab control, divided by a splitter.
    void CreateControls();
    void AddCaption(QWidget* widget, int textId);
    QGroupBox* NewGroup(QWidget* parent, int textId);
    // A captioned number edit with decimals and, when unit is given, its unit list.
    void AddNumberRow(QGridLayout* grid, int row, int textId, CEditHNum*& edit, CUOMCombo** unit);
    QWidget* CreateInputSide();
    QGroupBox* CreateWorkingPoint(QWidget* parent);
    QGroupBox* CreateAirProperties(QWidget* parent);
    QGroupBox* CreateGeneralParameters(QWidget* parent);
    QGroupBox* CreateImpeller(QWidget* parent);
    QHBoxLayout* CreateButtons(QWidget* parent);
    QWidget* CreateTabs();
    void ConnectCommands();
    void ConnectUnitChanges();
    void ConnectTabs();
    void MarkModifiedOnInput(QWidget* inputs);
    // The density step; false when a number field held no number or the air
    // gives no density (the user has been told which field).
    bool CalculateDensity();
    // Tells which air field holds a value the air model cannot take, in the
    // field's own unit, and puts the cursor there.
    void RefuseAirInput(AirInput input, const CGas& gas);
    // The material list emptied for the temperature: said once the click
    // that left the field (if any) has done its work.
    void SayNoMaterial();
    void FillLists();
    void SetCaptions();
    QString Text(int id) const;
    void ShowMessage(const QString& text) const;
    void ShowMessageId(int id) const;
    // Fills a catalogue list with items, optionally followed by the "all"
    // item, and selects id (or "all", or the first item).
    void FillDbList(CDAOCombo* combo, const std::vector<CatalogueLists::Item>& items, bool withAll,
                    int selectId);
    void FillBladeTypes(std::vector<CatalogueLists::BladeType> rows, int selectId);
    void FillMaterials(std::vector<CatalogueLists::Material> rows, int selectId);
    // The record of the selected material, null when none is selected.
    const CatalogueLists::Material* SelectedMaterial() const;
    void ShowPicture(const QString& fileName);
    void UpdateDensityLabel();
    // Remembers the unit a list shows now.
    void RememberUnit(CUOMCombo* combo);
    void RememberUnits();
    // A new unit was chosen: re-express the edit's value.
    void OnUnitChanged(CUOMCombo* combo, CEditHNum* edit, bool onlyPositive);
    // A duty edit's number as the selection reads it: with a point and all
    // its digits, empty for an empty edit.
    static QString SelectionText(const CEditHNum* edit);
    // False, after the incomplete-duty message, when a duty edit holds text
    // that is no number it takes.
    bool DutyEditsHoldNumbers();
    // The typed duty, size, temperature and altitude into the document's
    // base-unit fields, as typed, so a save keeps them.
    void StoreTypedDuty();
    // The save's step: every number field that holds a number to the
    // document; the user is told of those that hold none.
    void SaveTypedFields();
    // The exchange of the texts, units, lists and radios (not the number
    // fields read as numbers).
    void StoreFormFields();
    void ShowFormFields();
    // Once the form shows its project: the lists' and units' choices become
    // the project's, leaving it as modified as it was.
    void AdoptShownChoices();
    // CALCOLA's green, kept readable on the button face of the current look.
    void ColourCalculateButton();
    double ConvertEditToNewUnit(CUOMCombo* combo, double value);
    static UnitInfo SelectedUnit(CUOMCombo* combo);
    // The item data of a list's selection, -1 for none and for "all".
    static int SelectedId(const CDAOCombo* combo, bool allIsNone);
    // Selects tab, always running the tab-change step.
    void SelectTab(int tab);

    CTARVIKDoc* m_pDoc;
    FormContext m_ctx;
    std::function<void()> m_commandState; // the frame's command-state refresh

    CFlatComboBox* m_pPressureKind = nullptr;
    CUOMCombo* m_pFlowUnit = nullptr;
    CUOMCombo* m_pAltitudeUnit = nullptr;
    CUOMCombo* m_pPressureUnit = nullptr;
    CUOMCombo* m_pTemperatureUnit = nullptr;
    CDAOCombo* m_pHubType = nullptr;
    CUOMCombo* m_pDiameterUnit = nullptr;
    CUOMCombo* m_pSpeedUnit = nullptr;
    CDAOCombo* m_pMaterial = nullptr;
    CFlatComboBox* m_pTipClearance = nullptr;
    CDAOCombo* m_pAngle = nullptr;
    CDAOCombo* m_pBladeType = nullptr;
    QPushButton* m_pCalculate = nullptr;
    QPushButton* m_pOptions = nullptr;
    QPushButton* m_pDensityButton = nullptr;
    QLabel* m_pPicture = nullptr;
    QLabel* m_pDensityLabel = nullptr;
    QSplitter* m_pSplitter = nullptr;      // input side | pages
    QScrollArea* m_pInputScroll = nullptr; // the input groups and the picture
    bool m_bSplitRemembered = false;       // the user's division of the width was given back
    CDemoTab* m_pTab = nullptr;
    CEditHNum* m_pFlowEdit = nullptr;
    CEditHNum* m_pPressureEdit = nullptr;
    CEditHNum* m_pDiameterEdit = nullptr;
    CEditHNum* m_pSpeedEdit = nullptr;
    CEditHNum* m_pTemperatureEdit = nullptr;
    CEditHNum* m_pAltitudeEdit = nullptr;
    CEditHNum* m_pHumidityEdit = nullptr;
    QRadioButton* m_pInletFree = nullptr;
    QRadioButton* m_pInletDucted = nullptr;
    CInputTabView* m_pResultsPage = nullptr;
    CResultTabView* m_pComparePage = nullptr;

    // Captions replaced by language texts: widget, text id.
    std::vector<std::pair<QWidget*, int>> m_captions;

    QString m_strFlow, m_strPressure, m_strDiameter, m_strSpeed;
    // The unit each unit list showed last, so a new choice is re-expressed
    // from it whether made with the mouse or the keyboard.
    std::map<const CUOMCombo*, RememberedUnit> m_units;
    // The number fields as the form showed a project it read: the text, the
    // unit and the project's own value behind them (see KeptInputs).
    struct ShownAsSaved {
        QString text;
        int unitId = -1;
        double value = 0;
    };
    std::map<const CEditHNum*, ShownAsSaved> m_shownAsSaved;
    // The six number fields of the duty and the air: the field, its unit
    // list, the project's value and where a save keeps it.
    struct DutyField {
        const CEditHNum* edit;
        CUOMCombo* unit;
        double value;
        std::optional<double> SelectionInputs::Kept::*kept;
    };
    std::array<DutyField, 6> DutyFields() const;
    void RememberShownAsSaved();
    SelectionInputs::Kept KeptInputs() const;
    int m_nDepressionUnit = 0; // the pressure unit the form started with
    UnitInfo m_depressionUnit;

    double m_dFormDiameter = 0;
    double m_dFormSpeed = 0;
    double m_dFormTemperature = 15.0;
    double m_dFormAltitude = 0;
    double m_dFormFlow = 0;
    double m_dFormPressure = 0;

    // The records behind the blade-type and material lists, for the values
    // the lists do not show (curve density, temperature and tip-speed limits).
    std::vector<CatalogueLists::BladeType> m_bladeTypes;
    std::vector<CatalogueLists::Material> m_materials;

    QString m_strSeriesName;
    bool m_bInitialised = false;
    bool m_bNoMaterialToSay = false; // the material message waits for a click to end
};
