#pragma once

#include "fandata/ErpBlock.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CDAOCombo;
class CDAOComboExtra;
class CEditHNum;
class CFlatComboBox;
class CTARVIKDoc;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The ErP check of one kept fan: the user describes the application, the
// motor, the speed drive and the transmission; Calculate hands these to the
// document's check and shows its results and verdict beside the fan's best
// point, which the comparison page has put into the document before. Print
// closes the dialog with the print-request flag set; the opener prints.
class DlgErp : public QDialog {
    Q_OBJECT
public:
    // Control ids (the object names are "c<id>").
    enum ControlId : int {
        IDC_CLOSE = 1,
        IDC_CANCEL = 2,
        IDC_CALCULATE = 3,
        IDC_PRINT = 4,
        IDC_DIAGRAM = 5,
        IDC_USER_EFFICIENCY = 1002,
        IDC_APPLICATION = 1054,
        IDC_MOTOR = 1082,
        IDC_SPEED_DRIVE = 1083,
        IDC_MATCHING = 1084,
        IDC_TRANSMISSION = 1085,
        IDC_POLES = 1086,
        IDC_POWER = 1087,
        IDC_APPLICATION_NOTE = 1166,
        IDC_BEST_EFFICIENCY = 1167,
        IDC_CM = 1168,
        IDC_MOTOR_EFFICIENCY = 1169,
        IDC_TRANSMISSION_EFFICIENCY = 1170,
        IDC_OVERALL_EFFICIENCY = 1171,
        IDC_TARGET = 1172,
        IDC_GRADE_HIDDEN = 1173,
        IDC_MANUFACTURER = 1174,
        IDC_MODEL = 1175,
        IDC_CATEGORY = 1176,
        IDC_EFFICIENCY_CATEGORY = 1177,
        IDC_GRADE = 1178,
        IDC_YEAR = 1179,
        IDC_BEST_FLOW = 1180,
        IDC_BEST_PRESSURE = 1181,
        IDC_BEST_POWER = 1182,
        IDC_RPM = 1183,
        IDC_VERDICT = 1184,
        IDC_POLES_LABEL = 1225,
        IDC_POWER_LABEL = 1226,
    };

    // The application entry (the ninth) for which the regulation applies.
    static constexpr int kApplicableEntry = 8;
    // Texts, the machines connection and message boxes come from the
    // document's context; description names the fan in the title.
    DlgErp(CTARVIKDoc* doc, const QString& description, QWidget* parent = nullptr);
    ~DlgErp() override;

    // Set by Print once a check ran; the opener prints the ErP sheet when
    // it is 1.
    int m_nPrintRequest = 0;
    // An opener that cannot print keeps Print disabled.
    void SetPrintAvailable(bool available);

    // A control by its id; null for an unknown id.
    QWidget* Control(int id) const { return m_controls.value(id); }
    QString ControlText(int id) const;
    // The outcome of the last check Calculate or Print ran.
    ErpBlock::Outcome LastOutcome() const { return m_lastOutcome; }

    // Fills the motor-power list with the motors of the chosen class and
    // poles that cover the fan's highest power through the transmission
    // (an efficiency of 0 counts as 1).
    void LoadMotorPowers(double transmissionEfficiency);

    // Moves the values between the controls and the document's ErP block.
    void UpdateData(bool save);

public slots:
    void OnCalculate();
    void OnClose();
    void OnPrint();
    void OnDiagram();
    void OnMotorClassChanged();
    void OnPolesChanged();
    void OnApplicationChanged();
    void OnDriveChanged();
    void OnSpeedDriveChanged();
    // Empties the verdict and the results: they no longer hold once an
    // input changed. Print stays as it was, since it checks again first.
    void ClearResults();

protected:
    // Runs the motor-curve dialog; a test replaces it.
    virtual void RunMotorCurveDialog();

private:
    // The dialog's parts, in the order the constructor builds them.
    void CreateApplication(QVBoxLayout* column);
    void CreateMotorGroup(QVBoxLayout* column);
    void CreateDriveGroup(QVBoxLayout* column);
    void CreateCalculateRow(QVBoxLayout* column);
    void CreateIdentification(QVBoxLayout* column);
    void CreateResults(QVBoxLayout* column);
    void CreateButtons(QVBoxLayout* root);
    void ConnectControls();
    void LoadInitialState();

    QString Text(int id, const char* english) const;
    QLabel* AddLabel(int id, int textId, const char* fallback);
    QLineEdit* AddResultEdit(int id);
    void Register(int id, QWidget* w);
    void Show(int id, bool visible);
    void Enable(int id, bool enabled);
    void SetEdit(int id, const QString& text);
    int MotorSource() const;
    static bool IsCatalogueMotor(int source);
    void FillPoles(const QString& sql);
    // Calculate's work up to the verdict: the choices on screen, the motor
    // efficiency of the chosen rated motor, the check and its results shown.
    // False (refused and said, as a typed one is) when the motor efficiency
    // of the curve, the rated motor or the project is outside 1 to 99 %.
    bool ExchangeAndCheck();
    // The last check ran: its verdict and results are of these inputs.
    bool CheckRan() const;
    // False, said to the user, while a field Calculate or Print reads holds
    // no value it takes: the user's motor efficiency (a number from 1 to
    // 99 %) when the motor is the user's, and the year. Nothing is worked out
    // or printed from it.
    bool InputsReadable();
    // Clears the verdict and results, turns Print off, says message and puts
    // the cursor in field; false.
    bool Refuse(QWidget* field, const QString& message);
    void ShowResults();
    void ShowVerdict(bool pass);

    CTARVIKDoc* m_pDoc;
    QHash<int, QWidget*> m_controls;
    CFlatComboBox* m_pApplication = nullptr;
    CDAOComboExtra* m_pMotor = nullptr;
    CDAOCombo* m_pPoles = nullptr;
    CDAOCombo* m_pPower = nullptr;
    CFlatComboBox* m_pSpeedDrive = nullptr;
    CFlatComboBox* m_pMatching = nullptr;
    CFlatComboBox* m_pTransmission = nullptr;
    CEditHNum* m_pUserEfficiency = nullptr;
    QLineEdit* m_pManufacturer = nullptr;
    QLineEdit* m_pModel = nullptr;
    CEditHNum* m_pYear = nullptr;
    QPushButton* m_pCalculate = nullptr;
    QPushButton* m_pPrint = nullptr;
    QLabel* m_pVerdict = nullptr;
    QLabel* m_pApplicationNote = nullptr;
    ErpBlock::Outcome m_lastOutcome = ErpBlock::Outcome::InvalidPower;
    bool m_bPrintAvailable = true;
};
