#pragma once

#include "document/AirDensity.h"
#include "fandata/SelectionRequest.h"
#include "fandata/UnitInfo.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class CAdoConnection;
class CGas;
class CTARVIKDoc;
struct EngineCoefficients;

// One entry of the main form's blade-type list: the PALA record's id, the
// text the list shows and its curve density (DENSDEF). The "all" entry
// carries kAllItems and is the last one.
struct BladeTypeEntry {
    int32_t id = 0;
    QString text;
    double densDef = 0;
};

// What the main form hands to a selection: its six values in display units
// (flow, pressure, diameter and speed as the edits' texts), the unit row
// chosen for each, and the state of its blade-type and material lists.
struct SelectionInputs {
    QString flowText;
    QString pressureText;
    QString diameterText;
    QString speedText;
    double temperature = 15.0;
    double altitude = 0;
    // False while the field holds text that is no number: the value above
    // is an older one, and the document keeps its own.
    bool temperatureTyped = true;
    bool altitudeTyped = true;
    // The project's own value of each field a save keeps as it is instead of
    // reading the field's text: a field whose text the form refuses (a
    // number reader may still take "-5" or "1e3"), and one that still shows,
    // in the same unit, the text the form showed it with when it read the
    // project, which is rounded for display, so a reopened project is
    // written back as it was read.
    struct Kept {
        std::optional<double> flow, pressure, diameter, speed, temperature, altitude;
    } kept;

    UnitInfo flowUnit;
    UnitInfo pressureUnit;
    UnitInfo diameterUnit;
    UnitInfo speedUnit;
    UnitInfo temperatureUnit;
    UnitInfo altitudeUnit;
    UnitInfo depressionUnit; // the unit the inlet depression is held in

    std::vector<BladeTypeEntry> bladeTypes;
    int selectedBladeType = -1; // index in bladeTypes, -1 none
    int32_t materialId = -1;    // item data of the selected material, -1 none
    QString materialText;
    bool materialListEmpty = false;
};

// The selection a CALCOLA command starts: operating density, conversion of
// the inputs into the document's base units, the duty check, the series of
// each blade type to run, the 50-number request and the engine runs. Works
// on the document alone, so it runs without a window.
class CSelectionStart {
public:
    static constexpr int32_t kAllItems = 99999;
    static constexpr int kTextIncompleteDuty = 533;
    static constexpr int kTextNoMaterial = 2520;
    static constexpr int kPressureUnitPa = 45;
    static constexpr int kListTextBuffer = 80; // list texts are read into 80 characters with the terminator

    // coeffs: the engine coefficient tables of the application (defaults when null).
    CSelectionStart(CTARVIKDoc& doc, CAdoConnection* machines, const EngineCoefficients* coeffs);

    // The air of the inputs in the engine's units: degrees C, %, m and Pa
    // of inlet depression.
    struct Air {
        double t = 15, phi = 0, altitudeM = 0, depressionPa = 0;
    };
    Air AirOf(const SelectionInputs& in) const;

    // Operating density into m_dOperatingDensity when the density mode is 0
    // or 1; otherwise nothing changes. An air input no density can be worked
    // out from (in the other modes: a temperature or altitude no air has) is
    // returned and the density stays as it was; None otherwise.
    AirInput ComputeDensity(const SelectionInputs& in, const CGas& gas);

    // How the duty and size reach the document: whole, as the selection
    // runs on them, or exactly as typed, as a save keeps them.
    enum class DutyRounding { Whole, Exact };
    // The six values into the document's base-unit fields (diameter, speed,
    // flow and pressure whole unless asked otherwise); the display units of
    // the shown results stay as they are. A field that holds no number
    // (temperatureTyped, altitudeTyped; for Exact, a duty text that is no
    // number) leaves the document's value as it is; for Exact, so does every
    // field `kept` names.
    void ConvertInputs(const SelectionInputs& in, DutyRounding rounding = DutyRounding::Whole);

    // 0 when the duty can run, else the id of the message to show. A number
    // field holding no number, a negative or non-finite value counts as an
    // incomplete duty.
    int ValidateDuty(const SelectionInputs& in) const;

    // The request of the document's current fields.
    SelectionRequest BuildRequest() const;

    // The whole command after the density: conversions, duty check,
    // emptied results, one run per blade type. Returns 0 when it ran (the
    // caller then shows the results and sends HINT_SELECTION_RESULTS), or
    // the id of the message that stopped it before anything was emptied.
    int Run(const SelectionInputs& in);

    // One blade type: material check, series loading, engine run. False when
    // the material check skipped it. densDef: the type's curve density.
    bool RunBladeType(int32_t bladeType, double densDef, int32_t materialId, const QString& materialText);

    // The loaded series' display name (category, else sub-category, else
    // series name), as the last run left it.
    const QString& SeriesName() const { return m_strSeriesName; }

    QString GetCategoryName(int32_t id) const;
    QString GetSubcategoryName(int32_t id) const;

    // Parses a number field in the C locale (a point for decimals): empty
    // text is 0; ok is false for text that is no finite number.
    static double ParseNumber(const QString& text, bool& ok);

private:
    void RunSelection(double densDef, const QString& materialText);
    static QString ListText(const QString& text);

    CTARVIKDoc& m_doc;
    CAdoConnection* m_pMachines;
    const EngineCoefficients* m_pCoeffs;
    QString m_strSeriesName;
};
