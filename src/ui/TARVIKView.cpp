/*
 * Builds the fan-selection form: an input side with duty, air, general and impeller controls, a
 * series picture and the CALCOLA and options buttons, split beside a tab control whose two pages
 * show results and comparisons. UpdateData(true) checks the three air numbers, then
 * StoreFormFields writes texts, units, pressure kind and fan constraints into the CTARVIKDoc;
 * UpdateData(false) shows the document back through ShowFormFields. Leaving the diameter or
 * temperature field refills the blade-type, hub, angle and material lists from the catalogue
 * connection. OnInitialUpdate must run once before the form is used, and OnCalculate runs a
 * selection that the pages then show through document hints.
 */
#include "ui/TARVIKView.h"

#include "document/MaterialWarning.h"

#include "document/TARVIKDoc.h"
#include "document/UnitTitle.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanQuantities.h"
#include "fandata/Gas.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/UnitConversion.h"
#include "fandata/mradors.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "platform/TraceLog.h"
#include "ui/AfterTheClick.h"
#include "ui/ColorRoles.h"
#include "ui/DAOCombo.h"
#include "ui/DemoTab.h"
#include "ui/DlgOption.h"
#include "ui/EditH.h"
#include "ui/EditHNum.h"
#include "ui/FieldColors.h"
#include "ui/FlatComboBox.h"
#include "ui/InputTabView.h"
#include "ui/PictureLabel.h"
#include "ui/RememberedSplitter.h"
#include "ui/SelectionProgress.h"
#include "ui/UOMCombo.h"
#include "ui/WheelNeedsFocus.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The id of each list's "all" entry. SelectedId turns it into -1 for the document, and
// ShowFormFields turns the document's -1 back into it.
constexpr int kAll = CSelectionStart::kAllItems;

// Text ids of the form's captions.
enum TextId : int {
    // Keys handed to Text(); without a document or a language each caption is empty.
    kAirProperties = 630,
    kTemperature = 640,
    kAltitude = 650,
    kHumidity = 740,
    kOperatingDensity = 690,
    kCalculateDensity = 700,
    kGeneral = 599,
    kInlet = 780,
    kInletFree = 880,
    kInletDucted = 890,
    kDiameter = 403,
    kSpeed = 404,
    kTipClearance = 405,
    kWorkingPoint = 600,
    kFlow = 605,
    kImpeller = 598,
    kBladeType = 1740,
    kHubType = 1710,
    kAngles = 1730,
    kMaterial = 1720,
    kCalculate = 260,
    kOptions = 402,
    kStaticPressure = 1020,
    kTotalPressure = 1030,
};

// The tip-clearance list is filled in this order, and StoreFormFields stores the chosen index, so
// reordering these changes what a saved project means.
constexpr int kTipClearanceTexts[] = {522, 523, 524};

// The display units of the shown results, put back when a step that loads
// the form's units for itself ends: the results and their charts stay in the
// units of their run. The pages hear of the step's changes to the project
// once the units are back.
class ShownUnitsKept {
public:
    // Copies the document's display units at construction, so the destructor restores exactly the
    // units shown before the step, on every way out of the enclosing scope, early returns
    // included.
    explicit ShownUnitsKept(CTARVIKDoc& doc) : m_doc(doc), m_held(doc), m_units(doc.m_unitsA) {}
    // The restore runs in the destructor body, before any member is destroyed.
    ~ShownUnitsKept() {
        if (m_bKeep)
            m_doc.RestoreShownUnits(m_units);
    }
    // The step shows new results in the units it loaded.
    void Release() { m_bKeep = false; }
    // A copy would restore the units a second time.
    ShownUnitsKept(const ShownUnitsKept&) = delete;
    ShownUnitsKept& operator=(const ShownUnitsKept&) = delete;

private:
    CTARVIKDoc& m_doc;
    const CTARVIKDoc::ChangesHeld m_held; // ends after the units are back
    UnitTable m_units;
    bool m_bKeep = true;
};

// Fifteen significant digits in 'g' form: 20.5 gives "20.5" and 1/3 gives "0.333333333333333".
// ShowFormFields uses it for temperature, altitude and humidity.
QString NumberText(double v) {
    return QString::number(v, 'g', 15);
}

// Without word wrap a caption stays on one line, and its full width sets the least width of the
// grid's caption column.
QLabel* NewLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(false);
    return label;
}

// Widths on the input side, in pixels.
constexpr int kUnitListWidth = 80;
// A least width only: the edit may grow with its column. The unit lists get a fixed width instead.
constexpr int kNumberEditWidth = 70;
// The input side never narrows below this; it scrolls sideways instead.
constexpr int kNarrowestInputSide = 180;
// What the pages ask of the width at first: all that the input side leaves.
constexpr int kWidePages = 100000;

// A caption (or the pressure-kind list), a number edit and its unit list.
void AddUnitRow(QGridLayout* grid, int row, QWidget* caption, QLineEdit* edit, CUOMCombo* unit) {
    // Column 0 takes the caption, column 1 the edit and column 2 the unit list; a null unit, as on
    // the humidity row, leaves column 2 empty.
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    edit->setMinimumWidth(kNumberEditWidth);
    if (unit) {
        unit->setFixedWidth(kUnitListWidth);
        grid->addWidget(unit, row, 2);
    }
}

} // namespace

// The font is set before CreateControls, so the size hints of the children, which inherit it, are
// taken with it. Without a document nothing is connected to UpdateHint, so OnUpdate, which
// dereferences m_pDoc, never runs.
CTARVIKView::CTARVIKView(CTARVIKDoc* doc, FormContext context, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_ctx(std::move(context)) {
    QFont f(QStringLiteral("Calibri"));
    f.setPointSizeF(9);
    setFont(f);
    CreateControls();
    if (m_pDoc)
        connect(m_pDoc, &CTARVIKDoc::UpdateHint, this, &CTARVIKView::OnUpdate);
}

CTARVIKView::~CTARVIKView() = default;

// --- building the form ---

void CTARVIKView::CreateControls() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    // The user divides the width between the input side and the pages.
    m_pSplitter = RememberedSplitter::TwoPanes(Qt::Horizontal, CreateInputSide(), CreateTabs(), 1);
    // Attach tells whether a remembered position was applied; when none was, OnInitialUpdate sizes
    // the input side to its controls. Without a document no settings object is passed.
    m_bSplitRemembered =
        RememberedSplitter::Attach(m_pSplitter, m_pDoc ? m_pDoc->Context().settings : nullptr,
                                   QLatin1String(ProfileKeys::kFormSplitter));
    root->addWidget(m_pSplitter);

    // The connections come after both sides are built because they take the member widget
    // pointers, which are null until then.
    ConnectCommands();
    ConnectUnitChanges();
    ConnectTabs();
    // Enter moves to the next control, as Tab does.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { focusNextChild(); });
    }
    WheelNeedsFocus::Guard(this);
}

// Pairs the widget with its text id. Nothing is shown yet: SetCaptions sets every recorded
// widget's text, so captions stay empty until FillLists runs from OnInitialUpdate.
void CTARVIKView::AddCaption(QWidget* widget, int textId) {
    m_captions.emplace_back(widget, textId);
}

QGroupBox* CTARVIKView::NewGroup(QWidget* parent, int textId) {
    auto* group = new QGroupBox(parent);
    AddCaption(group, textId);
    return group;
}

// The widgets take the grid's parent widget as theirs, so the grid must already be installed on
// its box. The edit pointer is passed by reference so the member is set here; a null unit pointer
// builds a row with no unit list.
void CTARVIKView::AddNumberRow(QGridLayout* grid, int row, int textId, CEditHNum*& edit, CUOMCombo** unit) {
    QWidget* box = grid->parentWidget();
    auto* label = NewLabel(box);
    AddCaption(label, textId);
    edit = new CEditHNum(box);
    edit->SetDecimalsAllowed(true);
    if (unit)
        *unit = new CUOMCombo(box);
    AddUnitRow(grid, row, label, edit, unit ? *unit : nullptr);
}

// The host inside the scroll area holds the four groups and the picture; the buttons sit in the
// outer side widget, below the scroll area, so they never scroll away.
QWidget* CTARVIKView::CreateInputSide() {
    // The groups and the series picture scroll both ways when the window is
    // smaller than the form; CALCOLA and the selection options stay in sight
    // below them.
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_pInputScroll = new QScrollArea(side);
    auto* host = new QWidget(m_pInputScroll);
    auto* left = new QVBoxLayout(host);
    left->setContentsMargins(0, 0, 4, 0);
    left->setSpacing(6);
    left->addWidget(CreateWorkingPoint(host));
    left->addWidget(CreateAirProperties(host));
    left->addWidget(CreateGeneralParameters(host));
    left->addWidget(CreateImpeller(host));
    m_pPicture = new CPictureLabel(host);
    m_pPicture->setAlignment(Qt::AlignCenter);
    m_pPicture->setCursor(Qt::PointingHandCursor);
    m_pPicture->installEventFilter(this);
    // The picture takes stretch 1 and a stretch follows it, so extra height goes to the picture
    // and the space under it rather than to the groups.
    left->addWidget(m_pPicture, 1);
    left->addStretch(1);
    m_pInputScroll->setWidget(host);
    // With a resizable widget the host follows the viewport's size and scroll bars appear only
    // when the viewport is smaller than the host's least size.
    m_pInputScroll->setWidgetResizable(true);
    m_pInputScroll->setFrameShape(QFrame::NoFrame);
    sideLayout->addWidget(m_pInputScroll, 1);
    sideLayout->addLayout(CreateButtons(side));
    side->setMinimumWidth(kNarrowestInputSide);
    // findChildren runs now, so only edits and combo boxes that already exist in the host are
    // connected; a control added to the host later must be connected on its own.
    MarkModifiedOnInput(host);
    return side;
}

// Row 1 puts the pressure-kind list in the caption column, so its current text names the pressure
// field; SaveTypedFields uses that text in its message.
QGroupBox* CTARVIKView::CreateWorkingPoint(QWidget* parent) {
    auto* working = NewGroup(parent, kWorkingPoint);
    auto* grid = new QGridLayout(working);
    AddNumberRow(grid, 0, kFlow, m_pFlowEdit, &m_pFlowUnit);
    m_pPressureKind = new CFlatComboBox(working);
    m_pPressureEdit = new CEditHNum(working);
    m_pPressureEdit->SetDecimalsAllowed(true);
    m_pPressureUnit = new CUOMCombo(working);
    AddUnitRow(grid, 1, m_pPressureKind, m_pPressureEdit, m_pPressureUnit);
    // Duty and size: positive numbers; text that is none is marked in the
    // field and refused by CALCOLA.
    m_pFlowEdit->SetNegativeAllowed(false);
    m_pPressureEdit->SetNegativeAllowed(false);
    return working;
}

// The humidity row has no unit list. The density row has a caption, a value label and the density
// button; the value label keeps its first text until UpdateDensityLabel replaces it, which every
// UpdateData does.
QGroupBox* CTARVIKView::CreateAirProperties(QWidget* parent) {
    auto* air = NewGroup(parent, kAirProperties);
    auto* grid = new QGridLayout(air);
    AddNumberRow(grid, 0, kTemperature, m_pTemperatureEdit, &m_pTemperatureUnit);
    AddNumberRow(grid, 1, kAltitude, m_pAltitudeEdit, &m_pAltitudeUnit);
    AddNumberRow(grid, 2, kHumidity, m_pHumidityEdit, nullptr);
    auto* densityLabel = NewLabel(air);
    AddCaption(densityLabel, kOperatingDensity);
    m_pDensityLabel = NewLabel(air);
    m_pDensityLabel->setText(QStringLiteral("1.205"));
    grid->addWidget(densityLabel, 3, 0);
    grid->addWidget(m_pDensityLabel, 3, 1);
    m_pDensityButton = new QPushButton(air);
    AddCaption(m_pDensityButton, kCalculateDensity);
    grid->addWidget(m_pDensityButton, 3, 2);
    // The filter lets eventFilter see the temperature edit lose the focus, which refills the lists
    // that depend on temperature.
    m_pTemperatureEdit->installEventFilter(this);
    return air;
}

QGroupBox* CTARVIKView::CreateGeneralParameters(QWidget* parent) {
    auto* general = NewGroup(parent, kGeneral);
    auto* grid = new QGridLayout(general);
    auto* inlet = NewGroup(general, kInlet);
    auto* inletRow = new QHBoxLayout(inlet);
    m_pInletFree = new QRadioButton(inlet);
    m_pInletDucted = new QRadioButton(inlet);
    AddCaption(m_pInletFree, kInletFree);
    AddCaption(m_pInletDucted, kInletDucted);
    inletRow->addWidget(m_pInletFree);
    inletRow->addWidget(m_pInletDucted);
    // The inlet group spans all three columns of the grid above the number rows.
    grid->addWidget(inlet, 0, 0, 1, 3);
    AddNumberRow(grid, 1, kDiameter, m_pDiameterEdit, &m_pDiameterUnit);
    AddNumberRow(grid, 2, kSpeed, m_pSpeedEdit, &m_pSpeedUnit);
    m_pDiameterEdit->SetNegativeAllowed(false);
    m_pSpeedEdit->SetNegativeAllowed(false);
    // The filter lets eventFilter see the diameter edit lose the focus, which refills the blade
    // types for the new size.
    m_pDiameterEdit->installEventFilter(this);
    auto* tipLabel = NewLabel(general);
    AddCaption(tipLabel, kTipClearance);
    m_pTipClearance = new CFlatComboBox(general);
    m_pTipClearance->setFixedWidth(kUnitListWidth);
    grid->addWidget(tipLabel, 3, 0);
    grid->addWidget(m_pTipClearance, 3, 1);
    return general;
}

QGroupBox* CTARVIKView::CreateImpeller(QWidget* parent) {
    // One group per list.
    auto* impeller = NewGroup(parent, kImpeller);
    auto* grid = new QGridLayout(impeller);
    // Captures grid and impeller by reference; both live until CreateImpeller returns, and the
    // lambda is only called before that. The four lists form a two-by-two grid.
    const auto listGroup = [&](int id, CDAOCombo*& combo, int row, int col) {
        auto* box = NewGroup(impeller, id);
        auto* l = new QVBoxLayout(box);
        combo = new CDAOCombo(box);
        combo->setMinimumWidth(110);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        l->addWidget(combo);
        grid->addWidget(box, row, col);
    };
    listGroup(kBladeType, m_pBladeType, 0, 0);
    listGroup(kHubType, m_pHubType, 0, 1);
    listGroup(kAngles, m_pAngle, 1, 0);
    listGroup(kMaterial, m_pMaterial, 1, 1);
    return impeller;
}

// The returned layout has no parent yet; CreateInputSide adds it to the side's layout. The colour
// is set here because m_pCalculate exists only from this point.
QHBoxLayout* CTARVIKView::CreateButtons(QWidget* parent) {
    auto* buttons = new QHBoxLayout;
    m_pCalculate = new QPushButton(parent);
    AddCaption(m_pCalculate, kCalculate);
    ColourCalculateButton();
    QFont bold = m_pCalculate->font();
    bold.setBold(true);
    m_pCalculate->setFont(bold);
    m_pCalculate->setMinimumHeight(32);
    m_pOptions = new QPushButton(parent);
    AddCaption(m_pOptions, kOptions);
    buttons->addWidget(m_pCalculate, 1);
    buttons->addWidget(m_pOptions, 1);
    return buttons;
}

// Tab 0 is the CInputTabView and tab 1 the CResultTabView; SetCaptions and OnActiveTabChanged
// address them by these indexes. The tab texts stay empty until SetCaptions.
QWidget* CTARVIKView::CreateTabs() {
    // The tab control with its two pages; the pages are filled by their own views.
    m_pTab = new CDemoTab;
    m_pResultsPage = new CInputTabView(m_pDoc, m_ctx.coeffs, m_pTab);
    m_pResultsPage->setObjectName(QStringLiteral("Grid"));
    m_pComparePage = new CResultTabView(m_pDoc, m_ctx.coeffs, m_pTab);
    m_pComparePage->setObjectName(QStringLiteral("Grid"));
    m_pComparePage->SetErpDialogHook(m_ctx.erpDialog);
    m_pTab->addTab(m_pResultsPage, QString());
    m_pTab->addTab(m_pComparePage, QString());
    return m_pTab;
}

void CTARVIKView::ConnectCommands() {
    connect(m_pCalculate, &QPushButton::clicked, this, &CTARVIKView::OnCalculate);
    connect(m_pDensityButton, &QPushButton::clicked, this, &CTARVIKView::OnCalculateDensity);
    connect(m_pOptions, &QPushButton::clicked, this, &CTARVIKView::OnSelectionOptions);
    // activated fires only on a user's choice, not on setCurrentIndex, so refilling the blade-type
    // list in code never re-enters OnBladeTypeChanged.
    connect(m_pBladeType, &QComboBox::activated, this, [this] { OnBladeTypeChanged(); });
    // A radio click stores the inlet kind at once through UpdateData(true).
    connect(m_pInletFree, &QRadioButton::clicked, this, [this] { UpdateData(true); });
    connect(m_pInletDucted, &QRadioButton::clicked, this, [this] { UpdateData(true); });
}

void CTARVIKView::ConnectUnitChanges() {
    // Flow, pressure, diameter and speed convert only positive values; temperature and altitude
    // convert any number, since a negative one such as -10 is a valid reading.
    const std::pair<CUOMCombo*, CEditHNum*> positiveOnly[] = {{m_pFlowUnit, m_pFlowEdit},
                                                              {m_pPressureUnit, m_pPressureEdit},
                                                              {m_pDiameterUnit, m_pDiameterEdit},
                                                              {m_pSpeedUnit, m_pSpeedEdit}};
    for (const auto& [combo, edit] : positiveOnly) {
        // Each lambda takes its own copies of combo and edit; a structured binding cannot itself
        // be captured by a C++17 lambda.
        connect(combo, &QComboBox::activated, this,
                [this, combo = combo, edit = edit] { OnUnitChanged(combo, edit, true); });
    }
    connect(m_pTemperatureUnit, &QComboBox::activated, this,
            [this] { OnUnitChanged(m_pTemperatureUnit, m_pTemperatureEdit, false); });
    connect(m_pAltitudeUnit, &QComboBox::activated, this,
            [this] { OnUnitChanged(m_pAltitudeUnit, m_pAltitudeEdit, false); });
}

void CTARVIKView::ConnectTabs() {
    connect(m_pTab, &QTabWidget::currentChanged, this, &CTARVIKView::OnActiveTabChanged);
    // Qt reports -1 for a double click that hits no tab. The dialog starts with the tab's current
    // text, and the new text is set only when the dialog was accepted and OnRenameTab allows it.
    connect(m_pTab->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int tab) {
        if (tab < 0)
            return;
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, QString(), QString(), QLineEdit::Normal, m_pTab->tabText(tab), &ok);
        if (ok && OnRenameTab(tab, name))
            m_pTab->setTabText(tab, name);
    });
}

// textEdited and activated fire only on the user's typing or choice, not on setText or
// setCurrentIndex, so ShowFormFields and the list refills do not mark the project modified.
void CTARVIKView::MarkModifiedOnInput(QWidget* inputs) {
    // Whatever the user types or picks in the form changes the project.
    const auto markModified = [this] {
        if (m_pDoc)
            m_pDoc->SetModifiedFlag(true);
    };
    // CEditHNum derives from QLineEdit, so every number edit in the host is found here.
    for (QLineEdit* edit : inputs->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, markModified);
    for (QComboBox* combo : inputs->findChildren<QComboBox*>())
        connect(combo, &QComboBox::activated, this, markModified);
    // The radio buttons are named here because the two searches above look only for line edits and
    // combo boxes.
    for (QRadioButton* radio : {m_pInletFree, m_pInletDucted})
        connect(radio, &QRadioButton::clicked, this, markModified);
}

// Returns an empty string when there is no document or the context has no language.
QString CTARVIKView::Text(int id) const {
    const CLanguage* language = m_pDoc ? m_pDoc->Context().language : nullptr;
    return language ? language->GetText(id) : QString();
}

void CTARVIKView::ShowMessage(const QString& text) const {
    ShowMessageTo(m_pDoc ? m_pDoc->Context().messages : nullptr, text);
}

void CTARVIKView::ShowMessageId(int id) const {
    ShowMessage(Text(id));
}

// QGroupBox is tried before the button case so group boxes get a title; radio and push buttons
// both fall to QAbstractButton. A recorded widget of any other type gets no text.
void CTARVIKView::SetCaptions() {
    for (const auto& [widget, id] : m_captions) {
        const QString text = Text(id);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            box->setTitle(text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
    }
    // The tab texts go by index, so they rely on the order CreateTabs added the pages.
    m_pTab->setTabText(0, Text(kTextResultsTab));
    m_pTab->setTabText(1, Text(kTextCompareTab));
}

// Each entry carries its catalogue id as item data, and the "all" entry, when wanted, is added
// last with kAll. When SelectByItemData leaves no current entry, the "all" entry is chosen if
// present, the first entry otherwise; an empty list stays without a choice.
void CTARVIKView::FillDbList(CDAOCombo* combo, const std::vector<CatalogueLists::Item>& items, bool withAll,
                             int selectId) {
    combo->clear();
    for (const CatalogueLists::Item& item : items)
        combo->addItem(item.text, item.id);
    if (withAll)
        combo->addItem(Text(kTextAll), kAll);
    combo->SelectByItemData(selectId);
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->setCurrentIndex(withAll ? combo->count() - 1 : 0);
}

// The full rows are kept so CollectInputs can find each entry's curve density by id; only the id
// and name reach the list, which gets an "all" entry.
void CTARVIKView::FillBladeTypes(std::vector<CatalogueLists::BladeType> rows, int selectId) {
    m_bladeTypes = std::move(rows);
    std::vector<CatalogueLists::Item> items;
    for (const auto& b : m_bladeTypes)
        items.push_back({b.id, b.name});
    FillDbList(m_pBladeType, items, true, selectId);
}

// The rows are kept for SelectedMaterial. The list has no "all" entry, so a filled list always
// names one material.
void CTARVIKView::FillMaterials(std::vector<CatalogueLists::Material> rows, int selectId) {
    m_materials = std::move(rows);
    std::vector<CatalogueLists::Item> items;
    for (const auto& m : m_materials)
        items.push_back({m.id, m.name});
    FillDbList(m_pMaterial, items, false, selectId);
}

const CatalogueLists::Material* CTARVIKView::SelectedMaterial() const {
    const int index = m_pMaterial->currentIndex();
    return index < 0 ? nullptr : CatalogueLists::Find(m_materials, m_pMaterial->ItemKey(index));
}

// Captions come first because the list entries below are texts in the current language. Clearing
// the pressure-kind list drops its choice, so OnInitialUpdate sets it again afterwards. These are
// a new project's choices: "all" for hub, angle and blade type, material 2.
void CTARVIKView::FillLists() {
    SetCaptions();
    m_pPressureKind->clear();
    m_pPressureKind->addItem(Text(kStaticPressure));
    m_pPressureKind->addItem(Text(kTotalPressure));
    m_pTipClearance->clear();
    for (int id : kTipClearanceTexts)
        m_pTipClearance->addItem(Text(id));
    m_pTipClearance->setCurrentIndex(0);
    CAdoConnection* machines = m_pDoc ? m_pDoc->Context().machines : nullptr;
    FillDbList(m_pHubType, CatalogueLists::HubTypes(machines), true, kAll);
    FillMaterials(CatalogueLists::Materials(machines), 2);
    FillDbList(m_pAngle, CatalogueLists::Angles(machines), true, kAll);
    FillBladeTypes(CatalogueLists::BladeTypes(machines), kAll);
}

// Nothing happens without a document. Each unit list is loaded with its quantity and the
// document's unit before any value is shown, since ShowFormFields selects units by their ids.
void CTARVIKView::OnInitialUpdate() {
    if (!m_pDoc)
        return;
    CTARVIKDoc& doc = *m_pDoc;
    m_pResultsPage->OnInitialUpdate();
    m_pComparePage->OnInitialUpdate();
    CAdoConnection* machines = doc.Context().machines;
    const std::pair<CUOMCombo*, std::pair<int, int>> units[] = {
        {m_pFlowUnit, {Quantity::Flow, doc.m_nUnitFlow}},
        {m_pPressureUnit, {Quantity::Pressure, doc.m_nUnitPressure}},
        {m_pTemperatureUnit, {Quantity::Temperature, doc.m_nUnitTemperature}},
        {m_pDiameterUnit, {Quantity::Length, doc.m_nUnitDiameter}},
        {m_pSpeedUnit, {Quantity::Speed, doc.m_nUnitRpm}},
        {m_pAltitudeUnit, {Quantity::Altitude, doc.m_nUnitAltitude}}};
    for (const auto& [combo, u] : units) {
        combo->InitRecordset(machines, 0, 1);
        combo->LoadUnits(u.first, u.second);
    }
    // The inlet depression is held in the pressure unit the form starts with.
    m_nDepressionUnit = doc.m_nUnitPressure;
    // Taken from the pressure list just after it was loaded with the document's pressure unit, and
    // never updated later, so later pressure unit changes leave the depression unit as it is.
    m_depressionUnit = SelectedUnit(m_pPressureUnit);

    // The values first, then the lists with their new-project choices ("all",
    // material 2); a project read from a file then shows its own.
    UpdateData(false);
    FillLists();
    // FillLists has just cleared this list, so the document's pressure kind is selected again
    // here.
    m_pPressureKind->setCurrentIndex(doc.m_nPressureKind);
    if (doc.m_bLoaded) {
        LoadDocumentValues();
        UpdateData(false);
        // Taken after the loaded values are shown, so KeptInputs can tell which duty fields the
        // user has left untouched since the file was read.
        RememberShownAsSaved();
        doc.LoadedValuesShown();
    }
    AdoptShownChoices();
    // Records the units now shown, which OnUnitChanged converts from at the first change.
    RememberUnits();
    ShowPicture(QStringLiteral("LOGOIN.bmp"));
    if (!m_bSplitRemembered) {
        // Until the user moves it, the input side is as wide as its
        // controls with their captions ask.
        const int inputWidth = m_pInputScroll->widget()->sizeHint().width() +
                               m_pInputScroll->verticalScrollBar()->sizeHint().width();
        m_pSplitter->setSizes({inputWidth, kWidePages});
    }
    // Set last: until now eventFilter ignores focus changes, so a message box during setup cannot
    // start a list refill.
    m_bInitialised = true;
}

// --- data exchange ---

int CTARVIKView::SelectedId(const CDAOCombo* combo, bool allIsNone) {
    const int index = combo->currentIndex();
    if (index < 0)
        return -1;
    const int id = combo->ItemKey(index);
    return allIsNone && id == kAll ? -1 : id;
}

// Reads the id and columns 2, 3 and 4 of the selected unit's record; with no choice the UnitInfo
// stays default-built.
UnitInfo CTARVIKView::SelectedUnit(CUOMCombo* combo) {
    UnitInfo u;
    if (combo->currentIndex() < 0)
        return u;
    u.dUnitId = combo->ItemKey(combo->currentIndex());
    u.dEquivalentValue = combo->GetSelectedValue(2).ToDouble();
    u.dOffset = combo->GetSelectedValue(3).ToDouble();
    u.dDecimals = combo->GetSelectedValue(4).ToDouble();
    return u;
}

// Returns false without a document, which callers take as a stop.
bool CTARVIKView::UpdateData(bool save) {
    if (!m_pDoc)
        return false;
    CTARVIKDoc& doc = *m_pDoc;
    // Temperature, altitude and humidity are checked in that order and the first field holding no
    // number gets the message, the focus and a selected text; nothing is stored then. The duty
    // fields are not checked here: StoreFormFields keeps their text and counts a non-number as 0.
    if (save) {
        // Number fields first: one that holds no number stops the exchange.
        CEditHNum* const numbers[] = {m_pTemperatureEdit, m_pAltitudeEdit, m_pHumidityEdit};
        double values[3] = {};
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> value = numbers[i]->Value();
            values[i] = value.value_or(0);
            if (!value) {
                ShowMessage(CEditHNum::RefusedText());
                numbers[i]->setFocus();
                numbers[i]->selectAll();
                return false;
            }
        }
        m_dFormTemperature = values[0];
        m_dFormAltitude = values[1];
        doc.SetTypedHumidity(values[2]);
        StoreFormFields();
    } else {
        ShowFormFields();
    }
    // Both directions end with the units remembered and the density label refreshed, so the next
    // unit change converts from what the lists show.
    RememberUnits();
    UpdateDensityLabel();
    return true;
}

// Needs a document; every caller checks m_pDoc first. The duty texts are kept verbatim, so
// ShowFormFields can show back exactly what was typed.
void CTARVIKView::StoreFormFields() {
    CTARVIKDoc& doc = *m_pDoc;
    m_strFlow = m_pFlowEdit->text();
    m_strPressure = m_pPressureEdit->text();
    m_strDiameter = m_pDiameterEdit->text();
    m_strSpeed = m_pSpeedEdit->text();
    // Text that is no number counts as 0 here; CALCOLA refuses it.
    m_dFormFlow = m_pFlowEdit->Value().value_or(0);
    m_dFormPressure = m_pPressureEdit->Value().value_or(0);
    m_dFormDiameter = m_pDiameterEdit->Value().value_or(0);
    m_dFormSpeed = m_pSpeedEdit->Value().value_or(0);

    // A unit list without a choice leaves its unit as it is.
    const auto unitId = [](CUOMCombo* c, int32_t& id) {
        if (c->currentIndex() >= 0)
            id = c->ItemKey(c->currentIndex());
    };
    // Starts from the document's own ids, so a unit list without a choice keeps that quantity's
    // id.
    DisplayUnitIds units = doc.CurrentDisplayUnitIds();
    unitId(m_pFlowUnit, units.flow);
    unitId(m_pPressureUnit, units.pressure);
    unitId(m_pTemperatureUnit, units.temperature);
    unitId(m_pAltitudeUnit, units.altitude);
    unitId(m_pDiameterUnit, units.diameter);
    unitId(m_pSpeedUnit, units.rpm);
    doc.SetDisplayUnitIds(units);
    doc.SetPressureKind(m_pPressureKind->currentIndex());
    FanConstraints fan;
    // The list's index is stored as is, in the order of kTipClearanceTexts.
    fan.tipClearance = static_cast<uint16_t>(m_pTipClearance->currentIndex());
    fan.hub = SelectedId(m_pHubType, true);
    fan.angle = SelectedId(m_pAngle, true);
    fan.bladeType = SelectedId(m_pBladeType, true);
    fan.material = SelectedId(m_pMaterial, false);
    // Ducted is stored as 1 and free as 0; ShowFormFields checks free for any value but 1.
    fan.inletKind = m_pInletDucted->isChecked() ? 1 : 0;
    doc.SetFanConstraints(fan);
}

void CTARVIKView::AdoptShownChoices() {
    // What the form shows now is the project's: a new project's lists start
    // at "all" and material 2, and a read project's humidity is shown to 15
    // digits. Taking them is no change of the user's, who has typed nothing.
    const bool modified = m_pDoc->IsModified();
    if (const std::optional<double> humidity = m_pHumidityEdit->Value())
        m_pDoc->SetTypedHumidity(*humidity);
    StoreFormFields();
    m_pDoc->SetModifiedFlag(modified);
}

void CTARVIKView::ShowFormFields() {
    CTARVIKDoc& doc = *m_pDoc;
    // A field already showing its text keeps it, and the exact value
    // behind it (one re-expressed in another unit).
    const auto show = [](CEditHNum* edit, const QString& text) {
        // An equal text is not set again, so an edit keeps the exact value ShowValue gave it
        // behind a rounded text.
        if (edit->text() != text)
            edit->setText(text);
    };
    show(m_pFlowEdit, m_strFlow);
    show(m_pPressureEdit, m_strPressure);
    show(m_pDiameterEdit, m_strDiameter);
    show(m_pSpeedEdit, m_strSpeed);
    const auto showNumber = [](CEditHNum* edit, double value) {
        // Compares the parsed number, so "20.50" stays as typed when the value is 20.5; a field
        // holding no number compares unequal and is overwritten.
        if (edit->Value() != value)
            edit->setText(NumberText(value));
    };
    showNumber(m_pTemperatureEdit, m_dFormTemperature);
    showNumber(m_pAltitudeEdit, m_dFormAltitude);
    showNumber(m_pHumidityEdit, doc.m_dHumidity);
    m_pFlowUnit->SelectByItemData(doc.m_nUnitFlow);
    m_pPressureUnit->SelectByItemData(doc.m_nUnitPressure);
    m_pTemperatureUnit->SelectByItemData(doc.m_nUnitTemperature);
    m_pAltitudeUnit->SelectByItemData(doc.m_nUnitAltitude);
    m_pDiameterUnit->SelectByItemData(doc.m_nUnitDiameter);
    m_pSpeedUnit->SelectByItemData(doc.m_nUnitRpm);
    m_pPressureKind->setCurrentIndex(doc.m_nPressureKind);
    m_pTipClearance->setCurrentIndex(static_cast<int16_t>(doc.m_wTipClearance));
    m_pMaterial->SelectByItemData(doc.m_nIdMateriale);
    // -1 in the document is the "all" entry.
    m_pHubType->SelectByItemData(doc.m_nIdGeometria == -1 ? kAll : doc.m_nIdGeometria);
    m_pAngle->SelectByItemData(doc.m_nIdAngolo == -1 ? kAll : doc.m_nIdAngolo);
    m_pBladeType->SelectByItemData(doc.m_nIdTipoPala == -1 ? kAll : doc.m_nIdTipoPala);
    (doc.m_nInletKind == 1 ? m_pInletDucted : m_pInletFree)->setChecked(true);
}

// The operating density is converted to the display unit and formatted, then the "kg/m3" text goes
// through UnitTitle with the density unit's label.
void CTARVIKView::UpdateDensityLabel() {
    const CTARVIKDoc& doc = *m_pDoc;
    const QString value =
        FormatNumber(doc.ToDisplayUnit(doc.m_dOperatingDensity, Quantity::Density, false), false);
    m_pDensityLabel->setText(
        UnitTitle(QStringLiteral("%1 kg/m3").arg(value), u"kg/m3", doc.m_unitsA.Label(Quantity::Density)));
}

void CTARVIKView::LoadDocumentValues() {
    CTARVIKDoc& doc = *m_pDoc;
    // The project's display units are loaded before the conversions below, which use them.
    doc.LoadDisplayUnits();
    m_dFormTemperature = doc.ToDisplayUnit(doc.m_dTemperature, Quantity::Temperature, true);
    m_dFormAltitude = doc.ToDisplayUnit(doc.m_dAltitude, Quantity::Altitude, true);
    // The duty and size as saved, which is as typed.
    m_dFormFlow = doc.ToDisplayUnit(doc.m_dFlow, Quantity::Flow, false);
    m_dFormDiameter = doc.ToDisplayUnit(doc.m_dDiameter, Quantity::Length, false);
    m_dFormSpeed = doc.ToDisplayUnit(doc.m_dRpm, Quantity::Speed, false);
    m_dFormPressure = doc.ToDisplayUnit(doc.m_dPressure, Quantity::Pressure, false);
    m_strFlow = FormatNumber(m_dFormFlow, false);
    m_strPressure = FormatNumber(m_dFormPressure, false);
    m_strDiameter = FormatNumber(m_dFormDiameter, false);
    m_strSpeed = FormatNumber(m_dFormSpeed, false);
}

// The six duty and air fields in one fixed order, each with its edit, unit list, the document's
// current value and the matching slot of SelectionInputs::Kept. The values are read at the call,
// so the array holds the document as it is then.
std::array<CTARVIKView::DutyField, 6> CTARVIKView::DutyFields() const {
    const CTARVIKDoc& doc = *m_pDoc;
    using Kept = SelectionInputs::Kept;
    return {{{m_pFlowEdit, m_pFlowUnit, doc.m_dFlow, &Kept::flow},
             {m_pPressureEdit, m_pPressureUnit, doc.m_dPressure, &Kept::pressure},
             {m_pDiameterEdit, m_pDiameterUnit, doc.m_dDiameter, &Kept::diameter},
             {m_pSpeedEdit, m_pSpeedUnit, doc.m_dRpm, &Kept::speed},
             {m_pTemperatureEdit, m_pTemperatureUnit, doc.m_dTemperature, &Kept::temperature},
             {m_pAltitudeEdit, m_pAltitudeUnit, doc.m_dAltitude, &Kept::altitude}}};
}

// Records, per field, the text shown, the unit id shown and the document's value behind them.
void CTARVIKView::RememberShownAsSaved() {
    m_shownAsSaved.clear();
    for (const DutyField& f : DutyFields())
        m_shownAsSaved[f.edit] = {f.edit->text(), SelectedUnit(f.unit).dUnitId, f.value};
}

SelectionInputs::Kept CTARVIKView::KeptInputs() const {
    // A refused field hands the run the document's value. A field whose text and unit are both as
    // recorded hands over the recorded value, which can hold more digits than the text shows; any
    // edit of text or unit gives nullopt, and the typed text is used.
    const auto kept = [this](const DutyField& f) -> std::optional<double> {
        if (f.edit->IsRefused())
            return f.value;
        const auto it = m_shownAsSaved.find(f.edit);
        if (it == m_shownAsSaved.end() || f.edit->text() != it->second.text ||
            SelectedUnit(f.unit).dUnitId != it->second.unitId)
            return std::nullopt;
        return it->second.value;
    };
    SelectionInputs::Kept k;
    for (const DutyField& f : DutyFields())
        k.*f.kept = kept(f);
    return k;
}

// --- units ---

void CTARVIKView::RememberUnit(CUOMCombo* combo) {
    const UnitInfo u = SelectedUnit(combo);
    m_units[combo] =
        combo->currentIndex() < 0 ? RememberedUnit{} : RememberedUnit{u.dEquivalentValue, u.dOffset};
}

void CTARVIKView::RememberUnits() {
    for (CUOMCombo* c :
         {m_pFlowUnit, m_pPressureUnit, m_pTemperatureUnit, m_pAltitudeUnit, m_pDiameterUnit, m_pSpeedUnit})
        RememberUnit(c);
}

// Converts from the unit last remembered for this list to the one it shows now; the document's
// density goes along to ConvertToNewUnit.
double CTARVIKView::ConvertEditToNewUnit(CUOMCombo* combo, double value) {
    const UnitInfo now = SelectedUnit(combo);
    const auto it = m_units.find(combo);
    const RememberedUnit old = it != m_units.end() ? it->second : RememberedUnit{};
    return ConvertToNewUnit(value, old, now.dEquivalentValue, now.dOffset, m_pDoc->m_dDensity);
}

void CTARVIKView::OnUnitChanged(CUOMCombo* combo, CEditHNum* edit, bool onlyPositive) {
    // The exact value behind the text is converted, so a unit changed and
    // back shows the value as it was typed; text that is no number stays.
    const std::optional<double> value = edit->Value();
    // For a positive-only field a zero or negative number is left unconverted, as is text that
    // holds no number.
    if (value && (!onlyPositive || *value > 0)) {
        const double converted = ConvertEditToNewUnit(combo, *value);
        edit->ShowValue(converted, FormatNumber(converted, false));
    }
    // Remembered in every case, so the next change converts from this unit even when the text
    // stayed.
    RememberUnit(combo);
}

// --- impeller cascade ---

void CTARVIKView::OnBladeTypeChanged() {
    // Stops when an air field holds no number, after UpdateData has said so.
    if (!UpdateData(true))
        return;
    CTARVIKDoc& doc = *m_pDoc;
    // Each list's current id, kAll when it has no choice, is read before the refill so the same
    // entry is chosen again where the new list still has it.
    const int hub = m_pHubType->currentIndex() >= 0 ? m_pHubType->ItemKey(m_pHubType->currentIndex()) : kAll;
    const int angle = m_pAngle->currentIndex() >= 0 ? m_pAngle->ItemKey(m_pAngle->currentIndex()) : kAll;
    const int material = SelectedId(m_pMaterial, false);
    // The diameter goes to base units before it filters the hub types.
    const double d = UnitConversion::ToBase(m_dFormDiameter, SelectedUnit(m_pDiameterUnit), doc.m_dDensity);
    const int blade =
        m_pBladeType->currentIndex() >= 0 ? m_pBladeType->ItemKey(m_pBladeType->currentIndex()) : kAll;
    const bool all = blade == kAll;

    CAdoConnection* machines = doc.Context().machines;
    // The "all" blade type filters nothing: the catalogue calls get no blade type.
    const std::optional<int> bladeType = all ? std::nullopt : std::optional<int>(blade);
    FillDbList(m_pHubType, CatalogueLists::HubTypes(machines, bladeType, d), true, hub);
    FillDbList(m_pAngle, CatalogueLists::Angles(machines, bladeType), true, angle);
    const double t =
        UnitConversion::ToBase(m_dFormTemperature, SelectedUnit(m_pTemperatureUnit), doc.m_dDensity);
    // A temperature no air has is named by the density step (CALCOLA, the
    // density button) before anything else; the materials are not sorted
    // by it.
    if (AirLimits::IsPossibleTemperature(t)) {
        // Read before the refill, so an already empty list is not reported again.
        const bool hadMaterials = m_pMaterial->count() > 0;
        FillMaterials(CatalogueLists::Materials(machines, bladeType, t), material);
        // Said when the list empties, not at every later focus change.
        if (m_pMaterial->count() == 0 && hadMaterials)
            SayNoMaterial();
    }
    // Stores the choices the refill may have changed, for example a hub that fell back to "all".
    UpdateData(true);
}

// The message waits until the current click is over; OnCalculate clears the flag so its own
// messages are not doubled. std::exchange reads and clears the flag at once, so several queued
// calls say it only once.
void CTARVIKView::SayNoMaterial() {
    m_bNoMaterialToSay = true;
    AfterTheClick(this, [this] {
        if (std::exchange(m_bNoMaterialToSay, false))
            ShowMessageId(MaterialWarning::kTemperature);
    });
}

// Stops on an air field holding no number. The blade types are filtered by the diameter in base
// units and the current blade type is chosen again if it remains; the rest of the cascade follows.
void CTARVIKView::OnDiameterKillFocus() {
    if (!UpdateData(true))
        return;
    const int blade =
        m_pBladeType->currentIndex() >= 0 ? m_pBladeType->ItemKey(m_pBladeType->currentIndex()) : kAll;
    const double d =
        UnitConversion::ToBase(m_dFormDiameter, SelectedUnit(m_pDiameterUnit), m_pDoc->m_dDensity);
    FillBladeTypes(CatalogueLists::BladeTypes(m_pDoc->Context().machines, d), blade);
    OnBladeTypeChanged();
}

void CTARVIKView::OnTemperatureKillFocus() {
    // A temperature field holding no number keeps the last temperature; OnBladeTypeChanged then
    // refuses it through UpdateData.
    if (const std::optional<double> t = m_pTemperatureEdit->Value())
        m_dFormTemperature = *t;
    OnBladeTypeChanged();
}

// --- selection ---

SelectionInputs CTARVIKView::CollectInputs() {
    SelectionInputs in;
    in.flowText = SelectionText(m_pFlowEdit);
    in.pressureText = SelectionText(m_pPressureEdit);
    in.diameterText = SelectionText(m_pDiameterEdit);
    in.speedText = SelectionText(m_pSpeedEdit);
    in.temperature = m_dFormTemperature;
    in.altitude = m_dFormAltitude;
    in.flowUnit = SelectedUnit(m_pFlowUnit);
    in.pressureUnit = SelectedUnit(m_pPressureUnit);
    in.diameterUnit = SelectedUnit(m_pDiameterUnit);
    in.speedUnit = SelectedUnit(m_pSpeedUnit);
    in.temperatureUnit = SelectedUnit(m_pTemperatureUnit);
    in.altitudeUnit = SelectedUnit(m_pAltitudeUnit);
    // The depression unit snapshot from OnInitialUpdate, with its id set from the same moment's
    // id.
    in.depressionUnit = m_depressionUnit;
    in.depressionUnit.dUnitId = m_nDepressionUnit;
    // A refused field counts as not typed.
    in.temperatureTyped = !m_pTemperatureEdit->IsRefused();
    in.altitudeTyped = !m_pAltitudeEdit->IsRefused();
    in.kept = KeptInputs();
    // Each blade-type entry with its curve density.
    const int selected = m_pBladeType->currentIndex();
    // Every list entry goes in, "all" included; an entry with no catalogue row, such as "all",
    // gets a curve density of 0. The selection is passed as the list index, not an id.
    for (int i = 0; i < m_pBladeType->count(); ++i) {
        BladeTypeEntry e;
        e.id = m_pBladeType->ItemKey(i);
        e.text = m_pBladeType->itemText(i);
        const CatalogueLists::BladeType* row = CatalogueLists::Find(m_bladeTypes, e.id);
        e.densDef = row ? row->densDef : 0;
        in.bladeTypes.push_back(e);
    }
    in.selectedBladeType = selected;
    in.materialId = SelectedId(m_pMaterial, false);
    in.materialText = m_pMaterial->currentText();
    in.materialListEmpty = m_pMaterial->count() == 0;
    return in;
}

// A number goes as 17 significant digits, enough to give the same double back: 0.1 becomes
// "0.10000000000000001".
QString CTARVIKView::SelectionText(const CEditHNum* edit) {
    const std::optional<double> value = edit->Value();
    if (value)
        return QString::number(*value, 'g', 17);
    // Empty, or refused before the selection starts (DutyEditsHoldNumbers).
    return edit->text().trimmed().isEmpty() ? QString() : edit->text();
}

// Runs on HINT_SAVE_CONTROLS. Unlike UpdateData(true) it does not stop at an air field that holds
// no number: each field that parses is taken, the others keep the document's value.
void CTARVIKView::SaveTypedFields() {
    if (!m_pDoc)
        return;
    CTARVIKDoc& doc = *m_pDoc;
    // Every field that holds a number is saved; one that holds none keeps
    // the document's value (the selection start leaves it), and the user is
    // told which.
    const std::pair<CEditHNum*, QString> fields[] = {
        {m_pFlowEdit, Text(kFlow)},
        {m_pPressureEdit, m_pPressureKind->currentText()},
        {m_pDiameterEdit, Text(kDiameter)},
        {m_pSpeedEdit, Text(kSpeed)},
        {m_pTemperatureEdit, Text(kTemperature)},
        {m_pAltitudeEdit, Text(kAltitude)},
        {m_pHumidityEdit, Text(kHumidity)},
    };
    if (const std::optional<double> typed = m_pTemperatureEdit->Value())
        m_dFormTemperature = *typed;
    if (const std::optional<double> typed = m_pAltitudeEdit->Value())
        m_dFormAltitude = *typed;
    if (const std::optional<double> typed = m_pHumidityEdit->Value())
        doc.SetTypedHumidity(*typed);
    StoreFormFields();

    // The refused fields are named after their captions, the pressure by its kind list's text, and
    // joined with commas.
    QStringList notSaved;
    for (const auto& [edit, caption] : fields)
        if (edit->IsRefused())
            notSaved << caption.trimmed();
    StoreTypedDuty();
    if (!notSaved.isEmpty())
        ShowMessage(TextOrEnglish(doc.Context().language, kTextFieldsNotSaved,
                                  "These fields hold no number and keep their saved value: %1")
                        .arg(notSaved.join(QStringLiteral(", "))));
}

// Writes the typed duty into the document without rounding, so a save keeps the values as typed.
void CTARVIKView::StoreTypedDuty() {
    // The project file holds the document's duty, which only CALCOLA set: a
    // duty typed and saved without it came back as the one before. The file
    // keeps the values as typed; only the selection runs on whole ones.
    CSelectionStart(*m_pDoc, m_pDoc->Context().machines, m_ctx.coeffs)
        .ConvertInputs(CollectInputs(), CSelectionStart::DutyRounding::Exact);
}

bool CTARVIKView::DutyEditsHoldNumbers() {
    // The first refused field, in the order flow, pressure, diameter, speed, gets the message, the
    // focus and a selected text.
    for (CEditHNum* edit : {m_pFlowEdit, m_pPressureEdit, m_pDiameterEdit, m_pSpeedEdit}) {
        if (edit->IsRefused()) {
            ShowMessageId(CSelectionStart::kTextIncompleteDuty);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

// Called when the button is built and on every palette or style change, so the text colour follows
// the face it is read against.
void CTARVIKView::ColourCalculateButton() {
    // The button's own green where it reads on the face of the look; a
    // lighter green on the dark faces.
    // The form's palette is the look's; the button draws its face from it.
    const QColor face = palette().color(QPalette::Button);
    QPalette pal = m_pCalculate->palette();
    pal.setColor(QPalette::ButtonText, FieldColors::Readable(ColorRole::kCalculate, face));
    m_pCalculate->setPalette(pal);
}

void CTARVIKView::OnCalculateDensity() {
    CalculateDensity();
}

// The form's values are stored first; a field holding no number stops here, already reported. The
// document's values are shown again whatever the density step refused.
bool CTARVIKView::CalculateDensity() {
    if (!m_pDoc)
        return false;
    if (!UpdateData(true))
        return false;
    const CGas gas;
    const AirInput refused = CSelectionStart(*m_pDoc, m_pDoc->Context().machines, m_ctx.coeffs)
                                 .ComputeDensity(CollectInputs(), gas);
    UpdateData(false);
    if (refused == AirInput::None)
        return true;
    // Returns false after the message, so OnCalculate stops.
    RefuseAirInput(refused, gas);
    return false;
}

// The limits are held in base units and are converted to the unit each field shows, so the message
// reads in the user's units, with the list's text after the number.
void CTARVIKView::RefuseAirInput(AirInput input, const CGas& gas) {
    const CLanguage* language = m_pDoc->Context().language;
    const double rho = m_pDoc->m_dDensity;
    // A limit as the field's unit shows it.
    const auto inUnit = [rho](double base, CUOMCombo* combo) {
        return FormatNumber(UnitConversion::ToDisplay(base, SelectedUnit(combo), rho), false) +
               QLatin1Char(' ') + combo->currentText();
    };
    CEditHNum* field = nullptr;
    QString text;
    switch (input) {
    case AirInput::Temperature:
        field = m_pTemperatureEdit;
        text = TextOrEnglish(language, kTextTemperatureRefused, "The operating temperature must be above %1.")
                   .arg(inUnit(AirLimits::kLowestTemperatureC, m_pTemperatureUnit));
        break;
    case AirInput::Altitude:
        field = m_pAltitudeEdit;
        text = TextOrEnglish(language, kTextAltitudeRefused, "The altitude must be between %1 and %2.")
                   .arg(inUnit(AirLimits::kLowestAltitudeM, m_pAltitudeUnit),
                        inUnit(AirLimits::kHighestAltitudeM, m_pAltitudeUnit));
        break;
    case AirInput::Humidity: {
        field = m_pHumidityEdit;
        const double phi = m_pDoc->m_dHumidity;
        // A humidity inside the range can still be refused when its vapour would reach the air's
        // pressure; the highest possible value is then worked out from the air built from the
        // current inputs.
        if (phi >= AirLimits::kLowestHumidity && phi <= gas.MaxRelativeHumidity()) {
            // Within 0 to 100 %, but more vapour than this air's pressure.
            const CSelectionStart::Air air =
                CSelectionStart(*m_pDoc, m_pDoc->Context().machines, m_ctx.coeffs).AirOf(CollectInputs());
            const double highest = AirLimits::HighestHumidity(gas, air.t, air.altitudeM, air.depressionPa);
            text = TextOrEnglish(language, kTextHumidityAboveVapour,
                                 "At %1 and %2 the relative humidity can be at most %3 %: above it the "
                                 "water vapour would reach the air's pressure.")
                       .arg(inUnit(air.t, m_pTemperatureUnit), inUnit(air.altitudeM, m_pAltitudeUnit),
                            FormatNumber(highest, false));
            break;
        }
        text = TextOrEnglish(language, kTextHumidityRefused,
                             "The relative humidity must be between %1 and %2 %.")
                   .arg(FormatNumber(AirLimits::kLowestHumidity, false),
                        FormatNumber(gas.MaxRelativeHumidity(), false));
        break;
    }
    // Any other refusal names no field, so the focus stays where it is.
    default:
        text = TextOrEnglish(language, kTextNoAirPressure,
                             "These air data give no density: the inlet depression is not less than the air "
                             "pressure.");
        break;
    }
    ShowMessage(text);
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

void CTARVIKView::OnCalculate() {
    if (!m_pDoc)
        return;
    // The RestoreCursor local restores the cursor on every return below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    // CALCOLA says itself what stops it: a material message waiting for
    // the click that ran it is not said as well.
    m_bNoMaterialToSay = false;
    // A number field without a number has been reported once: stop there.
    if (!CalculateDensity() || !UpdateData(true) || !DutyEditsHoldNumbers())
        return;
    CTARVIKDoc& doc = *m_pDoc;
    // A run that ends in a message leaves the results shown, in their units.
    ShownUnitsKept keep(doc);
    CSelectionStart start(doc, doc.Context().machines, m_ctx.coeffs);
    CSelectionProgress progress(doc.m_ventilatore, this);
    const int message = start.Run(CollectInputs());
    progress.Finish(); // before any message: no progress dialog outlives the run
    if (progress.Cancelled())
        doc.ClearSelectionResults();
    // Refreshed from the field after the run; text that holds no number gives 0.
    m_dFormFlow = m_pFlowEdit->Value().value_or(0);
    if (message != 0) {
        ShowMessageId(message);
        return;
    }
    keep.Release();
    // The density is shown in the run's units, as its results are.
    UpdateDensityLabel();
    // A run over all blade types shows "all" in the list again.
    if (doc.m_nIdTipoPala == -1)
        m_pBladeType->SelectByItemData(kAll);
    m_strSeriesName = start.SeriesName();

    // SelectTab notifies the pages even when the results tab is already in front.
    SelectTab(0);
    ShowPicture(QStringLiteral("LOGOIN.bmp"));
    doc.UpdateAllViews(HINT_SELECTION_RESULTS);
    m_pTab->update();
}

void CTARVIKView::OnSelectionOptions() {
    // Stops without a document or when an air field holds no number.
    if (!m_pDoc || !UpdateData(true))
        return;
    bool accepted = false;
    {
        // The dialog shows the limits in the current units; the values typed
        // on the form stay as they are, and the results keep their units.
        ShownUnitsKept keep(*m_pDoc);
        m_pDoc->LoadDisplayUnits();
        // The context's hook takes the place of DlgOption; with neither a hook nor a language no
        // dialog opens and nothing is accepted.
        if (m_ctx.selectionOptions) {
            accepted = m_ctx.selectionOptions(*m_pDoc);
        } else if (const CLanguage* language = m_pDoc->Context().language) {
            DlgOption dialog(*m_pDoc, *language, m_pDoc->Context().settings, m_pDoc->Context().messages,
                             this);
            accepted = dialog.exec() == QDialog::Accepted;
        }
    }
    // The pages have shown the levels of a new noise distance and walls
    // (ProjectChange::SelectionOptions); the run follows the new limits.
    if (accepted)
        OnCalculate();
}

// --- hints, tabs, picture ---

double CTARVIKView::CheckMaterialLimits() {
    // Returns 0 unless the document asks for a single-result print and has a current run.
    CTARVIKDoc& doc = *m_pDoc;
    const std::optional<ShownFans::Run>& run = doc.m_shown.CurrentRun();
    if (!doc.m_bSingleResultPrint || !run)
        return 0;
    // The chosen row is judged at the temperature and in the material its
    // run selected with, whatever the form shows since: the form's list
    // follows the temperature typed since and may no longer hold it.
    const std::vector<CatalogueLists::Material> materials = CatalogueLists::Materials(doc.Context().machines);
    const CatalogueLists::Material* found = CatalogueLists::Find(materials, run->materialId);
    const CatalogueLists::Material material = found ? *found : CatalogueLists::Material{};
    double a = 0, b = 0;
    // The blade values come from the chosen row of the chosen series; an index out of range leaves
    // both at 0.
    if (doc.m_nSerieIndex >= 0 && doc.m_nSerieIndex < static_cast<int>(doc.m_arrSerie.size())) {
        const CVentolaCentrifuga& fan = doc.m_arrSerie[static_cast<size_t>(doc.m_nSerieIndex)];
        if (doc.m_nParamIndex >= 0 && doc.m_nParamIndex < fan.GetRowCount()) {
            a = fan.Row(doc.m_nParamIndex).dPala8;
            b = fan.Row(doc.m_nParamIndex).dPala9;
        }
    }
    double tipSpeed = 0;
    // Without a grid position the tip speed stays 0.
    if (doc.m_nGridPos != -1) {
        // Slots the engine does not write stay invalid (read as 0).
        FanResultSlots values{};
        values[0] = -1.0;
        doc.m_ventilatore.GetResultValues(doc.m_nGridPos, values);
        tipSpeed = TipSpeed(values[FMR_DIAMETER].toDouble(), values[FMR_SPEED].toDouble());
    }
    // The returned value is a text id or 0; the message shows only for a nonzero one.
    const int warning = MaterialWarning::Of(material, run->temperature, tipSpeed, a, b);
    if (warning != 0)
        ShowMessageId(warning);
    return warning;
}

void CTARVIKView::OnUpdate(int hint) {
    switch (hint) {
    case HINT_SELECTED_FAN_CHANGED: {
        CTARVIKDoc& doc = *m_pDoc;
        // The material check is stored even when no series is chosen.
        doc.SetMaterialCheck(CheckMaterialLimits());
        if (doc.m_nSerieIndex < 0 || doc.m_nSerieIndex >= static_cast<int>(doc.m_arrSerie.size()))
            return; // no chosen series
        const CatalogueLists::SeriesPicture series = CatalogueLists::SeriesPictureOf(
            doc.Context().machines, doc.m_arrSerie[static_cast<size_t>(doc.m_nSerieIndex)].m_nIdTipoPala);
        doc.SetSeriesInfo(series.link, series.picture);
        // A series without a picture leaves the picture that was shown.
        if (!doc.m_strSeriePicture.isEmpty())
            ShowPicture(doc.m_strSeriePicture);
        break;
    }
    case HINT_SAVE_CONTROLS:
        SaveTypedFields();
        break;
    default:
        break;
    }
}

void CTARVIKView::ShowPicture(const QString& fileName) {
    // No separator is added, so bmpPath has to end with one for this to name a file inside it. A
    // missing file falls back to LOGOIN.bmp; when that is missing too, the null pixmap clears the
    // picture.
    QPixmap pixmap(m_ctx.bmpPath + fileName);
    if (pixmap.isNull() && fileName != QLatin1String("LOGOIN.bmp"))
        pixmap.load(m_ctx.bmpPath + QStringLiteral("LOGOIN.bmp"));
    m_pPicture->setPixmap(pixmap);
}

void CTARVIKView::SelectTab(int tab) {
    // Setting the current index again emits no currentChanged, so the handler is called directly.
    if (m_pTab->currentIndex() == tab)
        OnActiveTabChanged(tab);
    else
        m_pTab->setCurrentIndex(tab);
}

void CTARVIKView::OnActiveTabChanged(int tab) {
    if (!m_pDoc)
        return;
    // The page in front decides what the commands act on, before the pages
    // hear of the change.
    m_pDoc->m_shown.SetFront(tab == 1 ? ShownFans::Page::Comparison : ShownFans::Page::Results);
    if (tab == 0) {
        m_pDoc->UpdateAllViews(HINT_TAB_INPUT);
    } else if (tab == 1) {
        m_pDoc->UpdateAllViews(HINT_COMPARISON_CHANGED);
        ShowPicture(QStringLiteral("LOGOIN.bmp"));
    }
    // The listener updates the state of the comparison commands after the pages have been told.
    if (m_commandState)
        m_commandState();
}

// False without a document or when the page in front has no selected fan.
bool CTARVIKView::HasSelectedComparison() const {
    return m_pDoc && m_pDoc->m_shown.SelectedFanInFront() != ShownFans::kNone;
}

void CTARVIKView::ExportKuli() {
    if (m_pComparePage && HasSelectedComparison())
        m_pComparePage->OnExportKuli();
}

void CTARVIKView::ErpCalculation() {
    if (m_pComparePage && HasSelectedComparison())
        m_pComparePage->OnErpCalculation();
}

void CTARVIKView::SetComparisonCommandListener(std::function<void()> listener) {
    // A copy stays here for OnActiveTabChanged, taken before the move hands the listener to the
    // comparison page.
    m_commandState = listener;
    if (m_pComparePage)
        m_pComparePage->SetCommandStateListener(std::move(listener));
}

// Only blank names are refused; the tab index plays no part, and the name is set untrimmed.
bool CTARVIKView::OnRenameTab(int, const QString& name) {
    if (name.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Empty names are not allowed!"));
        return false;
    }
    return true;
}

void CTARVIKView::OnPictureClicked() {
    if (!m_pDoc)
        return;
    const QString link = m_pDoc->m_strSerieLink.trimmed();
    if (link.isEmpty())
        return;
    // A project file is outside input: only web addresses are opened, never
    // a local file or another scheme's handler.
    const QUrl url = QUrl::fromUserInput(link);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    // The context's opener takes the place of the desktop's browser when it is set.
    if (m_ctx.openLink)
        m_ctx.openLink(url.toString());
    else
        QDesktopServices::openUrl(url);
}

void CTARVIKView::OnActivateView() {
    if (m_ctx.activated)
        m_ctx.activated(m_pDoc);
}

bool CTARVIKView::eventFilter(QObject* watched, QEvent* event) {
    // A release on the picture opens its link and is consumed.
    if (watched == m_pPicture && event->type() == QEvent::MouseButtonRelease) {
        OnPictureClicked();
        return true;
    }
    // Leaving the edit for another control; not a message box or another
    // window taking the focus, which would refill the lists in the middle of
    // a command.
    if (event->type() == QEvent::FocusOut && m_bInitialised &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Only the temperature and diameter edits have this filter apart from the picture, so no
        // other field's focus-out reaches here.
        if (watched == m_pTemperatureEdit)
            OnTemperatureKillFocus();
        else if (watched == m_pDiameterEdit)
            OnDiameterKillFocus();
    }
    // Other events, focus-outs included, go on, so the edits still handle losing the focus.
    return QWidget::eventFilter(watched, event);
}

void CTARVIKView::changeEvent(QEvent* event) {
    // Only the change that makes the window active calls OnActivateView.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        OnActivateView();
    // m_pCalculate is null until CreateButtons runs, and a change event can come before that.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && m_pCalculate)
        ColourCalculateButton();
    QWidget::changeEvent(event);
}

void CTARVIKView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs after the base handler on every show, so the context hears of the view each time it
    // appears.
    OnActivateView();
}
