// The document's named operations: the one way views and dialogs change the
// project. Each checks its value by the rule kept for it elsewhere and
// announces what changed; see TARVIKDoc.h.

#include "document/AirDensity.h"
#include "document/ComparisonList.h"
#include "document/ErpBestPoint.h"
#include "document/KeptResult.h"
#include "document/NoiseDistance.h"
#include "document/PrintSwitch.h"
#include "document/TARVIKDoc.h"
#include "fandata/ErpBlock.h"
#include "fandata/ReflectingWalls.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Stores `value` into `field`; true when that changed it.
template <typename T, typename U> bool Store(T& field, const U& value) {
    // The value is converted to the field's type before comparing, so 1.0 stored into an int field
    // holding 1 counts as no change.
    if (field == static_cast<T>(value))
        return false;
    field = static_cast<T>(value);
    return true;
}

// A distance must be finite and above 0, and the wall value must be one ReflectingWalls::Choice
// maps to a choice.
bool PossibleNoiseConditions(double distance, double walls) {
    return NoiseDistance::IsPossible(distance) && ReflectingWalls::Choice(walls).has_value();
}

} // namespace

// `saved` marks the project modified, so changes not saved with it (ErP) are announced without
// that. While a ChangesHeld lives, each kind is queued once, in first-seen order.
void CTARVIKDoc::Announce(ProjectChange change, bool saved) {
    if (saved)
        SetModifiedFlag(true);
    if (m_nChangesHeld == 0) {
        emit Changed(change);
        return;
    }
    if (std::find(m_heldChanges.begin(), m_heldChanges.end(), change) == m_heldChanges.end())
        m_heldChanges.push_back(change);
}

// Holders nest by counting; only the end of the outermost one sends the queued changes.
CTARVIKDoc::ChangesHeld::ChangesHeld(CTARVIKDoc& doc) : m_doc(doc) {
    ++m_doc.m_nChangesHeld;
}

CTARVIKDoc::ChangesHeld::~ChangesHeld() {
    if (--m_doc.m_nChangesHeld > 0)
        return;
    // The queue is taken out before emitting, so the loop works on its own copy even if a slot
    // changes the document while the signals go out.
    const std::vector<ProjectChange> held = std::exchange(m_doc.m_heldChanges, {});
    for (ProjectChange change : held)
        emit m_doc.Changed(change);
}

bool CTARVIKDoc::SetPressureKind(int32_t kind) {
    // The main form's list: static (0) or total (1) pressure.
    if (kind != 0 && kind != 1)
        return false;
    if (Store(m_nPressureKind, kind))
        Announce(ProjectChange::PressureKind, true);
    return true;
}

bool CTARVIKDoc::SetTypedHumidity(double percent) {
    // NaN and infinities are refused; any finite value is held, with no range check here.
    if (!std::isfinite(percent))
        return false;
    if (Store(m_dHumidity, percent))
        Announce(ProjectChange::Air, true);
    return true;
}

bool CTARVIKDoc::SetGasDensity(double density) {
    if (!AirLimits::IsPossibleDensity(density))
        return false;
    if (Store(m_dDensity, density))
        Announce(ProjectChange::Air, true);
    return true;
}

FanConstraints CTARVIKDoc::CurrentFanConstraints() const {
    return {m_nIdTipoPala, m_nIdGeometria, m_nIdAngolo, m_nIdMateriale, m_wTipClearance, m_nInletKind};
}

bool CTARVIKDoc::SetFanConstraints(const FanConstraints& c) {
    // The inlet kind is the only value checked. An unchanged set returns true without announcing.
    if (c.inletKind != 0 && c.inletKind != 1)
        return false;
    if (c == CurrentFanConstraints())
        return true;
    m_nIdTipoPala = c.bladeType;
    m_nIdGeometria = c.hub;
    m_nIdAngolo = c.angle;
    m_nIdMateriale = c.material;
    m_wTipClearance = c.tipClearance;
    m_nInletKind = c.inletKind;
    Announce(ProjectChange::FanConstraints, true);
    return true;
}

DisplayUnitIds CTARVIKDoc::CurrentDisplayUnitIds() const {
    return {m_nUnitFlow, m_nUnitPressure, m_nUnitTemperature, m_nUnitDiameter, m_nUnitRpm, m_nUnitAltitude};
}

bool CTARVIKDoc::SetDisplayUnitIds(const DisplayUnitIds& u) {
    // Unit ids are taken without checking them.
    if (u == CurrentDisplayUnitIds())
        return true;
    m_nUnitFlow = u.flow;
    m_nUnitPressure = u.pressure;
    m_nUnitTemperature = u.temperature;
    m_nUnitDiameter = u.diameter;
    m_nUnitRpm = u.rpm;
    m_nUnitAltitude = u.altitude;
    Announce(ProjectChange::DisplayUnits, true);
    return true;
}

SelectionOptions CTARVIKDoc::CurrentSelectionOptions() const {
    SelectionOptions o;
    std::copy(std::begin(m_dLimits), std::end(m_dLimits), o.limits.begin());
    o.noiseDistance = m_dNoiseDistance;
    o.walls = m_dWalls;
    return o;
}

bool CTARVIKDoc::SetSelectionOptions(const SelectionOptions& o) {
    // Every limit is checked by its slot before anything is stored, so a refused set changes
    // nothing.
    for (int slot = 0; slot < SelectionLimits::kCount; ++slot)
        if (!SelectionLimits::IsPossible(slot, o.limits[static_cast<size_t>(slot)]))
            return false;
    if (!PossibleNoiseConditions(o.noiseDistance, o.walls))
        return false;
    // Compared only after the checks, so an unchanged but impossible set still returns false.
    if (o == CurrentSelectionOptions())
        return true;
    std::copy(o.limits.begin(), o.limits.end(), std::begin(m_dLimits));
    m_dNoiseDistance = o.noiseDistance;
    m_dWalls = o.walls;
    Announce(ProjectChange::SelectionOptions, true);
    return true;
}

bool CTARVIKDoc::SetNoiseConditions(double distance, double walls) {
    if (!PossibleNoiseConditions(distance, walls))
        return false;
    // Bitwise or makes both stores run; a logical or would skip the walls whenever the distance
    // changed.
    const bool changed = Store(m_dNoiseDistance, distance) | Store(m_dWalls, walls);
    if (changed)
        Announce(ProjectChange::NoiseConditions, true);
    return true;
}

ErpChoices CTARVIKDoc::CurrentErpChoices() const {
    const DocErp& e = m_erp;
    return {e.m_nErpMotorSource,    e.m_nErpPoles,   e.m_nErpPower,       e.m_nErpSpeedDrive,
            e.m_nErpTransmission,   e.m_nErpMatched, e.m_nErpApplication, e.m_dErpUserMotorEfficiency,
            e.m_strErpManufacturer, e.m_strErpModel, e.m_wErpYear};
}

bool CTARVIKDoc::SetErpChoices(const ErpChoices& c) {
    // The user's motor efficiency is held as typed: the check refuses one
    // outside ErpBlock::IsMotorEfficiency when it is the one in use.
    if (c == CurrentErpChoices())
        return true;
    DocErp& e = m_erp;
    e.m_nErpMotorSource = c.motorSource;
    e.m_nErpPoles = c.poles;
    e.m_nErpPower = c.power;
    e.m_nErpSpeedDrive = c.speedDrive;
    e.m_nErpTransmission = c.transmission;
    e.m_nErpMatched = c.matched;
    e.m_nErpApplication = c.application;
    e.m_dErpUserMotorEfficiency = c.userMotorEfficiency;
    e.m_strErpManufacturer = c.manufacturer;
    e.m_strErpModel = c.model;
    e.m_wErpYear = c.year;
    // The ErP choices are announced without marking the project modified.
    Announce(ProjectChange::Erp, false);
    return true;
}

bool CTARVIKDoc::SetErpMotorEfficiency(double fraction) {
    // 0 clears the efficiency; any other fraction is checked as a percentage, e.g. 0.87 as 87.
    if (fraction != 0 && !ErpBlock::IsMotorEfficiency(fraction * 100))
        return false;
    if (Store(m_erp.m_dErpMotorEfficiency, fraction))
        Announce(ProjectChange::Erp, false);
    return true;
}

PrintOptions CTARVIKDoc::CurrentPrintOptions() const {
    PrintOptions o{{}, m_strTexts[m_strCliente], m_strTexts[m_strTelefono], m_strTexts[m_strNote]};
    for (size_t i = 0; i < kPrintSwitches.size(); ++i)
        o.switches[i] = PrintSwitchField(*this, kPrintSwitches[i]);
    return o;
}

bool CTARVIKDoc::SetPrintOptions(const PrintOptions& o) {
    // Each switch must be 0 or 1 before anything is stored.
    for (int32_t s : o.switches)
        if (s != 0 && s != 1)
            return false;
    const PrintOptions now = CurrentPrintOptions();
    if (o == now)
        return true;
    for (size_t i = 0; i < kPrintSwitches.size(); ++i)
        const_cast<int32_t&>(PrintSwitchField(std::as_const(*this), kPrintSwitches[i])) = o.switches[i];
    m_strTexts[m_strCliente] = o.customer;
    m_strTexts[m_strTelefono] = o.phone;
    m_strTexts[m_strNote] = o.note;
    // Only the texts are saved with the project.
    const bool textsChanged = o.customer != now.customer || o.phone != now.phone || o.note != now.note;
    // A change in the switches alone is still announced, but it leaves the project unmodified.
    Announce(ProjectChange::PrintOptions, textsChanged);
    return true;
}

bool CTARVIKDoc::SetSaveInfo(const QString& customer, const QString& reference) {
    // Bitwise or again, so the reference is stored even when the customer changed.
    const bool changed =
        Store(m_strTexts[m_strCliente], customer) | Store(m_strTexts[m_strRiferimento], reference);
    if (changed)
        Announce(ProjectChange::SaveInfo, true);
    return true;
}

// --- the kept fans ---

void CTARVIKDoc::KeepFan(const FANMULTIRESULT& result, const QString& name) {
    // Always announced, even when the same result is kept twice.
    AppendResult(result, name);
    Announce(ProjectChange::KeptFans, true);
}

// Records out of range are skipped. All the ticks give one announcement, and true is returned
// either way.
bool CTARVIKDoc::SetTickedFans(const std::vector<std::pair<int, bool>>& ticks) {
    bool changed = false;
    for (const auto& [record, ticked] : ticks) {
        if (record < 0 || static_cast<size_t>(record) >= m_arrResults.size())
            continue;
        FANMULTIRESULT& r = m_arrResults[static_cast<size_t>(record)];
        const int value = ticked ? 1 : 0;
        if (r[FMR_PLOTTED].toInt() == value) // an empty slot is saved as 0
            continue;
        r[FMR_PLOTTED] = value;
        changed = true;
    }
    if (changed)
        Announce(ProjectChange::KeptFans, true);
    return true;
}

bool CTARVIKDoc::DeleteKeptFan(int k, std::vector<uint16_t>& plotted) {
    // A refused delete returns false and announces nothing.
    if (!ComparisonList::Delete(*this, k, plotted))
        return false;
    Announce(ProjectChange::KeptFans, true);
    return true;
}

bool CTARVIKDoc::DeleteAllKeptFans(std::vector<uint16_t>& plotted) {
    // Checked before deleting because the lists are empty afterwards; an already empty list
    // announces nothing.
    const bool hadFans = !m_arrResults.empty() || !m_arrResultNames.empty();
    ComparisonList::DeleteAll(*this, plotted);
    if (hadFans)
        Announce(ProjectChange::KeptFans, true);
    return true;
}

bool CTARVIKDoc::SetKeptFanPoint(int k, const KeptResultPoint& point) {
    if (k < 0 || static_cast<size_t>(k) >= m_arrResults.size())
        return false;
    FANMULTIRESULT& r = m_arrResults[static_cast<size_t>(k)];
    // The record is copied first, so only a real change of its values is announced.
    const FANMULTIRESULT before = r;
    ComparisonList::SetPoint(r, point, false);
    if (!(r.m_var == before.m_var))
        Announce(ProjectChange::KeptFans, true);
    return true;
}

bool CTARVIKDoc::ResetKeptFanPoint(int k) {
    if (k < 0 || static_cast<size_t>(k) >= m_arrResults.size())
        return false;
    FANMULTIRESULT& r = m_arrResults[static_cast<size_t>(k)];
    // As in SetKeptFanPoint: a reset that leaves the values as they were announces nothing.
    const FANMULTIRESULT before = r;
    ComparisonList::ResetPoint(r);
    if (!(r.m_var == before.m_var))
        Announce(ProjectChange::KeptFans, true);
    return true;
}

int CTARVIKDoc::AddKeptFanAtErpPoint(int k, const EngineCoefficients* coeffs, int soundOption) {
    // Adds the fan at the ErP check's speed and best flow; a negative index means nothing was
    // added.
    const int n =
        ComparisonList::AddAtPoint(*this, k, m_erp.m_dErpRpm, m_erp.m_dErpBestFlow, coeffs, soundOption);
    if (n >= 0)
        Announce(ProjectChange::KeptFans, true);
    return n;
}

// --- what the pages and a print work with ---

void CTARVIKDoc::SetChosenResult(int gridPos, int paramIndex) {
    // The pages' choice of a result is no project change, so nothing is announced or marked
    // modified.
    m_nGridPos = gridPos;
    m_nParamIndex = paramIndex;
}

void CTARVIKDoc::SetPrintedResult(const KeptResultParams& params) {
    // The printed result's row becomes the parameter index and its series index the current
    // series.
    m_nParamIndex = params.row;
    m_nSerieIndex = params.seriesIndex;
    m_printResult = params;
}

void CTARVIKDoc::WorkOutErpBestPoint(PLXFan& fan, const KeptResultParams& params, double powerFactor) {
    ::ComputeErpBestPoint(fan, params, powerFactor, m_erp);
}

void CTARVIKDoc::UseSeries(const PLXFan& fan) {
    // The series array now holds only this fan, so 0 is its one valid series index.
    m_arrSerie.assign(1, fan);
    m_nSerieIndex = 0;
}

void CTARVIKDoc::SetSeriesInfo(const QString& link, const QString& picture) {
    m_strSerieLink = link;
    m_strSeriePicture = picture;
}

void CTARVIKDoc::SetPrintImage(PrintImage image, const QString& path) {
    // Each kind of image has its own path field; setting one leaves the others as they were.
    switch (image) {
    case PrintImage::Graph:
        m_strImgGraph = path;
        break;
    case PrintImage::Compare:
        m_strImgCompare = path;
        break;
    case PrintImage::Noise1:
        m_strImgNoise1 = path;
        break;
    case PrintImage::Noise2:
        m_strImgNoise2 = path;
        break;
    }
}
