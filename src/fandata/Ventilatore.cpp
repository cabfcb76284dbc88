#include "fandata/Ventilatore.h"

#include "fandata/FanQuantities.h"
#include "fandata/SoundConditions.h"
#include "fandata/VentolaCentrifuga.h"
#include "platform/Format.h"
#include "platform/InvalidArg.h"
#include "platform/TraceLog.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr double kDefaultMotorMargin = 12; // %
constexpr int kStaticRounds = 50;
constexpr double kStaticSpeedTolerance = 0.1; // rpm
// Work split of the fast way (visits per chunk at least, chunks per thread),
// and how often progress is reported.
constexpr size_t kMinChunk = 16;
constexpr size_t kChunksPerThread = 8;
constexpr auto kProgressInterval = std::chrono::milliseconds(50);
constexpr auto kProgressPoll = std::chrono::milliseconds(30);

void Trace(const char* text) {
    if (TraceEnabled())
        WriteLog(QString::fromLatin1(text));
}

QString DiameterText(double d) {
    return QFormat("%.0f", d);
}

} // namespace

void CVentilatore::SpeedTable(bool mains60Hz, double speeds[5]) {
    constexpr int base[5] = {2800, 1440, 920, 700, 560};
    for (int i = 0; i < 5; ++i)
        speeds[i] = mains60Hz ? base[i] * 12 / 10 : base[i];
}

int CVentilatore::BladeCount(const QString& geometry) {
    const qsizetype dash = geometry.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return 0;
    int count = 0;
    for (qsizetype i = dash + 1; i < geometry.size() && geometry.at(i).isDigit() && count < 100000; ++i)
        count = count * 10 + geometry.at(i).digitValue();
    return count;
}

void CVentilatore::SetRequest(const SelectionRequest& request, const QString& material) {
    const int previousDuct = m_nDuctKind;
    m_request = request;
    m_strMaterial = material;

    m_dFlow = request[REQ_FLOW];
    m_dRequestedDiameter = request[REQ_DIAMETER] > 0 ? request[REQ_DIAMETER] : 0;
    m_dDiameter = m_dRequestedDiameter;

    m_dMotorMargin = request[REQ_MOTOR_MARGIN] <= 0 ? kDefaultMotorMargin : request[REQ_MOTOR_MARGIN];
    m_request[REQ_MOTOR_MARGIN] = m_dMotorMargin;

    const double duct = request[REQ_DUCT_KIND];
    m_nDuctKind = (duct >= 0 && duct <= 3) ? static_cast<int>(duct) : previousDuct;
    m_request[REQ_DUCT_KIND] = m_nDuctKind;

    const double drive = request[REQ_DRIVE];
    m_bMotorSpeeds = !(drive == 1 || drive == 2);
    m_bVariableFrequency = drive == 2;

    m_bTotalRequest = request[REQ_PRESSURE_IS_TOTAL] == 1;
    m_dRequestedTotal = m_bTotalRequest ? request[REQ_PRESSURE] : 0;
    m_dRequestedStatic = m_bTotalRequest ? 0 : request[REQ_PRESSURE];
    m_dTotalPressure = m_dRequestedTotal;
    m_dStaticPressure = m_dRequestedStatic;

    for (double& f : m_dClassFactor)
        f = 1.0;
}

double CVentilatore::AccessoryLoss(const CVentolaCentrifuga& fan, int32_t row, double q) const {
    const ParametriSerie& param = fan.Row(row);
    const double rho = m_request[REQ_DENSITY];
    if (m_nDuctKind == 1) {
        const double d = param.dOutletDiameter / 1000;
        const double v = q / 3600 / (kEnginePi * (d / 2) * (d / 2));
        return 0.425 * rho * v * v;
    }
    if (m_nDuctKind == 2) {
        const double a = param.dOutletSideA / 1000;
        const double b = param.dOutletSideB / 1000;
        const double v = q / 3600 / (a * b);
        return 0.3 * rho * v * v;
    }
    return 0;
}

QString CVentilatore::Description(const CVentolaCentrifuga& fan, int32_t row, double dFixed) const {
    const ParametriSerie& param = fan.Row(row);
    // The key, after a "t" on a free speed, without its quotes; then the
    // part after its first blank and the one before it. Each text is written
    // once into its own room (a record is described on every accepted row).
    QString key;
    key.reserve(param.strKey.size() + 1);
    if (!m_bMotorSpeeds)
        key.append(QLatin1Char('t'));
    for (const QChar c : param.strKey) {
        if (c != QLatin1Char('"'))
            key.append(c);
    }
    const qsizetype blank = key.indexOf(QLatin1Char(' '));
    const QLatin1StringView separator(" / ");
    QString text;
    text.reserve(key.size() + 2 * separator.size() + m_strMaterial.size());
    if (blank < 0) {
        text.append(key);
    } else {
        text.append(QStringView(key).mid(blank + 2));
        text.append(separator);
        text.append(QStringView(key).left(blank));
    }
    text.append(separator);
    text.append(m_strMaterial);
    if (dFixed > 0)
        text.replace(DiameterText(param.dDiametro), DiameterText(dFixed));
    return text;
}

double CVentilatore::StartSpeed(CVentolaCentrifuga& fan, int32_t row, double d, double q) const {
    const int tip = static_cast<int16_t>(m_request[REQ_TIP_CLEARANCE]);
    const auto inlet = static_cast<int32_t>(m_request[REQ_INLET_KIND]);
    const double nt = fan.m_dTestRpm;
    const double qLow = fan.GetMinFlowAtSpeed(row, tip, inlet, nt, d);
    const double qHigh = fan.GetMaxFlowAtSpeed(row, tip, inlet, nt, d);
    // The flow limits grow in proportion to the speed.
    if (q < qLow && q > 0)
        return nt * q / qLow;
    if (q > qHigh && qHigh > 0)
        return nt * q / qHigh;
    return nt;
}

double CVentilatore::SolveSpeedForStatic(CVentolaCentrifuga& fan, int32_t row, double d, double q,
                                         double loss, double& totalPressure) {
    const double r = m_request[REQ_DENSITY_RATIO];
    const double tip = m_request[REQ_TIP_CLEARANCE];
    const auto inlet = static_cast<int32_t>(m_request[REQ_INLET_KIND]);
    // The dynamic pressure at the duty flow is the outlet's velocity pressure
    // and hardly depends on the speed, so a few rounds settle it. The first
    // round reads it at a speed that puts the duty flow on the curve: at the
    // test speed a duty flow beyond either end of the curve would read the
    // end point's value (or none), and the solve would miss the fan.
    double n = StartSpeed(fan, row, d, q);
    double result = CVentolaCentrifuga::kSolveNoConvergence;
    totalPressure = 0;
    for (int round = 0; round < kStaticRounds; ++round) {
        const double pd = std::max(fan.GetDynamicPressure(row, inlet, q, r, d, n, tip), 0.0);
        totalPressure = m_dRequestedStatic + pd + loss;
        result = fan.SolveSpeed(row, d, q, totalPressure, r, tip, inlet);
        if (result <= 0)
            return result;
        const bool settled = std::fabs(result - n) < kStaticSpeedTolerance;
        n = result;
        if (settled)
            break;
    }
    return result;
}

std::pair<int, int> CVentilatore::PoleRange() const {
    int poleFirst = 0, poleLast = 0;
    if (m_bMotorSpeeds) {
        const double choice = m_request[REQ_POLE_CHOICE];
        if (choice == 0) {
            poleLast = 4;
        } else if (choice >= 1 && choice <= 4 && choice == std::floor(choice)) {
            poleFirst = poleLast = static_cast<int>(choice);
        }
        if (m_request[REQ_SPEED] > 0)
            poleFirst = poleLast = 0;
    }
    return {poleFirst, poleLast};
}

template <typename Visitor>
void CVentilatore::ForEachVisit(bool trace, std::pair<int, int> poles, Visitor&& visit) {
    auto log = [trace](const char* text) {
        if (trace)
            Trace(text);
    };
    const auto [poleFirst, poleLast] = poles;
    for (size_t s = 0; s < m_arrCandidates.size(); ++s) {
        log("ciclo serie");
        CVentolaCentrifuga& fan = *m_arrCandidates[s];
        fan.m_dMarginFactor = 1 + m_request[REQ_CURVE_MARGIN] / 100;
        const double dFixed = m_dRequestedDiameter;

        for (int pole = poleFirst; pole <= poleLast; ++pole) {
            log("ciclo poli");
            double previousDiameter = 0;
            const int32_t rows = fan.GetRowCount();
            for (int32_t row = 0; row < rows; ++row) {
                log("ciclo diametro");
                const ParametriSerie& param = fan.Row(row);
                if (param.nDirectDriveOnly != 0 && !m_bMotorSpeeds)
                    continue;
                if (dFixed > 0 && previousDiameter != 0 && param.dDiametro != previousDiameter &&
                    previousDiameter >= dFixed)
                    break;
                const double maxD = fan.m_mapMaxDiameter.value(param.GroupKey(), 0.0);
                const bool exactRow = dFixed > maxD && param.dDiametro == maxD;
                if (dFixed > param.dDiametro && !exactRow)
                    continue;

                double d = param.dDiametro;
                if (dFixed > 0) {
                    previousDiameter = param.dDiametro;
                    d = dFixed;
                }
                if (!visit(Visit{s, pole, row, d}))
                    return;
            }
        }
    }
}

CVentilatore::RowFacts CVentilatore::FactsOf(const CVentolaCentrifuga& fan, int32_t row) const {
    return RowFacts{BladeCount(fan.Row(row).strGeometria), AccessoryLoss(fan, row, m_request[REQ_FLOW])};
}

bool CVentilatore::EvaluateVisit(CVentolaCentrifuga& fan, const Visit& v, const RowFacts& facts,
                                 selectionResult& rec) {
    double speeds[5];
    SpeedTable(m_request[REQ_MAINS_60HZ] == 1, speeds);
    const double q = m_request[REQ_FLOW];
    const double r = m_request[REQ_DENSITY_RATIO];
    const double tip = m_request[REQ_TIP_CLEARANCE];
    const int tipIndex = static_cast<int16_t>(tip);
    const auto inlet = static_cast<int32_t>(m_request[REQ_INLET_KIND]);
    const double flowFactor = m_request[REQ_FLOW_FACTOR];
    const int32_t row = v.row;
    const double d = v.d;
    const ParametriSerie& param = fan.Row(row);
    m_dDiameter = d;

    fan.LoadRow(row, tipIndex, inlet);
    if (TraceEnabled())
        WriteLog(QStringLiteral("set key ") + fan.GetRowKey(row));
    if (fan.m_dQMax == 0)
        return false;

    const int blades = facts.blades;
    const double loss = facts.loss;

    double n = 0;
    double pd = 0;
    m_dFlow = q;
    m_dStaticPressure = m_dRequestedStatic;
    m_dTotalPressure = m_dRequestedTotal;
    if (m_bMotorSpeeds) {
        n = m_request[REQ_SPEED] > 0 ? m_request[REQ_SPEED] : speeds[v.pole];
        Trace("calcolo");
        if (q != 0) {
            double qOp = q;
            double pOp = m_bTotalRequest ? m_dRequestedTotal : m_dRequestedStatic;
            if (!fan.CheckDutyAtSpeed(row, d, qOp, pOp, r, n, m_request[REQ_FLOW_TOLERANCE], m_bTotalRequest,
                                      tip, inlet, m_request[REQ_PRESSURE_TOLERANCE]))
                return false;
            Trace("calcolato");
            fan.m_dDutyFlow = qOp;
            pd = std::max(fan.GetDynamicPressure(row, inlet, qOp, r, d, n, tip), 0.0);
            if (m_bTotalRequest) {
                m_dTotalPressure = pOp;
                m_dStaticPressure = pOp - pd - loss;
            } else {
                m_dStaticPressure = pOp;
                m_dTotalPressure = pd + pOp + loss;
            }
            if (m_dTotalPressure == 0 && q > 0)
                return false;
        } else {
            // No duty flow: no operating point, so no values of an earlier
            // row may carry over.
            fan.m_dDutyFlow = 0;
        }
    } else {
        if (m_bTotalRequest) {
            n = fan.SolveSpeed(row, d, q, m_dRequestedTotal, r, tip, inlet);
        } else {
            n = SolveSpeedForStatic(fan, row, d, q, loss, m_dTotalPressure);
        }
        if (n > 0) {
            pd = std::max(fan.GetDynamicPressure(row, inlet, fan.m_dDutyFlow, r, d, n, tip), 0.0);
            if (m_bTotalRequest)
                m_dStaticPressure = m_dTotalPressure - pd - loss;
        }
    }
    m_dDynamicPressure = pd;

    if (!(n > 0))
        return false;
    if (m_request[REQ_MAX_SPEED] > 0 && n > m_request[REQ_MAX_SPEED])
        return false;
    if (m_request[REQ_MIN_SPEED] > 0 && n < m_request[REQ_MIN_SPEED])
        return false;

    rec.dSpeed = n;
    rec.dDiameter = d;
    rec.dOutletArea = param.dOutletSideA / 1000 * param.dOutletSideB / 1000;
    rec.dAccessoryLoss = loss;
    rec.nSeriesIndex = static_cast<int32_t>(v.series);
    rec.nRow = row;
    rec.nIdTipoPala = fan.m_nIdTipoPala;
    rec.dDensity = m_request[REQ_DENSITY];
    rec.nIdGeometriaSel = param.nIdGeometriaSel;
    rec.nIdAngolo = param.nIdAngolo;
    rec.nIdAngoloSel = param.nIdAngoloSel;
    rec.strDescription = Description(fan, row, m_dRequestedDiameter);
    rec.dTipClearance = tip;
    rec.nInletKind = inlet;
    rec.dDensityRatio = r;

    if (fan.m_dDutyFlow > 0) {
        const double dutyFlow = fan.m_dDutyFlow;
        rec.dTotalPressure = m_dTotalPressure;
        rec.dFlow = dutyFlow * flowFactor;
        rec.dEfficiency = fan.GetEfficiency(row, inlet, rec.dFlow, r, d, n, tip) * flowFactor /
                          m_request[REQ_EFFICIENCY_DIVISOR];
        // A zero divisor gives no efficiency at all: no result may carry an
        // infinite or undefined one.
        if (!std::isfinite(rec.dEfficiency) || rec.dEfficiency < m_request[REQ_MIN_EFFICIENCY] / 100)
            return false;
        if (m_request[REQ_MAX_DIAMETER] > 0 && d > m_request[REQ_MAX_DIAMETER])
            return false;
        rec.dDynamicPressure = pd;
        m_dShaftPower = fan.GetPower(row, inlet, dutyFlow, r, d, n, tip) * flowFactor;
        rec.dShaftPower = m_dShaftPower;
        SelectMotor(m_dShaftPower, n);
        rec.dMotorPower = m_dMotorPower;
        rec.dMotorPoles = m_dMotorPoles;
        rec.nSpeedClass = fan.m_nSpeedClass;
        rec.dSoundLevel =
            fan.GetSoundLevel(dutyFlow, n, d, row, m_dTotalPressure, rec.dEfficiency, tipIndex + 1, blades,
                              m_request[REQ_SOUND_DISTANCE], m_request[REQ_REFLECTING_FACES], inlet,
                              static_cast<int>(m_request[REQ_SOUND_OPTION]));
        rec.dFlowMargin = fan.GetFlowMargin(row, d, n, dutyFlow);
        rec.dStallMargin = fan.GetStallMargin(row, d, n, m_dTotalPressure, r, tip, inlet);
        rec.dRequestedFlow = q;
        rec.dRequestedPressure = m_bTotalRequest ? m_dRequestedTotal : m_dRequestedStatic;
    }

    Trace("controlli limiti");
    if (m_request[REQ_MAX_POWER] > 0 && rec.dShaftPower > m_request[REQ_MAX_POWER])
        return false;
    if (m_request[REQ_MAX_TIP_SPEED] > 0 && TipSpeed(d, n) > m_request[REQ_MAX_TIP_SPEED])
        return false;
    if (m_request[REQ_MAX_SOUND] > 0 && rec.dSoundLevel > m_request[REQ_MAX_SOUND])
        return false;
    Trace("aggiunto");
    return true;
}

bool CVentilatore::ReportProgress(int64_t done, int64_t total) {
    if (m_progress && !m_progress(done, total))
        m_bCancelled = true;
    return !m_bCancelled;
}

void CVentilatore::SelectLiteral() {
    int64_t total = 0;
    ForEachVisit(false, PoleRange(), [&](const Visit&) {
        ++total;
        return true;
    });
    if (!ReportProgress(0, total))
        return;
    int64_t done = 0;
    auto lastReport = std::chrono::steady_clock::now();
    ForEachVisit(true, PoleRange(), [&](const Visit& v) {
        selectionResult rec;
        CVentolaCentrifuga& fan = *m_arrCandidates[v.series];
        fan.m_bFastScan = false;
        if (EvaluateVisit(fan, v, FactsOf(fan, v.row), rec))
            m_arrSelection.push_back(std::move(rec));
        ++done;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= kProgressInterval) {
            lastReport = now;
            return ReportProgress(done, total);
        }
        return true;
    });
}

void CVentilatore::SelectFast() {
    // The rows to visit, at the first speed only: every speed visits the
    // same rows. A worker evaluates a row at all its speeds one after the
    // other, so it loads the row's curves once for all of them.
    // Plain names, not a structured binding: the lambdas below capture the
    // first pole, which clang before version 16 refuses for a binding.
    const std::pair<int, int> poleRange = PoleRange();
    const int poleFirst = poleRange.first;
    const int poles = poleRange.second - poleFirst + 1;
    std::vector<Visit> rows;
    ForEachVisit(false, {poleFirst, poleFirst}, [&](const Visit& v) {
        rows.push_back(v);
        return true;
    });
    const auto total = static_cast<int64_t>(rows.size()) * poles;
    if (rows.empty() || !ReportProgress(0, total))
        return;

    // Where a row's visit at a speed stands in loop order: the series' first
    // visit, plus the speed's run of the series' rows, plus the row's place
    // in its series.
    struct Place {
        size_t seriesFirst; // loop index of the series' first visit
        size_t seriesRows;  // rows visited in the series
        size_t rowInSeries;
    };
    std::vector<Place> places(rows.size());
    for (size_t first = 0, loopFirst = 0; first < rows.size();) {
        size_t end = first;
        while (end < rows.size() && rows[end].series == rows[first].series)
            ++end;
        for (size_t k = first; k < end; ++k)
            places[k] = Place{loopFirst, end - first, k - first};
        loopFirst += (end - first) * static_cast<size_t>(poles);
        first = end;
    }

    // The cores this process may run on (a machine's share given to it
    // counts, not the machine's own count).
    int threads = m_nThreads > 0 ? m_nThreads : QThread::idealThreadCount();
    // Work is cut into chunks of rows: no more threads than chunks.
    threads = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(1, rows.size() / kMinChunk)));
    // A few contiguous chunks per thread: rows of one series lie together,
    // so a worker copies few series, and the chunks still even out rows that
    // cost more than others.
    const size_t perChunk =
        std::max(kMinChunk, rows.size() / (kChunksPerThread * static_cast<size_t>(threads)));
    const size_t chunks = (rows.size() + perChunk - 1) / perChunk;

    // Each worker evaluates whole chunks of rows on an engine and series of
    // its own (evaluations change the loaded characteristic and the working
    // values); each record is kept with its loop index, so the list comes
    // out in loop order whatever the thread count.
    using Accepted = std::vector<std::pair<size_t, selectionResult>>;
    std::vector<Accepted> accepted(chunks);
    std::atomic<size_t> next{0};
    std::atomic<int64_t> done{0};
    std::atomic<bool> stop{false};
    CVentilatore lastState; // the working values after the last visit
    const auto lastVisit = static_cast<size_t>(total) - 1;
    std::vector<selectionResult> kept = std::move(m_arrSelection);
    m_arrSelection.clear();
    // Copies made before any thread starts: the calling thread changes this
    // engine (cancel) while the workers run.
    std::vector<std::unique_ptr<CVentilatore>> engines;
    for (int t = 0; t < threads; ++t) {
        engines.push_back(std::make_unique<CVentilatore>(*this));
        engines.back()->m_progress = nullptr;
    }
    auto work = [&](CVentilatore& engine) {
        std::vector<std::unique_ptr<CVentolaCentrifuga>> own(m_arrCandidates.size());
        for (;;) {
            const size_t c = next.fetch_add(1);
            if (c >= chunks || stop.load())
                return;
            const size_t first = c * perChunk;
            const size_t last = std::min(first + perChunk, rows.size());
            for (size_t k = first; k < last; ++k) {
                Visit v = rows[k];
                auto& fan = own[v.series];
                if (!fan) {
                    fan = m_arrCandidates[v.series]->EvaluationCopy();
                    fan->m_bFastScan = true;
                    fan->KeepRowCurves(true);
                }
                const Place& at = places[k];
                const RowFacts facts = engine.FactsOf(*fan, v.row);
                for (int p = 0; p < poles; ++p) {
                    v.pole = poleFirst + p;
                    const size_t index =
                        at.seriesFirst + static_cast<size_t>(p) * at.seriesRows + at.rowInSeries;
                    selectionResult rec;
                    if (engine.EvaluateVisit(*fan, v, facts, rec))
                        accepted[c].emplace_back(index, std::move(rec));
                    if (index == lastVisit)
                        lastState.TakeWorkingValues(engine);
                }
            }
            done.fetch_add(static_cast<int64_t>(last - first) * poles);
        }
    };
    auto workOn = [&](int t) { work(*engines[static_cast<size_t>(t)]); };
    if (m_progress) {
        // The calling thread reports progress (it runs the window) while the
        // workers run; a cancel stops them at their next chunk.
        m_workers.Run(
            threads, workOn,
            [&] {
                if (!stop.load() && !ReportProgress(done.load(), total))
                    stop = true;
            },
            kProgressPoll);
    } else {
        m_workers.Run(threads, workOn);
    }
    m_arrSelection = std::move(kept);
    if (m_bCancelled)
        return;
    std::vector<std::pair<size_t, selectionResult*>> inOrder;
    for (Accepted& list : accepted)
        for (auto& [index, rec] : list)
            inOrder.emplace_back(index, &rec);
    std::sort(inOrder.begin(), inOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_arrSelection.reserve(m_arrSelection.size() + inOrder.size());
    for (auto& [index, rec] : inOrder)
        m_arrSelection.push_back(std::move(*rec));
    TakeWorkingValues(lastState);
}

void CVentilatore::TakeWorkingValues(const CVentilatore& other) {
    m_dDiameter = other.m_dDiameter;
    m_dFlow = other.m_dFlow;
    m_dStaticPressure = other.m_dStaticPressure;
    m_dTotalPressure = other.m_dTotalPressure;
    m_dDynamicPressure = other.m_dDynamicPressure;
    m_dShaftPower = other.m_dShaftPower;
    m_dMotorPower = other.m_dMotorPower;
    m_dMotorPoles = other.m_dMotorPoles;
    m_strMotorFrame = other.m_strMotorFrame;
}

void CVentilatore::Select() {
    const size_t before = m_arrSelection.size();
    m_bCancelled = false;
    // The trace follows the loop step by step, so it is written on the
    // literal path only.
    if (m_bLiteralSelection || TraceEnabled())
        SelectLiteral();
    else
        SelectFast();
    if (m_bCancelled)
        m_arrSelection.resize(before);
    else if (m_progress)
        m_progress(1, 1);
    m_nResultCount += static_cast<int32_t>(m_arrSelection.size() - before);
}

bool CVentilatore::GetResultValues(int32_t index, FanResultSlots& v) const {
    if (index < 0 || static_cast<size_t>(index) >= m_arrSelection.size())
        return false;
    const selectionResult& r = m_arrSelection[static_cast<size_t>(index)];
    auto set = [&](int slot, QVariant value) { v[static_cast<size_t>(slot)] = std::move(value); };
    set(FMR_SPEED, r.dSpeed);
    set(FMR_EFFICIENCY, r.dEfficiency);
    set(FMR_FLOW, r.dFlow);
    set(FMR_TOTAL_PRESSURE, r.dTotalPressure);
    set(FMR_SHAFT_POWER, r.dShaftPower);
    set(FMR_DESCRIPTION, r.strDescription);
    set(FMR_ACCESSORY_LOSS, r.dAccessoryLoss);
    set(FMR_DENSITY_RATIO, r.dDensityRatio);
    set(FMR_TOTAL_PRESSURE_COPY, r.dTotalPressure);
    set(FMR_DYNAMIC_PRESSURE, r.dDynamicPressure);
    set(FMR_SHAFT_POWER_COPY, r.dShaftPower);
    set(FMR_SPEED_CLASS, static_cast<int>(r.nSpeedClass));
    set(FMR_SOUND_LEVEL, r.dSoundLevel);
    set(FMR_MOTOR_POWER, r.dMotorPower);
    set(FMR_DIAMETER, r.dDiameter);
    set(FMR_MAX_FLOW_PERCENT, r.dFlowMargin);
    set(FMR_STALL_PRESSURE_PERCENT, r.dStallMargin);
    set(FMR_MOTOR_POLES, r.dMotorPoles);
    set(FMR_FAN_INDEX, static_cast<int>(r.nSeriesIndex));
    set(FMR_RESULT_INDEX, static_cast<int>(index));
    set(FMR_DENSITY, r.dDensity);
    set(FMR_OUTLET_AREA, r.dOutletArea);
    set(FMR_ROW_INDEX, static_cast<int>(r.nRow));
    set(FMR_BLADE_TYPE_ID, static_cast<int>(r.nIdTipoPala));
    set(FMR_GEOMETRY_SELECT, static_cast<int>(r.nIdGeometriaSel));
    set(FMR_ANGLE_ID, static_cast<int>(r.nIdAngolo));
    set(FMR_TIP_CLEARANCE, r.dTipClearance);
    set(FMR_INLET_KIND, static_cast<int>(r.nInletKind));
    set(FMR_ANGLE_SELECT, static_cast<int>(r.nIdAngoloSel));
    set(FMR_ALTITUDE, m_request[REQ_ALTITUDE]);
    set(FMR_TEMPERATURE, m_request[REQ_TEMPERATURE]);
    set(FMR_DUTY_FLOW, r.dRequestedFlow);
    set(FMR_DUTY_PRESSURE, r.dRequestedPressure);
    SetRecordSoundConditions(v, SoundConditions::Of(static_cast<int>(m_request[REQ_SOUND_OPTION]),
                                                    m_request[REQ_SOUND_DISTANCE],
                                                    static_cast<int>(m_request[REQ_REFLECTING_FACES])));
    return true;
}
