#pragma once

#include "fandata/SoundConditions.h"

#include <QString>
#include <cstdint>
#include <map>
#include <tuple>

class CAdoConnection;
class CTARVIKDoc;
class FANMULTIRESULT;
class PLXFan;
struct EngineCoefficients;

// What a kept (compared) result is evaluated with, read from its own record:
// the keys its series is reloaded by and its working point. Speed, diameter
// and flow are the record's values in base units.
struct KeptResultParams {
    static constexpr int kNoTip = -1; // the record holds no tip-clearance index
    int seriesIndex = 0;              // in the reloaded series array: always its one entry
    int record = -1;                  // index in the document's kept results
    int row = -1;                     // series row of the fan
    int bladeType = 0;
    int geometrySelect = 0;
    int angleSelect = 0;
    double selectionDiameter = 0; // mm; 0 = any
    int angleId = 0;
    int tip = 0;   // tip-clearance index 0..2, or kNoTip
    int inlet = 0; // inlet kind
    double densityRatio = 1.0;
    double diameter = 0; // mm
    double speed = 0;    // rpm
    double flow = 0;     // m3/h
    int bladeCount = 0;  // after the reload
};

// A kept result's values at one flow (base units: m3/h, Pa, W).
struct KeptResultPoint {
    double flow = 0;
    double total = 0;
    double statik = 0;
    double dynamic = 0;
    double efficiency = 0; // fraction
    double power = 0;      // W
    double sound = 0;
    SoundConditions soundConditions; // what `sound` is worked out for
};

// Series already loaded in one pass over several kept results, so each
// catalogue series is read from the database once per pass.
class KeptFanCache {
public:
    using Key = std::tuple<int, int, int, double>;
    const PLXFan* Find(const Key& key) const;
    void Store(const Key& key, const PLXFan& fan);
    size_t Size() const { return m_fans.size(); }

private:
    std::map<Key, PLXFan> m_fans;
};

// The record's own keys and working point.
KeptResultParams KeptResultParamsOf(const FANMULTIRESULT& r, int record);

// The blade count a hub-geometry text names after its first "-" ("4-6"
// gives 6), 0 without one.
int BladeCountOfGeometry(const QString& geometry);

// Loads the fan a result record names (blade type, hub and angle it was
// selected with, selection diameter) into `fan`, with the row's curve set for
// the record's tip clearance and inlet kind. `record` only goes into `out`.
// False when the series or its row does not exist; `out` then holds what
// could be read.
bool LoadResultFan(CAdoConnection* machines, const FANMULTIRESULT& r, int record, PLXFan& fan,
                   KeptResultParams& out, KeptFanCache* cache = nullptr);

// Reloads the fan of kept result `record` from the catalogue into the
// document's series array (one series, index 0) with the row's curve set for
// the record's tip clearance and inlet kind. Every evaluation of a kept result
// goes through here. False when the record, its series or its row does not
// exist or the record holds no tip-clearance index; `out` then holds what
// could be read.
bool ReloadKeptResultFan(CTARVIKDoc& doc, int record, const EngineCoefficients* coeffs, KeptResultParams& out,
                         KeptFanCache* cache = nullptr);

// The fan's values at flow q (m3/h) on the reloaded series.
KeptResultPoint EvaluateKeptResult(PLXFan& fan, const KeptResultParams& p, double q, int soundOption,
                                   double distance, double walls);

// The sound level of a result record at its own working point (its flow,
// total pressure, efficiency, speed and diameter) on its loaded fan, worked
// out for `conditions`; 0 without a working point.
double RecordSoundLevel(PLXFan& fan, const KeptResultParams& p, const FANMULTIRESULT& r,
                        const SoundConditions& conditions);

// Text part `index` of a kept result's description "a / b / c / d / e":
// the text after the index-th "/" up to the next one, trimmed.
QString DescriptionPart(const QString& description, int index);
// The material of a description: the text after its last "/" and the blank that follows.
QString DescriptionMaterial(const QString& description);
