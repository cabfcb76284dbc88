/*
 * Builds the ErP check dialog and carries its choices between the controls and the document's ErP
 * block. Each control is registered under a numeric id, named "c<id>" and kept in m_controls, so
 * Show, Enable, SetEdit and ControlText reach it by id. The motor-class, poles and rated-motor
 * combos are filled from database queries that depend on one another. Calculate reads the typed
 * fields, saves the choices, takes a motor efficiency, runs the document's check and shows its
 * verdict and results. Print is enabled only after a check that ran.
 */
#include "ui/DlgErp.h"

#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "ui/ColorRoles.h"
#include "ui/DAOCombo.h"
#include "ui/DAOComboExtra.h"
#include "ui/DlgDiagramma.h"
#include "ui/EditHNum.h"
#include "ui/FlatComboBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Interface texts.
constexpr int kTextTitle = 6030;
constexpr int kTextMatching0 = 6031;     // 6031, 6032
constexpr int kTextSpeedDrive0 = 6033;   // 6033, 6034
constexpr int kTextTransmission0 = 6040; // 6040 to 6042
constexpr int kTextApplication0 = 6043;  // 6043 to 6051
// Combo index i shows text kTextApplication0 + i, and kApplicableEntry is the index that enables
// the check.
constexpr int kApplications = 9;
constexpr int kTextPoles = 6052;
constexpr int kTextUserEfficiency = 6053;
constexpr int kTextEfficiencyCategory = 5589;
constexpr int kTextFail = 5669;
constexpr int kTextPass = 8047;

// Columns of the motor-class and motor records.
constexpr int kColSpeedFactor = 2; // EFFICIENZAMOTORE.RPMPOLIMOLT
// Both are index 2 of different SELECT lists: RPMPOLIMOLT in the motor-class query and REND in the
// rated-motor query. REND is a percentage, which ExchangeAndCheck divides by 100.
constexpr int kColEfficiency = 2;  // MOTORE.REND, %

// Lists every pole count; it is used at start and whenever a speed drive is chosen.
const char* const kAllPoles = "SELECT IDPOLI, POLI FROM POLI order by POLI";

// WindowText colours labels and ButtonText colours buttons, so one helper serves the note, the
// verdict and the Calculate button.
void SetTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

// The number in an edit, read by the interface language's rules as the
// field marks it; empty or refused text keeps `current`.
double EditNumber(const CEditHNum* edit, double current) {
    return edit->Value().value_or(current);
}

// The least width of a result box.
constexpr int kResultEditWidth = 110;

// The width an edit needs to show text whole, as QLineEdit sizes its hint.
int WholeTextWidth(const QLineEdit* edit, const QString& text) {
    // Adds up what QLineEdit puts around its text, then lets the style add the frame: text 100
    // pixels wide with no extra margins gives 100 + 4 + 1 = 105 before the frame.
    constexpr int kLineEditMargin = 2; // QLineEdit's own margin on each side of the text
    const QMargins margins = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    const int w = edit->fontMetrics().horizontalAdvance(text) + 2 * kLineEditMargin + margins.left() +
                  margins.right() + contents.left() + contents.right() + 1; // the cursor's pixel
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.features = QStyleOptionFrame::None;
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, edit->height()), edit)
        .width();
}

// A year of manufacture has at most four digits; it is kept as a 16-bit number.
constexpr int kMaxYear = 9999;

// The year typed in the edit, or the current one when the text is no year.
uint16_t EditYear(const CEditHNum* edit, uint16_t current) {
    // CreateIdentification gives this edit the range 0 to kMaxYear, and a value in that range fits
    // 16 bits.
    const std::optional<double> v = edit->Value();
    return v ? static_cast<uint16_t>(*v) : current;
}

} // namespace

// Widgets are created first, then connected, then loaded, because LoadInitialState calls the
// change handlers directly and they reach the controls through m_controls.
DlgErp::DlgErp(CTARVIKDoc* doc, const QString& description, QWidget* parent) : QDialog(parent), m_pDoc(doc) {
    setWindowTitle(Text(kTextTitle, "ErP") + QStringLiteral(" - ") + description);

    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    CreateApplication(left);
    CreateMotorGroup(left);
    CreateDriveGroup(left);
    CreateCalculateRow(left);
    left->addStretch(1);
    CreateIdentification(right);
    CreateResults(right);
    right->addStretch(1);
    CreateButtons(root);

    ConnectControls();
    LoadInitialState();
}

// The note below stays hidden until an application outside the regulation is chosen, and
// OnApplicationChanged replaces its id-0 text.
void DlgErp::CreateApplication(QVBoxLayout* column) {
    auto* appRow = new QHBoxLayout;
    appRow->addWidget(AddLabel(1164, 6054, "Application"));
    m_pApplication = new CFlatComboBox(this);
    Register(IDC_APPLICATION, m_pApplication);
    for (int i = 0; i < kApplications; ++i)
        m_pApplication->addItem(Text(kTextApplication0 + i, ""));
    appRow->addWidget(m_pApplication, 1);
    column->addLayout(appRow);
    m_pApplicationNote = AddLabel(IDC_APPLICATION_NOTE, 0, "Application");
    m_pApplicationNote->setWordWrap(true);
    SetTextColor(m_pApplicationNote, ColorRole::kFail);
    m_pApplicationNote->hide();
    column->addWidget(m_pApplicationNote);
}

// The poles combo and the typed-efficiency edit share one grid cell, and OnMotorClassChanged shows
// one of them; the Diagramma button appears only for a curve source (kMotorGiven).
void DlgErp::CreateMotorGroup(QVBoxLayout* column) {
    auto* motorBox = new QGroupBox(Text(6055, "Motor"), this);
    Register(1165, motorBox);
    auto* motorGrid = new QGridLayout(motorBox);
    motorGrid->addWidget(AddLabel(1224, 6062, "Motor"), 0, 0);
    m_pMotor = new CDAOComboExtra(this);
    Register(IDC_MOTOR, m_pMotor);
    motorGrid->addWidget(m_pMotor, 0, 1);
    motorGrid->addWidget(AddLabel(IDC_POLES_LABEL, kTextPoles, "Poli"), 1, 0);
    auto* polesCell = new QHBoxLayout;
    m_pPoles = new CDAOCombo(this);
    Register(IDC_POLES, m_pPoles);
    m_pUserEfficiency = new CEditHNum(this);
    m_pUserEfficiency->SetDecimalsAllowed(true);
    Register(IDC_USER_EFFICIENCY, m_pUserEfficiency);
    m_pUserEfficiency->hide();
    polesCell->addWidget(m_pPoles, 1);
    polesCell->addWidget(m_pUserEfficiency, 1);
    motorGrid->addLayout(polesCell, 1, 1);
    motorGrid->addWidget(AddLabel(IDC_POWER_LABEL, 6063, "Power"), 2, 0);
    m_pPower = new CDAOCombo(this);
    Register(IDC_POWER, m_pPower);
    motorGrid->addWidget(m_pPower, 2, 1);
    auto* diagram = new QPushButton(QStringLiteral("Diagramma"), this);
    Register(IDC_DIAGRAM, diagram);
    diagram->hide();
    motorGrid->addWidget(diagram, 3, 1);
    motorGrid->setColumnStretch(1, 1);
    column->addWidget(motorBox);
}

// These fixed lists are stored in the document by index. Speed-drive index 0 means no speed drive,
// which CDlgDiagramma::WithRpm and OnSpeedDriveChanged read.
void DlgErp::CreateDriveGroup(QVBoxLayout* column) {
    auto* driveBox = new QGroupBox(Text(6056, "Drive"), this);
    Register(1227, driveBox);
    auto* driveGrid = new QGridLayout(driveBox);
    m_pSpeedDrive = new CFlatComboBox(this);
    m_pMatching = new CFlatComboBox(this);
    m_pTransmission = new CFlatComboBox(this);
    Register(IDC_SPEED_DRIVE, m_pSpeedDrive);
    Register(IDC_MATCHING, m_pMatching);
    Register(IDC_TRANSMISSION, m_pTransmission);
    for (int i = 0; i < 2; ++i)
        m_pSpeedDrive->addItem(Text(kTextSpeedDrive0 + i, ""));
    for (int i = 0; i < 2; ++i)
        m_pMatching->addItem(Text(kTextMatching0 + i, ""));
    for (int i = 0; i < 3; ++i)
        m_pTransmission->addItem(Text(kTextTransmission0 + i, ""));
    driveGrid->addWidget(AddLabel(1228, 6057, "Speed Drive"), 0, 0);
    driveGrid->addWidget(m_pSpeedDrive, 0, 1);
    driveGrid->addWidget(AddLabel(1229, 6058, "matching"), 1, 0);
    driveGrid->addWidget(m_pMatching, 1, 1);
    driveGrid->addWidget(AddLabel(1230, 6059, "Drive"), 2, 0);
    driveGrid->addWidget(m_pTransmission, 2, 1);
    driveGrid->setColumnStretch(1, 1);
    column->addWidget(driveBox);
}

void DlgErp::CreateCalculateRow(QVBoxLayout* column) {
    auto* calcRow = new QHBoxLayout;
    m_pCalculate = new QPushButton(Text(6060, "Calculate"), this);
    Register(IDC_CALCULATE, m_pCalculate);
    SetTextColor(m_pCalculate, ColorRole::kCalculate);
    m_pVerdict = AddLabel(IDC_VERDICT, 0, "");
    QFont bold = m_pVerdict->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_pVerdict->setFont(bold);
    m_pVerdict->setWordWrap(true);
    calcRow->addWidget(m_pCalculate);
    calcRow->addWidget(m_pVerdict, 1);
    column->addLayout(calcRow);
}

void DlgErp::CreateIdentification(QVBoxLayout* column) {
    auto* idGrid = new QGridLayout;
    // Whole, not negative, at most four digits; other text stays as typed
    // and is marked, as in the number fields.
    m_pYear = new CEditHNum(this);
    m_pYear->SetDecimalsAllowed(false);
    m_pYear->SetNegativeAllowed(false);
    m_pYear->SetRange(0, kMaxYear);
    // Manufacturer and model are saved as typed; only the year is checked, by InputsReadable.
    m_pManufacturer = new QLineEdit(this);
    m_pModel = new QLineEdit(this);
    Register(IDC_YEAR, m_pYear);
    Register(IDC_MANUFACTURER, m_pManufacturer);
    Register(IDC_MODEL, m_pModel);
    idGrid->addWidget(AddLabel(1245, 8044, "Anno di costruzione"), 0, 0);
    idGrid->addWidget(m_pYear, 0, 1);
    idGrid->addWidget(AddLabel(1239, 6071, "Nome costruttore"), 1, 0);
    idGrid->addWidget(m_pManufacturer, 1, 1);
    idGrid->addWidget(AddLabel(1240, 6072, "Numero modello prodotto"), 2, 0);
    idGrid->addWidget(m_pModel, 2, 1);
    column->addLayout(idGrid);
}

// Each row pairs a label with a read-only result box, laid out in table order. The hidden row is
// still filled and cleared with the others, so ControlText can read it.
void DlgErp::CreateResults(QVBoxLayout* column) {
    struct ResultRow {
        int label, edit, textId;
        const char* fallback;
        bool hidden;
    };
    // The target (1172) is shown: a verdict is read against it.
    static constexpr ResultRow kResults[] = {
        {1231, IDC_BEST_EFFICIENCY, 6064, "Air performance maximin efficiency [%]", false},
        {1232, IDC_CM, 6065, "Cm Matching coefficinet", false},
        {1233, IDC_MOTOR_EFFICIENCY, 6066, "MOtor efficiency [%]", false},
        {1234, IDC_TRANSMISSION_EFFICIENCY, 6067, "Efficiency trasmission", false},
        {1235, IDC_OVERALL_EFFICIENCY, 6068, "Overall efficiency [%]", false},
        {1236, IDC_TARGET, 6069, "Minimun efficiency [%]", false},
        {1237, IDC_GRADE_HIDDEN, 6070, "Measurement Category", true},
        {1242, IDC_CATEGORY, 8036, "Measurement category", false},
        {1243, IDC_EFFICIENCY_CATEGORY, 8037, "Efficiency categoruy", false},
        {1244, IDC_GRADE, 8038, "Efficiency grade", false},
        {1246, IDC_BEST_FLOW, 8039, "Flow reate at oprimun", false},
        {1247, IDC_BEST_PRESSURE, 8040, "Static pressure a optimun", false},
        {1248, IDC_BEST_POWER, 8041, "Rated motor power at", false},
        {1249, IDC_RPM, 8042, "Rotation per minute", false},
    };
    auto* resultBox = new QGroupBox(Text(6061, "Results"), this);
    Register(1238, resultBox);
    auto* resultGrid = new QGridLayout(resultBox);
    int row = 0;
    for (const ResultRow& r : kResults) {
        QLabel* label = AddLabel(r.label, r.textId, r.fallback);
        QLineEdit* edit = AddResultEdit(r.edit);
        label->setHidden(r.hidden);
        edit->setHidden(r.hidden);
        resultGrid->addWidget(label, row, 0);
        resultGrid->addWidget(edit, row, 1);
        ++row;
    }
    resultGrid->setColumnStretch(0, 1);
    column->addWidget(resultBox);
}

// Print starts disabled and only OnCalculate enables it; Cancel is hidden but still rejects, and
// Close, the default button, saves the choices.
void DlgErp::CreateButtons(QVBoxLayout* root) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pPrint = new QPushButton(Text(270, "Print"), this);
    Register(IDC_PRINT, m_pPrint);
    m_pPrint->setEnabled(false);
    auto* close = new QPushButton(Text(8002, "Chiudi"), this);
    Register(IDC_CLOSE, close);
    close->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    Register(IDC_CANCEL, cancel);
    cancel->hide();
    buttons->addWidget(m_pPrint);
    buttons->addWidget(close);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
}

// QComboBox::activated and QLineEdit::textEdited fire only for the user's actions, so the
// setCurrentIndex and setText calls of LoadInitialState and UpdateData clear nothing. Slots run in
// connection order, so a changed motor class is handled before ClearResults. Year, manufacturer
// and model edits leave the results standing.
void DlgErp::ConnectControls() {
    const auto button = [this](int id) { return qobject_cast<QPushButton*>(Control(id)); };
    connect(m_pCalculate, &QPushButton::clicked, this, &DlgErp::OnCalculate);
    connect(button(IDC_CLOSE), &QPushButton::clicked, this, &DlgErp::OnClose);
    connect(m_pPrint, &QPushButton::clicked, this, &DlgErp::OnPrint);
    connect(button(IDC_CANCEL), &QPushButton::clicked, this, &DlgErp::reject);
    connect(button(IDC_DIAGRAM), &QPushButton::clicked, this, &DlgErp::OnDiagram);
    connect(m_pMotor, &QComboBox::activated, this, &DlgErp::OnMotorClassChanged);
    connect(m_pPoles, &QComboBox::activated, this, &DlgErp::OnPolesChanged);
    connect(m_pApplication, &QComboBox::activated, this, &DlgErp::OnApplicationChanged);
    connect(m_pTransmission, &QComboBox::activated, this, &DlgErp::OnDriveChanged);
    connect(m_pSpeedDrive, &QComboBox::activated, this, &DlgErp::OnSpeedDriveChanged);
    // A verdict holds for the inputs it was worked out from: any change the
    // user makes to them takes it away until Calculate runs again.
    for (QComboBox* input : {static_cast<QComboBox*>(m_pMotor), static_cast<QComboBox*>(m_pPoles),
                             static_cast<QComboBox*>(m_pPower), static_cast<QComboBox*>(m_pSpeedDrive),
                             static_cast<QComboBox*>(m_pMatching), static_cast<QComboBox*>(m_pTransmission)})
        connect(input, &QComboBox::activated, this, &DlgErp::ClearResults);
    connect(m_pUserEfficiency, &QLineEdit::textEdited, this, &DlgErp::ClearResults);
}

void DlgErp::LoadInitialState() {
    // Fixed lists on their first entry, the applicable application, the
    // database lists, then the document's choices.
    m_pSpeedDrive->setCurrentIndex(0);
    m_pMatching->setCurrentIndex(0);
    m_pTransmission->setCurrentIndex(0);
    m_pApplication->setCurrentIndex(kApplicableEntry);

    // Without a document or its machine database the combos stay empty. InitRecordset binds key
    // column 0 and display column 1 of each query; for the motor class, column 1 is IDDESCR, which
    // CDAOComboExtra turns into interface text.
    CAdoConnection* machines = m_pDoc ? m_pDoc->Context().machines : nullptr;
    if (m_pDoc && m_pDoc->Context().language)
        m_pMotor->SetLanguage(m_pDoc->Context().language);
    if (machines) {
        m_pMotor->InitRecordset(machines, 0, 1);
        if (m_pMotor->OpenSource(
                QStringLiteral("SELECT IDEFF, IDDESCR, RPMPOLIMOLT FROM EFFICIENZAMOTORE order by ORDEREFF")))
            m_pMotor->FillFromRecordset();
        m_pPoles->InitRecordset(machines, 0, 1);
        m_pPower->InitRecordset(machines, 0, 1);
        FillPoles(QString::fromLatin1(kAllPoles));
    }
    m_pMotor->setCurrentIndex(m_pMotor->count() > 0 ? 0 : -1);

    m_nPrintRequest = 0;
    if (m_pDoc) {
        // The rated-motor list is built for the first class and pole count before
        // UpdateData(false) restores the stored choices, and the handlers below then rebuild the
        // dependent lists and visibility for them.
        m_pPower->clear();
        LoadMotorPowers(m_pDoc->m_erp.m_dErpTransmissionEfficiency);
        UpdateData(false);
    }
    OnMotorClassChanged();
    OnApplicationChanged();
    OnSpeedDriveChanged();
}

DlgErp::~DlgErp() = default;

// Other ids pass the document's language, or none without a document, to TextOrEnglish with the
// English fallback.
QString DlgErp::Text(int id, const char* english) const {
    // Id 0: a control whose text the dialog sets itself.
    return id > 0 ? TextOrEnglish(m_pDoc ? m_pDoc->Context().language : nullptr, id, english)
                  : QString::fromUtf8(english);
}

// The id names both the object and the m_controls entry that Control(id) looks up.
void DlgErp::Register(int id, QWidget* w) {
    w->setObjectName(QStringLiteral("c%1").arg(id));
    m_controls.insert(id, w);
}

QLabel* DlgErp::AddLabel(int id, int textId, const char* fallback) {
    auto* label = new QLabel(Text(textId, fallback), this);
    Register(id, label);
    return label;
}

QLineEdit* DlgErp::AddResultEdit(int id) {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    edit->setMinimumWidth(kResultEditWidth);
    Register(id, edit);
    return edit;
}

// The widget's kind decides what is read: an id with no widget, or a group box, gives an empty
// string.
QString DlgErp::ControlText(int id) const {
    QWidget* w = Control(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* button = qobject_cast<QPushButton*>(w))
        return button->text();
    return {};
}

// Unregistered ids are ignored, here and in Enable.
void DlgErp::Show(int id, bool visible) {
    if (QWidget* w = Control(id))
        w->setVisible(visible);
}

void DlgErp::Enable(int id, bool enabled) {
    if (QWidget* w = Control(id))
        w->setEnabled(enabled);
}

// Labels only take the text. Result boxes also widen to show it whole, never below 110 pixels,
// scroll to its first character and repeat it as a tooltip; empty text shrinks them back to 110.
void DlgErp::SetEdit(int id, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(Control(id)))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
        edit->setText(text);
        // The box is as wide as its text ("Rendimento complessivo" was cut);
        // the dialog grows with it.
        edit->setMinimumWidth(std::max(kResultEditWidth, WholeTextWidth(edit, text)));
        edit->setCursorPosition(0);
        edit->setToolTip(text);
    }
}

// Returns the key of the selected motor class, or -1 when the list is empty or nothing is
// selected.
int DlgErp::MotorSource() const {
    return m_pMotor->ItemKey(m_pMotor->currentIndex());
}

// Any source other than the three special ones counts as a catalogue class, -1 from an empty list
// included.
bool DlgErp::IsCatalogueMotor(int source) {
    return source != ErpBlock::kMotorGiven && source != ErpBlock::kMotorDefault &&
           source != ErpBlock::kMotorUser;
}

// With save true, the controls are collected into ErpChoices and handed to the document; with
// false, the document's values go back into the controls. Indexes travel as 16-bit numbers, -1
// meaning no selection. An unreadable typed efficiency or year keeps the stored value. The motor
// class is matched by key, and every other list by index.
void DlgErp::UpdateData(bool save) {
    if (!m_pDoc)
        return;
    const DocErp& erp = m_pDoc->m_erp;
    if (save) {
        ErpChoices c;
        c.motorSource = static_cast<int16_t>(MotorSource());
        c.poles = static_cast<int16_t>(m_pPoles->currentIndex());
        c.power = static_cast<int16_t>(m_pPower->currentIndex());
        c.speedDrive = static_cast<int16_t>(m_pSpeedDrive->currentIndex());
        c.transmission = static_cast<int16_t>(m_pTransmission->currentIndex());
        c.matched = static_cast<int16_t>(m_pMatching->currentIndex());
        c.application = static_cast<int16_t>(m_pApplication->currentIndex());
        c.userMotorEfficiency = EditNumber(m_pUserEfficiency, erp.m_dErpUserMotorEfficiency);
        c.manufacturer = m_pManufacturer->text();
        c.model = m_pModel->text();
        c.year = EditYear(m_pYear, erp.m_wErpYear);
        m_pDoc->SetErpChoices(c);
        return;
    }
    m_pMotor->SelectByItemData(erp.m_nErpMotorSource);
    m_pPoles->setCurrentIndex(erp.m_nErpPoles);
    m_pPower->setCurrentIndex(erp.m_nErpPower);
    m_pSpeedDrive->setCurrentIndex(erp.m_nErpSpeedDrive);
    m_pTransmission->setCurrentIndex(erp.m_nErpTransmission);
    m_pMatching->setCurrentIndex(erp.m_nErpMatched);
    m_pApplication->setCurrentIndex(erp.m_nErpApplication);
    m_pUserEfficiency->setText(TypedNumber::PlainText(erp.m_dErpUserMotorEfficiency));
    m_pManufacturer->setText(erp.m_strErpManufacturer);
    m_pModel->setText(erp.m_strErpModel);
    m_pYear->setText(QString::number(static_cast<int16_t>(erp.m_wErpYear)));
}

void DlgErp::FillPoles(const QString& sql) {
    // A query without rows must not leave the poles of an earlier one.
    m_pPoles->clear();
    if (m_pPoles->OpenSource(sql))
        m_pPoles->FillFromRecordset();
    m_pPoles->setCurrentIndex(m_pPoles->count() > 0 ? 0 : -1);
}

// A transmission efficiency of 0 counts as 1. Only motors of the class key plus one are listed,
// with the pole count read from the poles text (0 when it is no number) and a rating of at least
// the maximum power over that efficiency: 7.5 kW at 0.95 gives kW >= 7.89.
void DlgErp::LoadMotorPowers(double transmissionEfficiency) {
    if (!m_pDoc)
        return;
    const double etaT = transmissionEfficiency == 0 ? 1.0 : transmissionEfficiency;
    const int poles = m_pPoles->currentText().trimmed().toInt();
    const int motorClass = MotorSource();
    // Without rows the list must be empty, not keep the motors of other poles.
    m_pPower->clear();
    if (m_pPower->OpenSource(QFormat("SELECT IDMOTORE, kW, REND FROM MOTORE where EFF = %d and POLI = %d and "
                                     "kW >= %.2f",
                                     motorClass + 1, poles, m_pDoc->m_erp.m_dErpMaxPower / etaT)))
        m_pPower->FillFromRecordset();
    m_pPower->setCurrentIndex(m_pPower->count() > 0 ? 0 : -1);
}

// Catalogue classes show poles and rated motors, restore the poles label's own text and refill
// both lists. Other sources hide them; a curve source also sets the document's motor efficiency to
// 0 until the curve dialog finds one. A typed source reuses the poles label for the edit in the
// same cell.
void DlgErp::OnMotorClassChanged() {
    const int m = MotorSource();
    if (IsCatalogueMotor(m)) {
        for (int id : {int(IDC_POLES_LABEL), int(IDC_POWER_LABEL), int(IDC_POLES), int(IDC_POWER)})
            Show(id, true);
        Show(IDC_USER_EFFICIENCY, false);
        if (auto* label = qobject_cast<QLabel*>(Control(IDC_POLES_LABEL)))
            label->setText(Text(kTextPoles, "Poli"));
        OnSpeedDriveChanged();
        Show(IDC_DIAGRAM, false);
        return;
    }
    // The efficiency comes from a motor curve, the regulation's default motor
    // or the user: rated motors play no part.
    Show(IDC_USER_EFFICIENCY, false);
    Show(IDC_POLES_LABEL, false);
    if (m == ErpBlock::kMotorGiven && m_pDoc)
        m_pDoc->SetErpMotorEfficiency(0);
    Show(IDC_DIAGRAM, m == ErpBlock::kMotorGiven);
    if (m == ErpBlock::kMotorUser) {
        Show(IDC_USER_EFFICIENCY, true);
        Show(IDC_POLES_LABEL, true);
        if (auto* label = qobject_cast<QLabel*>(Control(IDC_POLES_LABEL)))
            label->setText(Text(kTextUserEfficiency, "Motor efficiency [%]"));
    }
    for (int id : {int(IDC_POWER_LABEL), int(IDC_POLES), int(IDC_POWER)})
        Show(id, false);
}

// Passing 0 makes the minimum rating the maximum power itself, since an efficiency of 0 counts as
// 1.
void DlgErp::OnPolesChanged() {
    LoadMotorPowers(0);
}

// The selected class's speed factor chooses the POLI speed bounds: a factor of 1 uses GIRIMIN50
// and GIRIMAX50, and any other factor uses the 60 pair. A factor of 0 counts as 1.
void DlgErp::OnSpeedDriveChanged() {
    if (!m_pDoc)
        return;
    double f = m_pMotor->GetSelectedValue(kColSpeedFactor).ToDouble();
    if (f == 0)
        f = 1;
    if (m_pSpeedDrive->currentIndex() == 0) {
        // Without a speed drive the fan turns at the motor's speed: only the
        // pole count of that speed fits.
        const double rpm = m_pDoc->m_erp.m_dErpRpm;
        // The lower bound is inclusive and the upper exclusive: with rpm 1450 a row whose
        // GIRIMAX50 is 1450 is left out, and one whose GIRIMIN50 is 1450 is kept.
        FillPoles(f == 1
                      ? QFormat("SELECT IDPOLI, POLI FROM POLI where GIRIMIN50 <= %.0f and GIRIMAX50 > %.0f "
                                "order by POLI",
                                rpm, rpm)
                      : QFormat("SELECT IDPOLI, POLI FROM POLI where GIRIMIN60 <= %.0f and GIRIMAX60 > %.0f "
                                "order by POLI",
                                rpm, rpm));
        m_pPoles->setEnabled(false);
    } else {
        FillPoles(QString::fromLatin1(kAllPoles));
        // With a speed drive any pole count may be chosen, unless the application is outside the
        // regulation.
        m_pPoles->setEnabled(m_pApplication->currentIndex() == kApplicableEntry);
    }
    // The rated motors follow the poles shown.
    LoadMotorPowers(m_pDoc->m_erp.m_dErpTransmissionEfficiency);
}

// Saving first lets the check and the transmission efficiency use the newly chosen drive.
void DlgErp::OnDriveChanged() {
    if (!m_pDoc)
        return;
    UpdateData(true);
    m_pDoc->CheckErp();
    // The check leaves the block alone when it cannot run; the transmission
    // efficiency of the new drive is wanted either way.
    m_pDoc->ComputeTransmissionEfficiency();
    LoadMotorPowers(m_pDoc->m_erp.m_dErpTransmissionEfficiency);
}

// Outside the regulation every input of the check is disabled, the results and Print go, and the
// note explains why. Inside, the poles combo is disabled again when there is no speed drive, which
// Enable(IDC_POLES, true) would otherwise undo.
void DlgErp::OnApplicationChanged() {
    const bool applies = m_pApplication->currentIndex() == kApplicableEntry;
    for (int id : {int(IDC_CALCULATE), int(IDC_MOTOR), int(IDC_POLES), int(IDC_POWER), int(IDC_SPEED_DRIVE),
                   int(IDC_MATCHING), int(IDC_TRANSMISSION), int(IDC_USER_EFFICIENCY), int(IDC_DIAGRAM)})
        Enable(id, applies);
    if (applies) {
        // Without a speed drive the poles follow the fan's speed.
        m_pPoles->setEnabled(m_pSpeedDrive->currentIndex() != 0);
        m_pApplicationNote->clear();
        m_pApplicationNote->hide();
        m_pVerdict->clear();
        return;
    }
    ClearResults();
    m_pApplicationNote->setText(Text(kTextFail, "The fan is outside the ErP regulation."));
    m_pApplicationNote->show();
    m_pPrint->setEnabled(false);
}

// Empties all 14 result boxes, which shrinks them back to their least width, and the verdict;
// Print is left as it is.
void DlgErp::ClearResults() {
    for (int id : {int(IDC_BEST_EFFICIENCY), int(IDC_CM), int(IDC_MOTOR_EFFICIENCY),
                   int(IDC_TRANSMISSION_EFFICIENCY), int(IDC_OVERALL_EFFICIENCY), int(IDC_TARGET),
                   int(IDC_GRADE_HIDDEN), int(IDC_CATEGORY), int(IDC_EFFICIENCY_CATEGORY), int(IDC_GRADE),
                   int(IDC_BEST_FLOW), int(IDC_BEST_PRESSURE), int(IDC_BEST_POWER), int(IDC_RPM)})
        SetEdit(id, QString());
    m_pVerdict->clear();
}

// Only a typed motor efficiency is read here, first for being a number and then against
// ErpBlock::IsMotorEfficiency; the year is read for every source, and the first failure reports
// and stops.
bool DlgErp::InputsReadable() {
    if (MotorSource() == ErpBlock::kMotorUser) {
        const std::optional<double> efficiency = m_pUserEfficiency->Value();
        if (!efficiency)
            return Refuse(m_pUserEfficiency, CEditHNum::RefusedText());
        if (!ErpBlock::IsMotorEfficiency(*efficiency))
            return Refuse(m_pUserEfficiency, CDlgDiagramma::EfficiencyRuleText(m_pDoc));
    }
    if (!m_pYear->Value())
        return Refuse(m_pYear, CEditHNum::RefusedText());
    return true;
}

bool DlgErp::Refuse(QWidget* field, const QString& message) {
    // A verdict, or a print, from the value stored before would pass for
    // this one.
    ClearResults();
    m_pPrint->setEnabled(false);
    // Needs a document, since every caller returns earlier without one. The field gets the focus,
    // and an edit's whole text is selected so it can be typed over.
    ShowMessageTo(m_pDoc->Context().messages, message);
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    return false;
}

// The controls are saved first so the check sees what is on screen. A catalogue REND of 85 becomes
// 0.85, which the document may refuse. A curve efficiency is checked here against the same range
// times 100, while a typed one was checked by InputsReadable; 0 goes on to the check, whose
// outcome then says it could not run.
bool DlgErp::ExchangeAndCheck() {
    UpdateData(true);
    const DocErp& erp = m_pDoc->m_erp;
    const int m = erp.m_nErpMotorSource;
    // An efficiency from the motor curve, a rated motor or the project obeys
    // the typed one's rule; 0 is none found (no curve, no rated motor), for
    // which the check cannot run. A rated motor's that breaks it is not
    // taken.
    const bool taken =
        !IsCatalogueMotor(m) ||
        m_pDoc->SetErpMotorEfficiency(m_pPower->GetSelectedValue(kColEfficiency).ToDouble() / 100);
    if (!taken ||
        (m != ErpBlock::kMotorUser && m != ErpBlock::kMotorDefault && erp.m_dErpMotorEfficiency != 0 &&
         !ErpBlock::IsMotorEfficiency(erp.m_dErpMotorEfficiency * 100))) {
        m_lastOutcome = ErpBlock::Outcome::InvalidMotorEfficiency;
        // The focus goes where the efficiency came from: the Diagramma button for a curve, the
        // rated-motor list for a catalogue class, otherwise the motor list.
        QWidget* field = m == ErpBlock::kMotorGiven ? Control(IDC_DIAGRAM)
                         : IsCatalogueMotor(m)      ? static_cast<QWidget*>(m_pPower)
                                                    : static_cast<QWidget*>(m_pMotor);
        return Refuse(field, CDlgDiagramma::EfficiencyRuleText(m_pDoc));
    }
    // A failed check still returns true; only a refusal stops OnCalculate and OnPrint.
    const bool pass = m_pDoc->CheckErp(&m_lastOutcome);
    ShowVerdict(pass);
    ShowResults();
    return true;
}

// These are the outcomes for which the check computed results; OutOfScope ran but has no target.
bool DlgErp::CheckRan() const {
    return m_lastOutcome == ErpBlock::Outcome::Pass || m_lastOutcome == ErpBlock::Outcome::BelowTarget ||
           m_lastOutcome == ErpBlock::Outcome::OutOfScope;
}

void DlgErp::ShowVerdict(bool pass) {
    // Without a motor efficiency there is no verdict, as for a refused typed
    // one: the place says the rule a motor efficiency keeps.
    if (m_lastOutcome == ErpBlock::Outcome::InvalidMotorEfficiency)
        m_pVerdict->setText(CDlgDiagramma::EfficiencyRuleText(m_pDoc));
    else
        m_pVerdict->setText(pass ? Text(kTextPass, "ErP OK") : Text(kTextFail, "ErP not OK"));
    SetTextColor(m_pVerdict, pass ? ColorRole::kPass : ColorRole::kFail);
}

// The optimum point, the motor efficiency and the speed are shown whatever the outcome. Fractions
// are shown times 100, and the flow is divided by 3600, so 7200 shows as 2.
void DlgErp::ShowResults() {
    const DocErp& erp = m_pDoc->m_erp;
    const auto fn = [](double v) { return FormatNumber(v, false); };
    SetEdit(IDC_BEST_EFFICIENCY, fn(erp.m_dErpBestEfficiency * 100));
    SetEdit(IDC_MOTOR_EFFICIENCY, fn(erp.m_dErpMotorEfficiency * 100));
    SetEdit(IDC_BEST_FLOW, fn(erp.m_dErpBestFlow / 3600));
    SetEdit(IDC_BEST_PRESSURE, fn(erp.m_dErpBestPressure));
    SetEdit(IDC_BEST_POWER, fn(erp.m_dErpBestPower));
    SetEdit(IDC_RPM, QFormat("%.0f", erp.m_dErpRpm));

    // A check that could not run (no motor efficiency, no power) has no
    // results to show; one outside the regulation's power range has no target.
    const bool ran = CheckRan();
    const bool graded = ran && m_lastOutcome != ErpBlock::Outcome::OutOfScope;
    SetEdit(IDC_CM, ran ? QFormat("%.1f", erp.m_dErpCm) : QString());
    SetEdit(IDC_TRANSMISSION_EFFICIENCY, ran ? fn(erp.m_dErpTransmissionEfficiency * 100) : QString());
    SetEdit(IDC_OVERALL_EFFICIENCY, ran ? fn(erp.m_dErpEfficiency) : QString());
    SetEdit(IDC_TARGET, graded ? fn(erp.m_dErpTarget) : QString());
    SetEdit(IDC_GRADE_HIDDEN, graded ? fn(erp.m_dErpGrade) : QString());
    SetEdit(IDC_CATEGORY, graded ? erp.m_strErpCategory : QString());
    SetEdit(IDC_EFFICIENCY_CATEGORY, Text(kTextEfficiencyCategory, "Static"));
    SetEdit(IDC_GRADE, graded ? fn(erp.m_dErpGrade) : QString());
}

// Turning it on does not enable Print by itself; OnCalculate does that after a check that ran.
void DlgErp::SetPrintAvailable(bool available) {
    m_bPrintAvailable = available;
    if (!available)
        m_pPrint->setEnabled(false);
}

// Each step runs only when the one before succeeded.
void DlgErp::OnCalculate() {
    if (!m_pDoc || !InputsReadable() || !ExchangeAndCheck())
        return;
    // A sheet of a check that could not run would carry an earlier verdict.
    m_pPrint->setEnabled(m_bPrintAvailable && CheckRan());
}

void DlgErp::OnClose() {
    // The choices on screen are the project's, whether calculated or not.
    UpdateData(true);
    accept();
}

// With a document the check runs again so a sheet matches the screen, and nothing is requested
// when it could not run. Without a document the request is set straight away.
void DlgErp::OnPrint() {
    if (m_pDoc) {
        if (!InputsReadable() || !ExchangeAndCheck())
            return;
        if (!CheckRan()) {
            m_pPrint->setEnabled(false);
            return;
        }
    }
    m_nPrintRequest = 1;
    accept();
}

// The choices are saved first because CDlgDiagramma reads the speed-drive choice from the
// document. The check then runs again with whatever efficiency the curve dialog left there.
void DlgErp::OnDiagram() {
    UpdateData(true);
    RunMotorCurveDialog();
    OnCalculate();
}

// The curve dialog is modal and on the stack, so only what it wrote to the document remains once
// exec returns.
void DlgErp::RunMotorCurveDialog() {
    if (!m_pDoc)
        return;
    CDlgDiagramma dlg(m_pDoc, this);
    dlg.exec();
}
