#pragma once

#include "fandata/FanMultiResult.h"
#include "fandata/SelectionRequest.h"
#include "fandata/SelectionResult.h"
#include "fandata/SelectionWorkers.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CVentolaCentrifuga;

// The selection engine: runs a request over the candidate series, every motor
// speed to try (or a free speed) and every diameter row, and appends one
// record per accepted combination, in loop order.
class CVentilatore {
public:
    CVentilatore() = default;
    virtual ~CVentilatore() = default;

    // Takes over a request; results and candidates stay as they are.
    void SetRequest(const SelectionRequest& request, const QString& material);
    // Appends the results of the current request to m_arrSelection.
    void Select();
    // Writes slots 0..35 of a result record (14, 15 and 24 untouched); false
    // for an index outside the results.
    bool GetResultValues(int32_t index, FanResultSlots& slots) const;
    bool GetResultValues(int32_t index, FANMULTIRESULT& result) const {
        return GetResultValues(index, result.m_var);
    }
    // Standard motor for a shaft power (W) at a fan speed (rpm): sets
    // m_dMotorPower, m_dMotorPoles and m_strMotorFrame.
    void SelectMotor(double powerW, double n);

    // The motor speeds tried, rpm, pole index 0..4.
    static void SpeedTable(bool mains60Hz, double speeds[5]);
    // The blade count of a hub-geometry text: the number after its first "-".
    static int BladeCount(const QString& geometry);

    const SelectionRequest& Request() const { return m_request; }

    // Runs every selection the literal way: one row after the other on the
    // calling thread, each speed search scanning its 300 points in turn.
    // Off, rows are evaluated on several threads and each scan bisects where
    // the curve allows it; the records are the same. (The literal way is
    // also taken while the selection trace is written.)
    bool m_bLiteralSelection = false;
    // Threads of the fast way; 0 follows the machine.
    int m_nThreads = 0;
    // Called on the calling thread while Select runs (done and total row
    // visits); returning false cancels: the call then appends nothing.
    std::function<bool(int64_t done, int64_t total)> m_progress;
    // Whether the last Select was cancelled.
    bool m_bCancelled = false;
    bool RunsOnMotorSpeeds() const { return m_bMotorSpeeds; }

    std::vector<CVentolaCentrifuga*> m_arrCandidates; // not owned
    std::vector<selectionResult> m_arrSelection;
    int32_t m_nResultCount = 0;

    // The last motor choice.
    double m_dMotorPower = 0; // kW
    double m_dMotorPoles = 0; // 2, 4, 6, 8; -1 no motor
    QString m_strMotorFrame;

    // The last duty point's dynamic pressure (Pa) and shaft power (W).
    double m_dDynamicPressure = 0;
    double m_dShaftPower = 0;

private:
    // One row to evaluate: candidate, pole index, row and working diameter.
    struct Visit {
        size_t series;
        int pole;
        int32_t row;
        double d;
    };
    // The loop over candidates, pole indexes and rows with its skip rules;
    // calls visit for every row to evaluate at the pole indexes given, in
    // loop order, until it returns false.
    template <typename Visitor> void ForEachVisit(bool trace, std::pair<int, int> poles, Visitor&& visit);
    // The first and last pole index of the speed table tried.
    std::pair<int, int> PoleRange() const;
    // What a row's evaluation reads of it at every speed: the blade count
    // and the accessory loss at the duty flow.
    struct RowFacts {
        int blades;
        double loss;
    };
    RowFacts FactsOf(const CVentolaCentrifuga& fan, int32_t row) const;
    // Evaluates one row against the duty; true with a filled record when
    // it is accepted. Changes the working values and the series' loaded
    // characteristic.
    bool EvaluateVisit(CVentolaCentrifuga& fan, const Visit& v, const RowFacts& facts, selectionResult& rec);
    void SelectLiteral();
    void SelectFast();
    bool ReportProgress(int64_t done, int64_t total);
    void TakeWorkingValues(const CVentilatore& other);

    QString Description(const CVentolaCentrifuga& fan, int32_t row, double dFixed) const;
    double AccessoryLoss(const CVentolaCentrifuga& fan, int32_t row, double q) const;
    // Free speed with a static duty pressure: the speed at which the curve's
    // total pressure equals the static pressure plus the dynamic pressure and
    // accessory loss at the duty flow. Writes the total pressure used.
    // A speed at which the duty flow q lies on the row's curve (the test speed
    // when it already does there).
    double StartSpeed(CVentolaCentrifuga& fan, int32_t row, double d, double q) const;
    double SolveSpeedForStatic(CVentolaCentrifuga& fan, int32_t row, double d, double q, double loss,
                               double& totalPressure);

    SelectionRequest m_request;
    QString m_strMaterial;

    // Requested values, kept intact while Select runs.
    double m_dRequestedDiameter = 0; // mm; 0 = free
    double m_dRequestedStatic = 0;   // Pa; 0 with a total request
    double m_dRequestedTotal = 0;    // Pa; 0 with a static request
    int m_nDuctKind = 0;
    double m_dMotorMargin = 0;
    bool m_bMotorSpeeds = false;
    bool m_bVariableFrequency = false;
    bool m_bTotalRequest = false;
    double m_dClassFactor[3] = {}; // speed-class multipliers of the solver

    // The fast way's threads, kept between selections.
    SelectionWorkers m_workers;

    // Working values that Select overwrites.
    double m_dDiameter = 0;
    double m_dFlow = 0;
    double m_dStaticPressure = 0;
    double m_dTotalPressure = 0;
};
