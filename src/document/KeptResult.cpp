/*
 * Rebuilds the fan behind a kept result and evaluates it. A record's slots are read into
 * KeptResultParams, and the series they name is loaded from the machines database or from a
 * KeptFanCache. The record's row, tip clearance and inlet then become the fan's key. Points and
 * sound levels are worked out on that fan. Two helpers split the slash-separated description text.
 */
#include "document/KeptResult.h"

#include "document/TARVIKDoc.h"
#include "fandata/FanMultiResult.h"
#include "fandata/FanValueLimits.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"

namespace {

int Int(const QVariant& v) {
    // An empty slot reads as 0.
    return v.isValid() ? v.toInt() : 0;
}

} // namespace

const PLXFan* KeptFanCache::Find(const Key& key) const {
    const auto it = m_fans.find(key);
    return it == m_fans.end() ? nullptr : &it->second;
}

void KeptFanCache::Store(const Key& key, const PLXFan& fan) {
    // Storing a key again replaces its fan.
    m_fans.insert_or_assign(key, fan);
}

KeptResultParams KeptResultParamsOf(const FANMULTIRESULT& r, int record) {
    KeptResultParams p;
    p.record = record;
    p.row = Int(r[FMR_ROW_INDEX]);
    p.bladeType = Int(r[FMR_BLADE_TYPE_ID]);
    p.geometrySelect = Int(r[FMR_GEOMETRY_SELECT]);
    p.angleSelect = Int(r[FMR_ANGLE_SELECT]);
    p.selectionDiameter = Num(r[FMR_SELECTION_DIAMETER]);
    p.angleId = Int(r[FMR_ANGLE_ID]);
    // A clearance with no index becomes kNoTip, which LoadResultFan refuses.
    p.tip = FanValueLimits::TipClearanceIndex(Num(r[FMR_TIP_CLEARANCE])).value_or(KeptResultParams::kNoTip);
    p.inlet = Int(r[FMR_INLET_KIND]);
    p.densityRatio = Num(r[FMR_DENSITY_RATIO]);
    p.diameter = Num(r[FMR_DIAMETER]);
    p.speed = Num(r[FMR_SPEED]);
    p.flow = Num(r[FMR_FLOW]);
    return p;
}

int BladeCountOfGeometry(const QString& geometry) {
    const qsizetype dash = geometry.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return 0;
    int n = 0;
    // Reads the digits right after the first dash: "H-12B" gives 12, and no dash or no digit after
    // it gives 0.
    for (qsizetype i = dash + 1; i < geometry.size() && geometry[i].isDigit(); ++i)
        n = n * 10 + geometry[i].digitValue();
    return n;
}

bool LoadResultFan(CAdoConnection* machines, const FANMULTIRESULT& r, int record, PLXFan& fan,
                   KeptResultParams& out, KeptFanCache* cache) {
    out = KeptResultParamsOf(r, record);
    const KeptFanCache::Key key{out.bladeType, out.geometrySelect, out.angleSelect, out.selectionDiameter};
    // The cache is asked before the database, so a cached series loads even without machines.
    if (const PLXFan* kept = cache ? cache->Find(key) : nullptr) {
        fan = *kept;
    } else {
        if (!machines)
            return false;
        fan.LoadSeries(*machines, out.bladeType, out.geometrySelect, out.angleSelect, out.selectionDiameter);
        // The series is stored before the row and tip checks, so it serves later records even when
        // this one is refused.
        if (cache)
            cache->Store(key, fan);
    }
    if (out.row < 0 || out.row >= fan.GetRowCount() || out.tip == KeptResultParams::kNoTip)
        return false;
    out.bladeCount = BladeCountOfGeometry(fan.Row(out.row).strGeometria);
    return fan.SetKey(fan.GetRowKey(out.row), out.row, out.tip, out.inlet);
}

bool ReloadKeptResultFan(CTARVIKDoc& doc, int record, const EngineCoefficients* coeffs, KeptResultParams& out,
                         KeptFanCache* cache) {
    if (record < 0 || static_cast<size_t>(record) >= doc.m_arrResults.size())
        return false;
    // Once the record exists, the document is left with this one fan as its series at index 0,
    // whether or not loading succeeds.
    doc.m_arrSerie.assign(1, PLXFan(coeffs));
    doc.m_nSerieIndex = 0;
    return LoadResultFan(doc.Context().machines, doc.m_arrResults[static_cast<size_t>(record)], record,
                         doc.m_arrSerie.front(), out, cache);
}

KeptResultPoint EvaluateKeptResult(PLXFan& fan, const KeptResultParams& p, double q, int soundOption,
                                   double distance, double walls) {
    KeptResultPoint v;
    v.flow = q;
    const double tip = p.tip;
    v.total = fan.GetPressure(p.row, 3, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    v.statik = fan.GetPressure(p.row, 1, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    v.dynamic = fan.GetDynamicPressure(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    v.efficiency = fan.GetEfficiency(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    v.power = fan.GetPower(p.row, p.inlet, q, p.densityRatio, p.diameter, p.speed, tip);
    v.sound = fan.GetSoundLevel(q, p.speed, p.diameter, p.row, v.total, v.efficiency, p.tip + 1, p.bladeCount,
                                distance, ReflectingWalls::Count(walls), p.inlet, soundOption);
    // The stamped conditions are built from the same mode, distance and wall count as the level,
    // so the two agree.
    v.soundConditions = SoundConditions::Of(soundOption, distance, ReflectingWalls::Count(walls));
    return v;
}

double RecordSoundLevel(PLXFan& fan, const KeptResultParams& p, const FANMULTIRESULT& r,
                        const SoundConditions& c) {
    // The level is worked from the record's stored point rather than the curve, so only the
    // conditions change it. No flow, or a NaN, gives 0.
    const double flow = Num(r[FMR_FLOW]);
    if (!(flow > 0))
        return 0;
    return fan.GetSoundLevel(flow, Num(r[FMR_SPEED]), Num(r[FMR_DIAMETER]), p.row, Num(r[FMR_TOTAL_PRESSURE]),
                             Num(r[FMR_EFFICIENCY]), p.tip + 1, p.bladeCount, c.distance, c.walls, p.inlet,
                             c.mode);
}

QString DescriptionPart(const QString& description, int index) {
    const QStringList parts = description.split(QLatin1Char('/'));
    // "A / B / C" with index 1 gives "B"; an index outside the parts gives an empty text.
    return index >= 0 && index < parts.size() ? parts[index].trimmed() : QString();
}

QString DescriptionMaterial(const QString& description) {
    const qsizetype slash = description.lastIndexOf(QLatin1Char('/'));
    QString material = slash < 0 ? description : description.mid(slash + 1);
    // Only one leading space is removed and the end is kept, so "X / PA6" gives "PA6"; a text
    // without a slash is returned whole.
    if (material.startsWith(QLatin1Char(' ')))
        material.remove(0, 1);
    return material;
}
