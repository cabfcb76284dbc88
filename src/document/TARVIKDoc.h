#pragma once

#include "document/DocErp.h"
#include "document/DocumentContext.h"
#include "document/KeptResult.h"
#include "document/ProjectChange.h"
#include "document/ProjectCounter.h"
#include "document/ProjectFields.h"
#include "document/ProjectHints.h"
#include "document/ShownFans.h"
#include "fandata/FanMultiResult.h"
#include "fandata/UnitTable.h"
#include "fandata/Ventilatore.h"
#include "fandata/VentolaCentrifuga.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

struct EngineCoefficients;

// One project: the duty point and air data of the main form, the selection
// constraints, the selection engine with the series of the last selection,
// the fans kept for comparison, the print switches, the project identity and
// the display-unit table. Views read the fields directly; what a user
// changes reaches the document through its named operations (below), each
// announced as one ProjectChange. The views also tell each other of their
// own steps through UpdateAllViews; saves and closes reach the main frame
// through ProjectMessage. The fields the project file carries come from
// ProjectFields.
class CTARVIKDoc : public QObject, public ProjectFields {
    Q_OBJECT
public:
    // Interface texts.
    static constexpr int kTextNoCounter = 601;   // the project gets no number
    static constexpr int kTextSaveChanges = 602; // followed by the title
    // Labels of the save dialog's fields.
    static constexpr int kTextSaveCustomer = 603;
    static constexpr int kTextSaveReference = 604;
    static constexpr int kTextSaveProjectNumber = 606;
    static constexpr int kTextSaveInfoTitle = 190723;
    static constexpr int kTextProjectNumberToCome = 190724;
    static constexpr int kTextSaveButton = 2052;
    static constexpr int kTextCancelButton = 2070;
    // A save onto the file of another open project.
    static constexpr int kTextFileOfOpenProject = 190310;
    // A backup copy that could not be written.
    static constexpr int kTextBackupNotWritten = 190850;
    static constexpr int kTextFileOpenInAnotherRun = 190311;

    explicit CTARVIKDoc(const DocumentContext& context = {}, QObject* parent = nullptr);
    ~CTARVIKDoc() override;

    // --- fields the file does not carry ---
    std::vector<PLXFan> m_arrSerie; // series of the current selection
    double m_dDensDef = 1.225;      // reference density of the series
    double m_dDensityRatio = 1.0;
    // Working result block: slot 0 holds -1.0, the others nothing.
    FanResultSlots m_varResult;
    uint8_t m_bLoaded = 0; // read from a file: the main form converts for display
    CVentilatore m_ventilatore;

    uint8_t m_bSingleResultPrint = 1;
    uint8_t m_bPrinting = 0;
    QString m_strImgGraph;
    // What the pages show and the commands act on.
    ShownFans m_shown;
    int32_t m_nPrintGraphPanoramic = 1;
    int32_t m_nPrintGraph = 0;
    int32_t m_nPrintNoise = 0;
    int32_t m_nPrintDatasheet = 0;
    int32_t m_nPrintTable = 0;
    int32_t m_nPrintCompare = 0;
    QString m_strImgCompare;
    QString m_strImgNoise1;
    QString m_strImgNoise2;
    double m_dMaterialCheck = 0;
    DocErp m_erp;
    UnitTable m_unitsA; // display units of the shown results; a run that lists results sets them
    UnitTable m_unitsB; // snapshot of m_unitsA for printing and export
    // The kept result being printed, reloaded for printing: kept apart from
    // the main form's tip clearance and inlet kind, which printing leaves alone.
    KeptResultParams m_printResult;

    // --- document framework ---
    // Stores or loads the project's fields; loading throws CArchiveException
    // on a damaged archive.
    virtual void Serialize(CArchive& ar);
    // A new project: loads the display units the "Options" section names.
    virtual bool OnNewDocument();
    // Reads a project file; on failure the user is told why and false is
    // returned, and the caller drops the document.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the project file; false (after a message) when it cannot.
    virtual bool OnSaveDocument(const QString& path);
    // Releases the project's cloud lock and announces the close.
    virtual void OnCloseDocument();
    // Before closing: a modified project asks whether to save. False keeps
    // the document open (Cancel, or a save that did not happen).
    virtual bool SaveModified();
    // The Save and Save As commands; true when the project was written.
    virtual bool SaveProject();
    virtual bool SaveProjectAs();

    // The next project number of the current year from the counter service;
    // false without asking when the counter is off, has no client or the
    // cloud is unavailable, and when the service gives no number.
    bool RequestProjectNumber(int32_t& number);

    void UpdateAllViews(int hint);

    const QString& GetPathName() const { return m_strPathName; }
    // addToRecent: the file enters the recent-file list.
    void SetPathName(const QString& path, bool addToRecent = true);
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true);

    // --- what the user changes ---
    // Each operation checks its value by the project's one rule for it. A
    // value it takes that changes something announces one Changed() and,
    // when the project file carries it, marks the project modified; a
    // refused value (false) and the same value again leave the project as
    // it is and announce nothing.
    bool SetPressureKind(int32_t kind); // 0 static, 1 total
    // The relative humidity as typed, in %: any number. The air's own rule
    // (AirLimits, with the temperature, altitude and depression it goes
    // with) refuses it at the density step, which names the field.
    bool SetTypedHumidity(double percent);
    // A gas mixture's density, kg/m3, under AirLimits::IsPossibleDensity.
    bool SetGasDensity(double density);
    bool SetFanConstraints(const FanConstraints& constraints);
    FanConstraints CurrentFanConstraints() const;
    bool SetDisplayUnitIds(const DisplayUnitIds& units);
    DisplayUnitIds CurrentDisplayUnitIds() const;
    // Each limit under SelectionLimits, the distance under NoiseDistance,
    // the walls under ReflectingWalls: one value outside refuses them all.
    bool SetSelectionOptions(const SelectionOptions& options);
    SelectionOptions CurrentSelectionOptions() const;
    // The comparison page's sound conditions, under the same two rules.
    bool SetNoiseConditions(double distance, double walls);
    // The ErP choices travel with the window, not the file.
    bool SetErpChoices(const ErpChoices& choices);
    ErpChoices CurrentErpChoices() const;
    // The motor efficiency the check uses, a fraction: 0 for none, else
    // within ErpBlock::IsMotorEfficiency.
    bool SetErpMotorEfficiency(double fraction);
    // The switches travel with the window; the texts are saved.
    bool SetPrintOptions(const PrintOptions& options);
    PrintOptions CurrentPrintOptions() const;
    bool SetSaveInfo(const QString& customer, const QString& reference);

    // While one of these lives, Changed() waits: a step that shows values in
    // other units than the shown results' (the limits dialog in the form's
    // units) puts the shown units back before any page draws a change. The
    // project is marked modified at once; the changes are announced, in
    // order and each once, when the last hold ends.
    class ChangesHeld {
    public:
        explicit ChangesHeld(CTARVIKDoc& doc);
        ~ChangesHeld();
        ChangesHeld(const ChangesHeld&) = delete;
        ChangesHeld& operator=(const ChangesHeld&) = delete;

    private:
        CTARVIKDoc& m_doc;
    };

    // --- the kept fans (each marks the project modified) ---
    // A fan kept for comparison, with its name.
    void KeepFan(const FANMULTIRESULT& result, const QString& name);
    // Which kept fans the comparison grid ticks (FMR_PLOTTED): pairs of
    // record index and tick; records not named stay as they are.
    bool SetTickedFans(const std::vector<std::pair<int, bool>>& ticks);
    // Removes kept fan k or all of them; `plotted` is the page's list of
    // plotted record indexes, kept in step.
    bool DeleteKeptFan(int k, std::vector<uint16_t>& plotted);
    bool DeleteAllKeptFans(std::vector<uint16_t>& plotted);
    // Kept fan k at another working point, or back at its selected one.
    bool SetKeptFanPoint(int k, const KeptResultPoint& point);
    bool ResetKeptFanPoint(int k);
    // Keeps fan k again at the ErP best point; the new record's index, -1
    // when it could not be worked out.
    int AddKeptFanAtErpPoint(int k, const EngineCoefficients* coeffs, int soundOption);

    // --- what the pages and a print work with; not the project's values ---
    // The selection row the results page shows: its engine result and
    // series row; nothing is marked or announced.
    void SetChosenResult(int gridPos, int paramIndex);
    // The chosen row a single-fan print adds for itself, which the print
    // takes away again: no change of the user's.
    void AddPrintedFan(const FANMULTIRESULT& result, const QString& name) { AppendResult(result, name); }
    // The kept fan a print or export works on, with its reloaded keys.
    void SetPrintedResult(const KeptResultParams& params);
    void SetPrintedRow(int paramIndex) { m_nParamIndex = paramIndex; }
    // The ErP best point of a kept fan loaded into `fan` (ComputeErpBestPoint).
    void WorkOutErpBestPoint(PLXFan& fan, const KeptResultParams& params, double powerFactor);
    // The series the pages reload a fan into: one series, `fan`.
    void UseSeries(const PLXFan& fan);
    // The chosen fan's series picture and link and its material warning.
    void SetSeriesInfo(const QString& link, const QString& picture);
    void SetMaterialCheck(double check) { m_dMaterialCheck = check; }
    enum class PrintImage { Graph, Compare, Noise1, Noise2 };
    void SetPrintImage(PrintImage image, const QString& path);
    void SetSingleResultPrint(bool single) { m_bSingleResultPrint = single ? 1 : 0; }
    // The display units of the shown results: put back after a step that
    // loaded the form's own, or copied for printing and export.
    void RestoreShownUnits(const UnitTable& units) { m_unitsA = units; }
    void SnapshotShownUnits() { m_unitsB = m_unitsA; }
    // The main form shows a read project's values: no conversion is due.
    void LoadedValuesShown() { m_bLoaded = 0; }
    // A cancelled selection shows no results.
    void ClearSelectionResults() { m_ventilatore.m_arrSelection.clear(); }
    // The outcome of the project's last cloud upload, as the save records it.
    void SetCloudResult(int32_t result) { m_nCloudResult = result; }

    // --- display units ---
    void SetUnit(int type, int unitId);
    // Loads the six types the "Options" section chooses (power, density,
    // force, torque, velocity, distance).
    void LoadOptionUnits();
    // The twelve display units: the form's six from the document's unit ids,
    // then the six of the "Options" section.
    void LoadDisplayUnits();
    double ToDisplayUnit(double value, int type, bool applyRounding) const;
    double FromDisplayUnit(double value, int type) const;

    // --- ErP ---
    void ComputeTransmissionEfficiency() { m_erp.ComputeTransmissionEfficiency(); }
    bool CheckErp(ErpBlock::Outcome* outcome = nullptr) { return m_erp.CheckErp(outcome); }

    // --- project files ---
    // The numbered file, its backup beside it, and the Save As backup.
    QString ProjectFilePath() const;
    QString ProjectBackupPath() const;
    QString SaveAsBackupPath() const;
    // The file a Save of a numbered project writes: the one it was opened
    // from or last saved to, or the numbered file when it has none yet.
    static QString NumberedSaveFile(const QString& openedFile, const QString& projectFile);
    // The number shown by the save dialog.
    QString SaveInfoNumberText() const;
    const DocumentContext& Context() const { return m_context; }

signals:
    // An update hint (HINT_...), delivered to every connected view before
    // UpdateAllViews returns.
    void UpdateHint(int hint);
    // Every view has handled the hint: what the pages show is settled.
    void ViewsUpdated(int hint);
    // WM_PROJECT_MESSAGE: wParam PROJECT_MESSAGE_UPLOAD asks for the cloud
    // upload; otherwise wParam is a project year and lParam the number whose
    // cloud lock is to be released.
    void ProjectMessage(int wParam, int lParam);
    void ModifiedChanged(bool modified);
    void Closed();
    // One named operation changed the project (see "what the user changes").
    void Changed(ProjectChange change);

private:
    // The end of an operation that changed something.
    void Announce(ProjectChange change, bool saved);
    QString UiText(int id) const;
    void ShowMessage(const QString& text) const;
    QString DocPath() const;
    static int CurrentYear();
    static QString ProjectCode(int32_t year, int32_t number);
    // The standard save: the current path, or the file dialog when there is
    // none, or always for Save As. False when cancelled or not written.
    bool DoFileSave(bool saveAs = false);
    // The steps of Save and Save As; the commands put the project back as
    // it was when these end without writing it.
    bool SaveProjectSteps();
    bool SaveProjectAsSteps();
    bool DoSave(const QString& path);
    // Writes the numbered file, sets its path and copies it to backupPath
    // (no copy when backupPath is empty).
    // What the backup copy of a numbered save holds: the file's former
    // revision (Save), or the saved file in the backup folder (Save As).
    enum class BackupOf { FormerRevision, SavedFile };
    bool SaveNumbered(const QString& path, const QString& backupPath, BackupOf backup);
    void CopyBackup(const QString& path, const QString& backupPath) const;
    void WriteBackup(const QByteArray& revision, const QString& backupPath) const;

    DocumentContext m_context;
    UnconfiguredCloud m_unconfiguredCloud;
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    int m_nChangesHeld = 0;
    std::vector<ProjectChange> m_heldChanges;
};
