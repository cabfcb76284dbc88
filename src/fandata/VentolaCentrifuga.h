#pragma once

#include "fandata/DatFan.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/ParametriSerie.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CAdoConnection;
// π as the engine writes it everywhere (not the exact value).
inline constexpr double kEnginePi = 3.1415928;

// One fan series: one blade type with all its diameter rows, the largest
// diameter per group and the characteristic that is currently loaded.
// Evaluations replace the loaded characteristic, so they are not const and
// two of them must not overlap on one object.
class CVentolaCentrifuga {
public:
    explicit CVentolaCentrifuga(const EngineCoefficients* coeffs = nullptr);
    virtual ~CVentolaCentrifuga() = default;
    CVentolaCentrifuga(const CVentolaCentrifuga&) = default;
    CVentolaCentrifuga& operator=(const CVentolaCentrifuga&) = default;

    virtual int32_t GetRowCount() const = 0;
    virtual QString GetRowKey(int32_t row) const = 0;
    // A copy of the series with everything loaded, for evaluations on
    // another thread, reading the rows of this series instead of copying
    // them: this series must outlive the copy and keep its rows unchanged.
    virtual std::unique_ptr<CVentolaCentrifuga> EvaluationCopy() const = 0;

    // The coefficient tables the evaluations use (never null).
    const EngineCoefficients& Coefficients() const { return *m_pCoeffs; }
    void SetCoefficients(const EngineCoefficients* coeffs);

    const ParametriSerie& Row(int32_t row) const;
    // The diameter rows: m_arrParam, or the rows of the series this is an
    // evaluation copy of.
    const std::vector<ParametriSerie>& Rows() const { return m_pSharedRows ? *m_pSharedRows : m_arrParam; }

    // --- series loader ---
    // Replaces the rows with those of blade type nIdTipoPala in the machines
    // database: every catalogue diameter x hub geometry x blade angle, in
    // that nesting. nIdGeometria and nIdAngolo narrow to one id (99999 or
    // below 1: all); a dDiametro above 0 keeps only geometries that also
    // cover it. False (after the message "Serie non selezionata o serie non
    // trovata") only when the blade type is missing; database errors are
    // shown and the rows read so far kept.
    bool LoadSeries(CAdoConnection& connection, int32_t nIdTipoPala, int32_t nIdGeometria, int32_t nIdAngolo,
                    double dDiametro);

    // --- characteristic and fan-law evaluator ---
    bool SetKey(const QString& key, int32_t row, int tip, int32_t inlet);
    // Loads the row's own characteristic: SetKey with the row's key.
    bool LoadRow(int32_t row, int tip, int32_t inlet);
    // Keeps the last row's corrected characteristic and its neighbour
    // diameter's between evaluations instead of loading them again for each
    // one, and remembers the speed searches' curve readings for that row; the
    // values are the same. For a copy that evaluates one row after another,
    // as the selection's workers do: the curve map, the coefficient tables and
    // the rows must not change while it is on. The evaluations then read the
    // kept curves and leave m_curve as it was.
    void KeepRowCurves(bool on);
    static double InterpolateCurve(const CDatFan& curve, double q, int column);
    double GetValue(int32_t row, int16_t quantity, int32_t inlet, double q, double densityRatio, double d,
                    double n, double tip);
    double GetPressure(int32_t row, int16_t quantity, int32_t inlet, double q, double densityRatio, double d,
                       double n, double tip);
    double GetDynamicPressure(int32_t row, int32_t inlet, double q, double densityRatio, double d, double n,
                              double tip);
    double GetEfficiency(int32_t row, int32_t inlet, double q, double densityRatio, double d, double n,
                         double tip);
    double GetPower(int32_t row, int32_t inlet, double q, double densityRatio, double d, double n,
                    double tip);

    double GetScaleA(double d, int32_t variantKey) const;
    double GetScaleB(double d, int32_t variantKey) const;
    double GetOutletSideA(double d, int32_t variantKey) const;
    double GetOutletSideB(double d, int32_t variantKey) const;

    double GetMaxFlowAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d);
    double GetMinFlowAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d);
    double ScaleFlowToSpeed(int32_t row, double d, int tip, int32_t inlet, double qc, double n);

    // --- duty-point solvers ---
    // Speed at which the row's characteristic passes through (q, total p),
    // rpm, or one of the codes below. Writes m_nSpeedClass and m_dDutyFlow.
    static constexpr double kSolveOutsideRange = -2;
    static constexpr double kSolveNoConvergence = -3;
    static constexpr double kSolveBelowMinSpeed = -4;
    static constexpr double kSolveAboveMaxSpeed = -5;
    double SolveSpeed(int32_t row, double d, double q, double p, double densityRatio, double tip,
                      int32_t inlet);
    // Whether the row serves (q, p) at speed n; on true q and p hold the
    // operating point on the system curve. Writes m_nSpeedClass.
    bool CheckDutyAtSpeed(int32_t row, double d, double& q, double& p, double densityRatio, double n,
                          double flowTolerance, bool totalPressure, double tip, int32_t inlet,
                          double pressureTolerance);
    // Total pressure at the lowest usable flow as a percentage of p.
    double GetStallMargin(int32_t row, double d, double n, double p, double densityRatio, double tip,
                          int32_t inlet);
    // Highest usable flow as a percentage of q.
    double GetFlowMargin(int32_t row, double d, double n, double q);
    // Speed class 1 to 4 of a speed on a row.
    int32_t SpeedClassOf(int32_t row, double n) const;

    // --- sound model ---
    // Sound option: 0 power, 10 A-weighted power, 1 pressure, 11 A-weighted
    // pressure; anything else gives 0. `bands`, when given, receives the eight
    // octave-band levels 63 Hz to 8 kHz.
    static constexpr int kSoundBands = 8;
    double GetSoundLevel(double q, double n, double d, int32_t row, double pt, double efficiency,
                         int tipPlusOne, int bladeCount, double distance, double reflectingFaces,
                         int32_t inlet, int soundOption, double* bands = nullptr);

    // Fields, in the order of the record.
    double m_dDiamMin = 0;
    double m_dDiamMax = 0;
    CDatFan m_curve;
    QString m_strSerie;
    double m_dQMax = 0;
    double m_dQMin = 0;
    double m_dTestRpm = 0;
    int32_t m_nSpeedClass = 0;
    double m_dMarginFactor = 0;
    std::vector<ParametriSerie> m_arrParam;
    QHash<int64_t, double> m_mapMaxDiameter;
    double m_dDutyFlow = 0;
    int32_t m_nIdTipoPala = -1;

    // Keep each row's neighbour-diameter key once worked out (on by default;
    // off works every key out afresh, for checking the cache changes nothing).
    bool m_bNeighbourKeyCache = true;
    // Speed searches bisect their scan where the curves' total pressure
    // falls with the flow all along (same result as scanning every point);
    // off scans every point.
    bool m_bFastScan = false;

protected:
    struct SharingRows {};
    // A copy of everything but the rows, which it reads from `owner`.
    CVentolaCentrifuga(const CVentolaCentrifuga& owner, SharingRows);

private:
    // One kept characteristic: the curve map's entry itself where no flow
    // factor applies (the map does not change while curves are kept), else a
    // corrected copy.
    struct KeptCurve {
        const CDatFan* entry = nullptr;
        bool corrected = false;
        CDatFan copy;
        const CDatFan& Get() const { return corrected ? copy : *entry; }
    };
    // Whether a characteristic falls with the flow: not worked out yet, no, yes.
    enum class Falls : signed char { Unknown = -1, No = 0, Yes = 1 };
    // What the evaluations of one row read when the row's curves are kept:
    // its characteristic and its neighbour diameter's, both corrected for the
    // tip clearance and inlet they were loaded with.
    struct RowCurves {
        int32_t row = -1;
        int tip = 0;
        int32_t inlet = 0;
        bool present = false; // the row's key is in the curve map
        KeptCurve own;
        double qMax = 0, qMin = 0, testRpm = 0;
        double dPrev = 0;
        // dPrev differs from the row's diameter and its characteristic
        // loads with a test speed.
        bool haveNeighbour = false;
        KeptCurve neighbour;
        Falls ownFalls = Falls::Unknown, neighbourFalls = Falls::Unknown;
    };
    // Total pressures read by a speed search at the points of one scan
    // bracket, for one row, diameter and density ratio at the test speed, and
    // where the last search in it crossed the duty (-1 none yet).
    struct ScanReadings {
        int32_t row = -1;
        double lo = 0, hi = 0, d = 0, densityRatio = 0, tip = 0, testRpm = 0;
        int32_t inlet = 0;
        std::vector<double> pressure;
        std::vector<char> known;
        int crossing = -1;
        uint64_t used = 0; // when last asked for
    };
    // The row's kept curves, loaded when another row (or tip clearance or
    // inlet) was kept before.
    const RowCurves& CurvesOf(int32_t row, int tip, int32_t inlet);
    // GetScaleA and GetScaleB of one diameter and variant key; remembers the
    // last answer while curves are kept.
    std::pair<double, double> ScalesAt(double d, int32_t variantKey);
    // std::pow(ratio, 3); remembers the last answer while curves are kept.
    double DiameterCube(double ratio);
    // The readings of a scan bracket (made empty when new); the last few
    // brackets are kept.
    ScanReadings& ReadingsFor(int32_t row, double lo, double hi, double d, double densityRatio, double tip,
                              int32_t inlet, int points);
    // GetValue with the kept curves.
    double KeptValue(int32_t row, int16_t k, int tip, int32_t inlet, double q, double r, double d, double n);
    // The characteristic of a key corrected for the row's flow factor with
    // the tip clearance and inlet; false (curve untouched) when the key is
    // missing.
    bool CorrectedCurve(const QString& key, int32_t row, int tip, int32_t inlet, CDatFan& curve) const;
    // The flow factor of a row's blade angle with the tip clearance and
    // inlet (1 for none), and the correction of a characteristic by it.
    double FlowFactor(int32_t row, int tip, int32_t inlet) const;
    void ApplyFlowFactor(CDatFan& curve, double f, int32_t row, int tip, int32_t inlet) const;
    // The curve map's characteristic of a key, or null.
    static const CDatFan* CurveEntry(const QString& key);
    // The curve map's characteristic of a row's own key, looked up once per
    // row while curves are kept.
    const CDatFan* RowEntry(int32_t row);
    // The curve map's characteristic of a row's neighbour key: the entry of
    // the row that carries that key where one does (found without writing
    // the key out), else looked up by the key.
    const CDatFan* NeighbourEntry(int32_t row, double dPrev);
    // The row of diameter dPrev at the same place in its run of rows as `row`
    // in its own (the loader keeps the rows of a diameter together), or -1.
    int32_t RowAtSamePlace(int32_t row, double dPrev) const;
    // Keeps a row's view of a map entry (corrected where a flow factor
    // applies); false when there is no entry.
    bool KeepCurve(const CDatFan* entry, int32_t row, int tip, int32_t inlet, KeptCurve& kept) const;
    // Gives a loaded row its curve key, test speed and group maximum, and appends it.
    void AppendLoadedRow(ParametriSerie& row);
    // The neighbouring (smaller) catalogue diameter below a row, for the
    // interpolation between diameters: returns the row's own diameter when no
    // lower row has another diameter.
    double PreviousDiameter(int32_t row) const;
    // Loads the neighbour diameter's characteristic; false when it is absent.
    bool LoadNeighbour(int32_t row, double dPrev, int tip, int32_t inlet);
    // Whether the total pressure read for the row at diameter d never rises
    // with the flow (the row's curve and, between diameters, the
    // neighbour's). Leaves the row's characteristic loaded.
    bool PressureFallsWithFlow(int32_t row, double d, int tip, int32_t inlet);
    // Whether the total pressure never rises with the flow along a
    // characteristic.
    static bool PressureFalls(const CDatFan& curve);
    double FlowLimitAtSpeed(int32_t row, int tip, int32_t inlet, double n, double d, bool highest);
    const ParametriSerie* FindRowByDiameter(double d, int32_t variantKey) const;
    QString NeighbourKey(int32_t row, double dPrev);
    // Whether `key` with the whole-millimetre diameter dRow written as dPrev,
    // as NeighbourKey writes it, reads `expected`; false for other diameters.
    static bool IsKeyWithDiameter(QStringView key, double dRow, double dPrev, QStringView expected);
    // Whether a kept characteristic falls with the flow, worked out once.
    static bool KeptCurveFalls(const KeptCurve& curve, Falls& known);

    const EngineCoefficients* m_pCoeffs;
    // Neighbour-diameter key of each row, worked out on first use: building
    // it formats two numbers and rewrites the key, too slow for the hundreds
    // of evaluations a speed search makes per row. Each entry remembers the
    // row key it was made from, so a changed row is worked out again.
    struct NeighbourKeyEntry {
        QString rowKey;
        double dPrev = 0;
        QString key;
    };
    std::vector<NeighbourKeyEntry> m_neighbourKeys;

    const std::vector<ParametriSerie>* m_pSharedRows = nullptr;
    bool m_bKeepRowCurves = false;
    RowCurves m_rowCurves;
    // The curve map's entry of each row's key while curves are kept; `known`
    // tells a looked-up missing key (null) from one not looked up yet.
    struct RowEntrySlot {
        bool known = false;
        const CDatFan* entry = nullptr;
    };
    std::vector<RowEntrySlot> m_rowEntries;
    std::vector<ScanReadings> m_scanReadings;
    uint64_t m_nScanClock = 0;
    struct ScaleMemo {
        bool valid = false;
        double d = 0;
        int32_t variantKey = 0;
        double a = 1, b = 1;
    } m_scaleMemo;
    struct CubeMemo {
        bool valid = false;
        double ratio = 0, cube = 0;
    } m_cubeMemo;
};

// The only concrete series class.
class PLXFan : public CVentolaCentrifuga {
public:
    using CVentolaCentrifuga::CVentolaCentrifuga;

    int32_t GetRowCount() const override { return static_cast<int32_t>(Rows().size()); }
    QString GetRowKey(int32_t row) const override;
    std::unique_ptr<CVentolaCentrifuga> EvaluationCopy() const override {
        return std::unique_ptr<PLXFan>(new PLXFan(*this, SharingRows{}));
    }

private:
    PLXFan(const PLXFan& owner, SharingRows tag) : CVentolaCentrifuga(owner, tag) {}
};
