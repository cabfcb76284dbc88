/*
 * Edits the document's kept results, their parallel name list and the caller's plotted indices, so
 * that all three keep pointing at the same records. Points are written into records slot by slot.
 * New records come from reloading a kept record's fan into the document's single series and
 * evaluating it at another speed and flow. Reloading replaces doc.m_arrSerie, so after AddAtPoint
 * or FollowSoundConditions the document's series is the last fan reloaded.
 */
#include "document/ComparisonList.h"

#include "document/KeptResult.h"
#include "document/TARVIKDoc.h"

#include <algorithm>

namespace ComparisonList {

void FixPlottedAfterDelete(std::vector<uint16_t>& plotted, int k) {
    // With k = 2, plotted {0, 2, 5} becomes {0, 5}, then {0, 4}.
    plotted.erase(std::remove(plotted.begin(), plotted.end(), static_cast<uint16_t>(k)), plotted.end());
    for (uint16_t& index : plotted)
        if (index > k)
            --index;
}

bool Delete(ProjectFields& doc, int k, std::vector<uint16_t>& plotted) {
    if (k < 0 || static_cast<size_t>(k) >= doc.m_arrResults.size())
        return false;
    doc.m_arrResults.erase(doc.m_arrResults.begin() + k);
    if (static_cast<size_t>(k) < doc.m_arrResultNames.size())
        doc.m_arrResultNames.erase(doc.m_arrResultNames.begin() + k);
    FixPlottedAfterDelete(plotted, k);
    return true;
}

void DeleteAll(ProjectFields& doc, std::vector<uint16_t>& plotted) {
    // Swapping with an empty vector also releases the storage.
    std::vector<FANMULTIRESULT>().swap(doc.m_arrResults);
    std::vector<QString>().swap(doc.m_arrResultNames);
    plotted.clear();
}

void ResetPoint(FANMULTIRESULT& r) {
    for (int slot : {FMR_FLOW, FMR_TOTAL_PRESSURE, FMR_DYNAMIC_PRESSURE, FMR_EFFICIENCY, FMR_SHAFT_POWER,
                     FMR_SOUND_LEVEL})
        r[slot] = 0.0;
}

void SetPoint(FANMULTIRESULT& r, const KeptResultPoint& p, bool copies) {
    r[FMR_FLOW] = p.flow;
    r[FMR_TOTAL_PRESSURE] = p.total;
    r[FMR_DYNAMIC_PRESSURE] = p.dynamic;
    r[FMR_EFFICIENCY] = p.efficiency;
    r[FMR_SHAFT_POWER] = p.power;
    r[FMR_SOUND_LEVEL] = p.sound;
    SetRecordSoundConditions(r, p.soundConditions);
    if (copies) {
        r[FMR_TOTAL_PRESSURE_COPY] = p.total;
        r[FMR_SHAFT_POWER_COPY] = p.power;
    }
}

int AddAtPoint(CTARVIKDoc& doc, int k, double speed, double flow, const EngineCoefficients* coeffs,
               int soundOption) {
    if (k < 0 || static_cast<size_t>(k) >= doc.m_arrResults.size())
        return -1;
    KeptResultParams p;
    if (!ReloadKeptResultFan(doc, k, coeffs, p))
        return -1;
    // The record and its name are taken as values before the push_back, which can move the
    // vector's elements.
    FANMULTIRESULT copy = doc.m_arrResults[static_cast<size_t>(k)];
    const QString name = static_cast<size_t>(k) < doc.m_arrResultNames.size()
                             ? doc.m_arrResultNames[static_cast<size_t>(k)]
                             : QString();
    p.speed = speed;
    copy[FMR_SPEED] = speed;
    KeptResultPoint v =
        EvaluateKeptResult(doc.m_arrSerie.front(), p, flow, soundOption, doc.m_dNoiseDistance, doc.m_dWalls);
    // The dynamic pressure of the record is what the total exceeds the static by.
    v.dynamic = v.total - v.statik;
    SetPoint(copy, v, true);
    // A name list shorter than the results (an old project) is padded first,
    // so the new name lands beside its result.
    doc.m_arrResultNames.resize(doc.m_arrResults.size());
    doc.m_arrResults.push_back(copy);
    doc.m_arrResultNames.push_back(name);
    return static_cast<int>(doc.m_arrResults.size()) - 1;
}

bool FollowSoundConditions(CTARVIKDoc& doc, const SoundConditions& now, const EngineCoefficients* coeffs) {
    bool changed = false;
    // The cache is shared over the loop, so records of the same series load that series from the
    // database once.
    KeptFanCache cache;
    for (size_t h = 0; h < doc.m_arrResults.size(); ++h) {
        FANMULTIRESULT& r = doc.m_arrResults[h];
        // Without a working point there is no level to work out.
        if (!(Num(r[FMR_FLOW]) > 0) || RecordSoundConditions(r) == now)
            continue;
        KeptResultParams p;
        double level = 0; // a fan that cannot be loaded has no level
        if (ReloadKeptResultFan(doc, static_cast<int>(h), coeffs, p, &cache))
            level = RecordSoundLevel(doc.m_arrSerie.front(), p, r, now);
        // A record counts as changed only when its level differs. Its conditions are stamped in
        // any case, so it is not worked out again on the next call.
        changed = changed || Num(r[FMR_SOUND_LEVEL]) != level;
        r[FMR_SOUND_LEVEL] = level;
        SetRecordSoundConditions(r, now);
    }
    return changed;
}

} // namespace ComparisonList
