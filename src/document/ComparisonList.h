#pragma once

#include <cstdint>
#include <vector>

class CTARVIKDoc;
class FANMULTIRESULT;
struct EngineCoefficients;
struct KeptResultPoint;
struct ProjectFields;
struct SoundConditions;

// The kept results of a project and the indices of those drawn on the
// comparison chart, edited together so that both stay in step.
namespace ComparisonList {

// Removes kept result k with its name (when the name list reaches that far),
// drops k from `plotted` and lowers every plotted index above k by one.
// False when k is no kept result.
bool Delete(ProjectFields& doc, int k, std::vector<uint16_t>& plotted);

// The plotted indices after kept result k is removed.
void FixPlottedAfterDelete(std::vector<uint16_t>& plotted, int k);

// Empties the kept results, their names and the plotted list.
void DeleteAll(ProjectFields& doc, std::vector<uint16_t>& plotted);

// Zeroes the working point of a result (flow, pressures, efficiency, power,
// sound); speed, diameter and every other slot stay.
void ResetPoint(FANMULTIRESULT& r);

// Writes a working point into a result. With copies, the copy slots of total
// pressure and shaft power follow too.
void SetPoint(FANMULTIRESULT& r, const KeptResultPoint& p, bool copies);

// Appends a copy of kept result k (and of its name) moved to speed `speed`
// and flow `flow` (m3/h), its values worked out on the reloaded fan. The
// index of the new result, or -1 when k is no kept result or its fan cannot
// be reloaded (nothing is appended then).
int AddAtPoint(CTARVIKDoc& doc, int k, double speed, double flow, const EngineCoefficients* coeffs,
               int soundOption);

// Works out again, on each kept result's reloaded fan at its working point,
// every sound level that was worked out for other conditions than `now`
// (another sound mode, distance or walls, or not said), so that a level
// always stands under the caption of the options it follows. True when a
// level changed.
bool FollowSoundConditions(CTARVIKDoc& doc, const SoundConditions& now, const EngineCoefficients* coeffs);

} // namespace ComparisonList
