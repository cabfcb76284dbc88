/*
 * Turns the main form's inputs into fan selection runs on the document. Run converts the texts
 * into the document's base-unit fields through ConvertInputs and checks them with ValidateDuty. It
 * then empties the engine's results and the document's blade id list, and calls RunBladeType for
 * the chosen blade type or for each listed type up to the kAllItems entry. RunBladeType checks the
 * material and loads each PALA series into m_arrSerie with the engine's candidates pointing at
 * them; RunSelection builds the request from the document's fields and starts the engine.
 * BuildRequest reads m_dOperatingDensity, which only ComputeDensity updates, so ComputeDensity
 * runs before Run.
 */
#include "document/SelectionStart.h"

#include "document/AirDensity.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/Gas.h"
#include "fandata/NumberFormat.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/UnitConversion.h"
#include "fandata/mradors.h"
#include "platform/Format.h"
#include "platform/TraceLog.h"

#include <QLocale>
#include <cmath>

// A null coeffs falls back to the shared defaults, so m_pCoeffs is never null for BuildRequest and
// the PLXFan series.
CSelectionStart::CSelectionStart(CTARVIKDoc& doc, CAdoConnection* machines, const EngineCoefficients* coeffs)
    : m_doc(doc), m_pMachines(machines), m_pCoeffs(coeffs ? coeffs : &EngineCoefficients::Defaults()) {}

// Empty or all-blank text counts as 0 with ok true, so an unfilled field passes as zero; " 12.5 "
// gives 12.5.
double CSelectionStart::ParseNumber(const QString& text, bool& ok) {
    const QString t = text.trimmed();
    ok = true;
    if (t.isEmpty())
        return 0;
    const double v = QLocale::c().toDouble(t, &ok);
    // Text that parses to an infinite or NaN value is refused like text that is no number.
    if (!ok || !std::isfinite(v)) {
        ok = false;
        return 0;
    }
    return v;
}

// Only temperature and altitude come from the form; depression and humidity are the document's,
// and both conversions use the document's set density.
CSelectionStart::Air CSelectionStart::AirOf(const SelectionInputs& in) const {
    Air air;
    // The depression is held in its own unit; Pa needs no conversion, any
    // other unit only its factor.
    air.depressionPa = m_doc.m_dDepressione;
    // The unit id is read as an int from the unit row and compared with kPressureUnitPa.
    if (static_cast<int>(in.depressionUnit.dUnitId) != kPressureUnitPa)
        air.depressionPa *= in.depressionUnit.dEquivalentValue;
    air.altitudeM = UnitConversion::ToBase(in.altitude, in.altitudeUnit, m_doc.m_dDensity);
    air.t = UnitConversion::ToBase(in.temperature, in.temperatureUnit, m_doc.m_dDensity);
    air.phi = m_doc.m_dHumidity;
    return air;
}

AirInput CSelectionStart::ComputeDensity(const SelectionInputs& in, const CGas& gas) {
    const Air air = AirOf(in);
    // In modes other than 0 and 1 the temperature is checked first, so when both temperature and
    // altitude are impossible Temperature is the one reported.
    if (m_doc.m_nDensityMode != 0 && m_doc.m_nDensityMode != 1) {
        // The density is not the air's, but the selection still runs at
        // this temperature and altitude.
        if (!AirLimits::IsPossibleTemperature(air.t))
            return AirInput::Temperature;
        return AirLimits::IsPossibleAltitude(air.altitudeM) ? AirInput::None : AirInput::Altitude;
    }
    // Air the model cannot take is named; the density before is not passed
    // off as this air's.
    if (const AirInput refused = ImpossibleAirInput(gas, air.t, air.phi, air.altitudeM, air.depressionPa);
        refused != AirInput::None)
        return refused;
    // Reached only when ImpossibleAirInput found nothing, so a refused air never overwrites the
    // density from before.
    m_doc.m_dOperatingDensity = OperatingAirDensity(gas, air.t, air.phi, air.altitudeM, air.depressionPa);
    return AirInput::None;
}

// rho is read once at the start, so every mass-flow conversion in this call uses the same document
// density.
void CSelectionStart::ConvertInputs(const SelectionInputs& in, DutyRounding rounding) {
    const double rho = m_doc.m_dDensity; // mass-flow units go through the set density
    const bool save = rounding == DutyRounding::Exact;
    const auto store = [&](double& field, const QString& text, const UnitInfo& unit,
                           const std::optional<double>& kept) {
        // Exact with a kept value copies it untouched, skipping both parsing and rounding.
        if (save && kept) {
            field = *kept;
            return;
        }
        // With Whole, text that is no number still gets stored: the field takes the converted 0
        // that ParseNumber returns.
        bool ok = false;
        const double value = UnitConversion::ToBase(ParseNumber(text, ok), unit, rho);
        if (!ok && save)
            return; // a save keeps the value saved before
        // Only Whole rounds, to 0 decimals; Exact stores the converted value as typed.
        field = rounding == DutyRounding::Whole ? RoundTo(value, 0) : value;
    };
    // Temperature and altitude arrive as numbers, are never rounded, and stay unchanged when
    // neither kept nor typed.
    if (save && in.kept.temperature)
        m_doc.m_dTemperature = *in.kept.temperature;
    else if (in.temperatureTyped)
        m_doc.m_dTemperature = UnitConversion::ToBase(in.temperature, in.temperatureUnit, rho);
    if (save && in.kept.altitude)
        m_doc.m_dAltitude = *in.kept.altitude;
    else if (in.altitudeTyped)
        m_doc.m_dAltitude = UnitConversion::ToBase(in.altitude, in.altitudeUnit, rho);
    store(m_doc.m_dDiameter, in.diameterText, in.diameterUnit, in.kept.diameter);
    store(m_doc.m_dRpm, in.speedText, in.speedUnit, in.kept.speed);
    store(m_doc.m_dFlow, in.flowText, in.flowUnit, in.kept.flow);
    store(m_doc.m_dPressure, in.pressureText, in.pressureUnit, in.kept.pressure);
}

// Reads flow, diameter and speed from the document, so ConvertInputs must run first; pressure is
// judged by its text.
int CSelectionStart::ValidateDuty(const SelectionInputs& in) const {
    // Text that is no number, or a negative size or duty, can never select
    // a fan: refuse it like an incomplete duty instead of running on it.
    for (const QString* text : {&in.flowText, &in.pressureText, &in.diameterText, &in.speedText}) {
        bool ok = false;
        const double v = ParseNumber(*text, ok);
        // Empty text parses as 0 with ok true, so this loop lets empty fields through; only
        // unparseable or negative text stops here.
        if (!ok || v < 0)
            return kTextIncompleteDuty;
    }
    const double f = m_doc.m_dFlow;
    const double d = m_doc.m_dDiameter;
    const double n = m_doc.m_dRpm;
    const QString p = in.pressureText.trimmed();
    // Unless flow is nonzero and a pressure is typed, both diameter and speed must be nonzero.
    // Example: flow 0, no pressure, diameter 500, speed 1450 passes as a size-only duty.
    if (!(f != 0 && !p.isEmpty()) && (d == 0 || n == 0))
        return kTextIncompleteDuty;
    // Flow and pressure go together: flow 1000 with empty pressure is refused. Pressure is
    // compared as text, so "0" passes with zero flow while "0.0" counts as a given pressure and is
    // refused.
    if ((f == 0 && !p.isEmpty() && p != QLatin1String("0")) || (f > 0 && p.isEmpty()))
        return kTextIncompleteDuty;
    // Checked after the duty, so an incomplete duty's message wins over the missing material.
    if (in.materialListEmpty)
        return kTextNoMaterial;
    return 0;
}

SelectionRequest CSelectionStart::BuildRequest() const {
    const CTARVIKDoc& doc = m_doc;
    const EngineCoefficients& c = *m_pCoeffs;
    // Flow kind 1 divides the flow by m_dCoeff20 and hands that coefficient over as the flow
    // factor; for example, flow 1000 with coefficient 2 gives 500 and factor 2. Other kinds pass
    // the flow as is with factors 1.
    const bool kind1 = doc.m_nFlowKind == 1;
    SelectionRequest r;
    r[REQ_FLOW] = kind1 ? doc.m_dFlow / c.m_dCoeff20 : doc.m_dFlow;
    // The requested pressure includes m_dPerditeAggiuntive.
    r[REQ_PRESSURE] = doc.m_dPressure + doc.m_dPerditeAggiuntive;
    r[REQ_DIAMETER] = doc.m_dDiameter;
    r[REQ_SPEED] = doc.m_dRpm;
    r[REQ_DENSITY] = doc.m_dOperatingDensity;
    r[REQ_TEMPERATURE] = doc.m_dTemperature;
    r[6] = 1.0;
    r[8] = 1.0;
    r[REQ_DUCT_KIND] = doc.m_nDuctKind;
    r[REQ_MAINS_60HZ] = doc.m_nFrequency;
    r[13] = 220.0;
    r[REQ_DRIVE] = doc.m_nTransmission;
    r[15] = 1.0;
    r[REQ_MOTOR_MARGIN] = 0;
    r[REQ_POLE_CHOICE] = 0;
    r[REQ_PRESSURE_IS_TOTAL] = doc.m_nPressureKind;
    r[REQ_CURVE_MARGIN] = 0;
    r[23] = doc.m_nRequest23;
    r[REQ_FLOW_TOLERANCE] = c.m_dFlowTolerance;
    r[REQ_FLOW_FACTOR] = kind1 ? c.m_dCoeff20 : 1.0;
    r[26] = kind1 ? c.m_dCoeff21 : 1.0;
    r[REQ_EFFICIENCY_DIVISOR] = kind1 ? c.m_dCoeff22 : 1.0;
    r[REQ_FLOW_KIND] = doc.m_nFlowKind;
    // The ProjectFields::kLimits limits fill consecutive slots starting at REQ_MIN_EFFICIENCY.
    for (int i = 0; i < ProjectFields::kLimits; ++i)
        r[REQ_MIN_EFFICIENCY + i] = doc.m_dLimits[i];
    // Passed through a signed 16-bit cast, so stored values above 0x7FFF arrive negative.
    r[REQ_TIP_CLEARANCE] = static_cast<int16_t>(doc.m_wTipClearance);
    r[REQ_SOUND_DISTANCE] = doc.m_dNoiseDistance;
    r[REQ_REFLECTING_FACES] = ReflectingWalls::Count(doc.m_dWalls);
    r[REQ_DENSITY_RATIO] = doc.m_dDensityRatio;
    r[REQ_INLET_KIND] = doc.m_nInletKind;
    r[REQ_SOUND_OPTION] = SoundOption(doc.Context().settings);
    r[REQ_PRESSURE_TOLERANCE] = c.m_dPressureTolerance;
    r[REQ_ALTITUDE] = doc.m_dAltitude;
    return r;
}

QString CSelectionStart::ListText(const QString& text) {
    // Keeps at most kListTextBuffer - 1 = 79 characters; a 100-character text loses its last 21.
    return text.left(kListTextBuffer - 1);
}

int CSelectionStart::Run(const SelectionInputs& in) {
    ConvertInputs(in);
    // The run's results are shown in the form's units.
    m_doc.LoadDisplayUnits();
    // Returning here leaves the earlier results in place.
    if (const int message = ValidateDuty(in))
        return message;

    CVentilatore& engine = m_doc.m_ventilatore;
    engine.m_arrSelection.clear();
    engine.m_nResultCount = 0;
    // Cleared once per command; each RunBladeType appends to it, so it gathers the ids of every
    // blade type run.
    m_doc.m_arrIdPala.clear();

    // An index outside the list gives 0, which RunSelection treats as no curve density and turns
    // into a density ratio of 1.
    const auto densDefAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(in.bladeTypes.size())
                   ? in.bladeTypes[static_cast<size_t>(index)].densDef
                   : 0.0;
    };
    // A blade type already set in the document runs alone; its entry is logged only when the
    // selected index is valid, but it runs either way.
    if (m_doc.m_nIdTipoPala != -1) {
        const int sel = in.selectedBladeType;
        if (sel >= 0 && sel < static_cast<int>(in.bladeTypes.size()))
            WriteLog(ListText(in.bladeTypes[static_cast<size_t>(sel)].text));
        RunBladeType(m_doc.m_nIdTipoPala, densDefAt(sel), in.materialId, in.materialText);
        return 0;
    }
    for (size_t i = 0; i < in.bladeTypes.size(); ++i) {
        const BladeTypeEntry& entry = in.bladeTypes[i];
        // Set before each run so RunSelection names the series after this subcategory when no
        // category is set.
        m_doc.m_nIdTipoPala = entry.id;
        WriteLog(ListText(entry.text));
        // The kAllItems entry is logged but ends the loop without a run.
        if (entry.id == kAllItems)
            break;
        RunBladeType(entry.id, entry.densDef, in.materialId, in.materialText);
    }
    // Reset so the next command again walks the whole list.
    m_doc.m_nIdTipoPala = -1;
    return 0;
}

bool CSelectionStart::RunBladeType(int32_t bladeType, double densDef, int32_t materialId,
                                   const QString& materialText) {
    {
        CAdoRecordset check(m_pMachines);
        check.SetCursorLocation(adUseClient);
        check.Open(
            adOpenStatic,
            QFormat("SELECT DISTINCT(MATERIALI.IDCATEGORIA)  FROM MATERIALI INNER JOIN SUBCATEGORIA ON "
                    "MATERIALI.IDCATEGORIA = SUBCATEGORIA.IDMATERIALE WHERE SUBCATEGORIA.IDPALA = %d and "
                    "MATERIALI.IDCATEGORIA = %d",
                    bladeType, materialId),
            adLockReadOnly, adCmdText);
        // When the material check finds no row, false is returned before the series or candidates
        // are touched; Run ignores this result.
        if (!check.IsOpen() || check.GetRecordCount() == 0)
            return false;
    }

    CAdoRecordset rs(m_pMachines);
    rs.SetCursorLocation(adUseClient);
    rs.Open(adOpenStatic, QFormat("select * from PALA where IDTIPOPALA = %d", bladeType), adLockReadOnly,
            adCmdText);
    // A recordset that failed to open counts as no series.
    const long count = rs.IsOpen() ? rs.GetRecordCount() : 0;
    // The candidates point into the series array, which the result pages
    // replace: an earlier run's pointers are never used again.
    CVentilatore& engine = m_doc.m_ventilatore;
    // Cleared for every blade type, so the engine only sees the current type's series.
    engine.m_arrCandidates.clear();
    if (count > 0) {
        m_doc.m_arrSerie.assign(static_cast<size_t>(count), PLXFan(m_pCoeffs));
        rs.MoveFirst();
        // Bounded by both the record count and EOF, so a shorter recordset leaves the remaining
        // PLXFan entries as constructed but without candidates.
        for (long k = 0; k < count && !rs.IsEOF(); ++k) {
            const int32_t id = rs.GetFieldValue(0).ToInt32();
            m_doc.m_arrIdPala.push_back(id);
            PLXFan& fan = m_doc.m_arrSerie[static_cast<size_t>(k)];
            // Without a connection the fan keeps its constructed state yet is still a candidate.
            if (m_pMachines)
                fan.LoadSeries(*m_pMachines, id, m_doc.m_nIdGeometria, m_doc.m_nIdAngolo, m_doc.m_dDiameter);
            engine.m_arrCandidates.push_back(&fan);
            rs.MoveNext();
        }
    }
    rs.Close();
    // A blade type without a series record has nothing to select.
    if (!engine.m_arrCandidates.empty())
        RunSelection(densDef, materialText);
    // True also when the type had no series and nothing ran.
    return true;
}

void CSelectionStart::RunSelection(double densDef, const QString& materialText) {
    m_doc.SetModifiedFlag(true);
    // SetCurrent(kNone) stores the 16-bit none marker, so no record stays current across a new
    // run.
    m_doc.m_shown.SetCurrent(ShownFans::kNone);
    m_doc.m_dDensDef = densDef;
    // A blade type without a curve density would give an infinite ratio:
    // keep the operating density as it is then.
    m_doc.m_dDensityRatio = densDef > 0 ? m_doc.m_dOperatingDensity / densDef : 1.0;

    if (!m_doc.m_arrSerie.empty()) {
        // A category id takes precedence over the blade type, and the first series' own name is
        // used only when neither is set.
        if (m_doc.m_nIdCategoria != -1)
            m_strSeriesName = GetCategoryName(m_doc.m_nIdCategoria);
        else if (m_doc.m_nIdTipoPala != -1)
            m_strSeriesName = GetSubcategoryName(m_doc.m_nIdTipoPala);
        else
            m_strSeriesName = m_doc.m_arrSerie.front().m_strSerie;
    }

    const SelectionRequest request = BuildRequest();
    if (TraceEnabled()) {
        QString line;
        // One line per request slot: its index and its value to two decimals.
        for (int i = 0; i < SelectionRequest::kSlots; ++i)
            line += QFormat("%d - %.2f\n ", i, request[i]);
        WriteLog(line);
    }
    // The material text is cut to 79 characters like the list texts.
    m_doc.m_ventilatore.SetRequest(request, ListText(materialText));
    m_doc.m_ventilatore.Select();
}

QString CSelectionStart::GetCategoryName(int32_t id) const {
    CAdoRecordset rs(m_pMachines);
    rs.SetCursorLocation(adUseClient);
    // An open that fails or finds no record gives an empty name; otherwise the name is the second
    // column of the first record.
    if (!rs.Open(adOpenStatic, QFormat("select * from CATEGORIA where IDCATEGORIA = %d", id), adLockReadOnly,
                 adCmdText) ||
        rs.GetRecordCount() == 0)
        return QString();
    rs.MoveFirst();
    return rs.GetFieldValue(1).ToString();
}

QString CSelectionStart::GetSubcategoryName(int32_t id) const {
    CAdoRecordset rs(m_pMachines);
    rs.SetCursorLocation(adUseClient);
    // Same lookup as GetCategoryName, on SUBCATEGORIA by IDSUBCAT.
    if (!rs.Open(adOpenStatic, QFormat("select * from SUBCATEGORIA where IDSUBCAT = %d", id), adLockReadOnly,
                 adCmdText) ||
        rs.GetRecordCount() == 0)
        return QString();
    rs.MoveFirst();
    return rs.GetFieldValue(1).ToString();
}
