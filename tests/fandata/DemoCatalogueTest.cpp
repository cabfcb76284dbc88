// End to end over the built demo data folder: the databases, coefficient
// tables, fan-data workbook and main configuration load; every series loads
// its rows with stored curves; the curves are physically plausible; and an
// ordinary duty selects real catalogue fans.

#include "DemoData.h"
#include "fandata/CoefficientTables.h"
#include "fandata/CurveKey.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Gas.h"
#include "fandata/Ventilatore.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/mradors.h"
#include "platform/ConfigDefaults.h"
#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"
#include "platform/RecordingMessageSink.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

QString Stage() {
    return QStringLiteral(BRISANTO_STAGE_DIR "/");
}
QString Archivi() {
    return DemoData::Archivi();
}

// A curve key split into its parts.
struct KeyParts {
    QString series, hub;
    double diameter = 0, angle = 0;
};

bool SplitKey(const QString& key, KeyParts& parts) {
    static const QRegularExpression re(QStringLiteral("^\"([A-Z]+) / (\\d+) / (H\\d+-\\d+) / (\\d+)\"$"));
    const auto m = re.match(key);
    if (!m.hasMatch())
        return false;
    parts = {m.captured(1), m.captured(3), m.captured(2).toDouble(), m.captured(4).toDouble()};
    return true;
}

// Loaded once for every test of this file: the start-up steps in their order.
class DemoCatalogue : public DemoSuite<false> {
protected:
    void TearDown() override {
        EXPECT_TRUE(sink->Messages().empty()) << sink->Texts().join("|").toStdString();
        sink->Clear();
    }

    static std::vector<std::pair<int32_t, QString>> BladeTypes() {
        std::vector<std::pair<int32_t, QString>> out;
        CAdoRecordset rs(machines);
        rs.Open(adOpenKeyset, "select IDTIPOPALA, DESCR from PALA order by IDTIPOPALA", adLockOptimistic,
                adCmdText);
        for (; !rs.IsEOF(); rs.MoveNext())
            out.emplace_back(rs.GetFieldValue(0).ToInt32(), rs.GetFieldValue(1).ToString());
        return out;
    }

    // Whether the machines database offers this series with this diameter,
    // hub and angle (the texts are bound, not pasted into the SQL).
    static bool IsCatalogueRow(const KeyParts& k) {
        CAdoRecordset rs(machines);
        rs.OpenWithValues(
            "select 1 from PALA P join DIAMETRO D on D.IDPALA = P.IDTIPOPALA or D.IDPALA = -1"
            " join GEOMETRIEPERPALA G on G.IDINFOPALA = P.IDTIPOPALA and G.DIAMMIN <= D.DIAMETRO"
            " and G.DIAMMAX >= D.DIAMETRO join ANGOLIPERPALA A on A.IDPALA = P.IDTIPOPALA"
            " where P.DESCR = ? and D.DIAMETRO = ? and G.DESCRGEOMETRIA = ? and A.ANGOLO = ?",
            {Variant(k.series), Variant(static_cast<int32_t>(k.diameter)), Variant(k.hub),
             Variant(QString::number(k.angle))});
        return !rs.IsEOF();
    }
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kTestDensity = 1.2; // DENSDEF of every demo series

} // namespace

TEST_F(DemoCatalogue, CoefficientTablesHoldTheCatalogueValues) {
    EXPECT_DOUBLE_EQ(coeffs->m_dFlowTolerance, 6.0);
    EXPECT_DOUBLE_EQ(coeffs->m_dPressureTolerance, 12.0);
    EXPECT_DOUBLE_EQ(coeffs->m_dCoeff22, 2.05);
    EXPECT_DOUBLE_EQ(coeffs->CoeffVent(0, 3), 78); // 63 Hz band term
    EXPECT_DOUBLE_EQ(coeffs->CoeffVent(0, 43), 28.9);
    EXPECT_DOUBLE_EQ(coeffs->CoeffVent(2, 3), 2.0); // inlet correction
    // Every angle of every blade type with its five codes, in stored order.
    ASSERT_FALSE(coeffs->m_arrRelPortate.empty());
    const relPortate& first = coeffs->m_arrRelPortate.front();
    EXPECT_EQ(first.nIdTipoPala, 1);
    EXPECT_EQ(first.nIdAngolo, 2);
    EXPECT_EQ(first.nCode, 2);
    EXPECT_DOUBLE_EQ(first.dFactor, 0.97);
    EXPECT_EQ(coeffs->m_arrRelPortate.size() % 5, 0u);
}

TEST_F(DemoCatalogue, MainConfigurationDecryptsWithTheBuiltInPassPhrase) {
    QByteArray plain;
    ASSERT_TRUE(
        DecryptConfigFile(Stage() + ConfigDefaults::kCfgFileName, ConfigDefaults::kBuiltInPassPhrase, plain));
    ASSERT_TRUE(LooksLikeConfigText(plain));
    ResetConfigMaps();
    ParseConfigText(plain);
    EXPECT_EQ(ConfigAtoi(g_cfgStrings.value("COMPANY")), 1);
    EXPECT_FALSE(g_cfgStrings.value("AGENZIA").isEmpty());
    EXPECT_DOUBLE_EQ(g_cfgNumbers.value("UPDATEPROJECTSTATUS"), 1);
    ResetConfigMaps();
    // Another pass phrase gives bytes that are no configuration text.
    ASSERT_TRUE(DecryptConfigFile(Stage() + ConfigDefaults::kCfgFileName, "wrong", plain));
    EXPECT_FALSE(LooksLikeConfigText(plain));
}

TEST_F(DemoCatalogue, WorkbookIsAnEncryptedZipThatOtherPassPhrasesDoNotOpen) {
    QByteArray plain;
    ASSERT_TRUE(DecryptConfigFile(Archivi() + "DATA.def", ConfigDefaults::kWorkbookPassPhrase, plain));
    EXPECT_TRUE(plain.startsWith("PK\x03\x04"));
    // A wrong pass phrase is reported and leaves the loaded curves alone.
    const qsizetype before = g_mapDatFan.size();
    RecordingMessageSink local;
    LoadFanDataWorkbook(
        Archivi(), [&](const QString& text, const QString& caption) { local.ShowMessage(text, caption); },
        [] { return QStringLiteral("workbook not loaded"); }, "wrong pass phrase");
    ASSERT_EQ(local.Messages().size(), 1u);
    EXPECT_EQ(local.Messages()[0].text, "workbook not loaded");
    EXPECT_EQ(g_mapDatFan.size(), before);
}

TEST_F(DemoCatalogue, EverySeriesLoadsRowsWhoseCurvesAreStored) {
    std::set<QString> keysOfRows;
    const auto types = BladeTypes();
    ASSERT_EQ(types.size(), 5u);
    for (const auto& [id, name] : types) {
        PLXFan fan(coeffs);
        ASSERT_TRUE(fan.LoadSeries(*machines, id, 99999, 99999, 0)) << id;
        EXPECT_EQ(fan.m_strSerie, name);
        ASSERT_GT(fan.GetRowCount(), 0) << name.toStdString();
        EXPECT_GT(fan.m_dTestRpm, 0);
        for (const ParametriSerie& p : fan.m_arrParam) {
            // The main key form: the workbook writes the blank before the angle.
            EXPECT_TRUE(g_mapDatFan.contains(p.strKey)) << p.strKey.toStdString();
            EXPECT_EQ(p.strKey, MakeCurveKey(name, p.dDiametro, p.strGeometria, p.strAngolo));
            keysOfRows.insert(p.strKey);
        }
        EXPECT_GE(fan.m_dDiamMax, fan.m_dDiamMin);
    }
    // And the workbook holds no curve that no row uses.
    EXPECT_EQ(keysOfRows.size(), static_cast<size_t>(g_mapDatFan.size()));
}

TEST_F(DemoCatalogue, CurvesObeyTheDefinitionsOfTheirColumns) {
    ASSERT_GT(g_mapDatFan.size(), 200);
    int stalled = 0;
    for (auto it = g_mapDatFan.cbegin(); it != g_mapDatFan.cend(); ++it) {
        KeyParts k;
        ASSERT_TRUE(SplitKey(it.key(), k)) << it.key().toStdString();
        const auto& t = it->table;
        const double area = kPi / 4 * std::pow(k.diameter / 1000, 2);
        const double n = t[0][CDatFan::TestSpeed];
        EXPECT_LE(kPi * k.diameter / 1000 * n / 60, 80.0) << "tip speed of " << it.key().toStdString();
        double etaPeak = 0, ptPeak = 0;
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            const double q = t[i][CDatFan::Flow], ps = t[i][CDatFan::StaticPressure];
            const double pd = t[i][CDatFan::DynamicPressure], pt = t[i][CDatFan::TotalPressure];
            const double power = t[i][CDatFan::Power], eta = t[i][CDatFan::Efficiency];
            if (i > 0) {
                EXPECT_LT(q, t[i - 1][CDatFan::Flow]) << "point 0 has the highest flow";
            }
            EXPECT_NEAR(pt, ps + pd, 1e-9 * pt);
            EXPECT_NEAR(pd, kTestDensity / 2 * std::pow(q / area, 2), 1e-9 * pd);
            EXPECT_NEAR(eta, pt * q / (power * 10), 1e-9 * eta);
            EXPECT_GE(ps, 0);
            EXPECT_EQ(t[i][CDatFan::TestSpeed], n);
            etaPeak = std::max(etaPeak, eta);
            ptPeak = std::max(ptPeak, pt);
        }
        EXPECT_GE(etaPeak, 70) << it.key().toStdString();
        EXPECT_LE(etaPeak, 86) << it.key().toStdString();
        // The best efficiency lies inside the range, not at its ends.
        EXPECT_LT(t[0][CDatFan::Efficiency], etaPeak);
        EXPECT_LT(t[11][CDatFan::Efficiency], etaPeak);
        // Total pressure rises from free delivery towards lower flow.
        EXPECT_GT(t[5][CDatFan::TotalPressure], t[0][CDatFan::TotalPressure]);
        if (t[11][CDatFan::TotalPressure] < ptPeak)
            ++stalled;
    }
    // Some families stall at the low-flow end, others do not.
    EXPECT_GT(stalled, 0);
    EXPECT_LT(stalled, g_mapDatFan.size());
}

TEST_F(DemoCatalogue, OneCurveWorkedByHand) {
    // AXP at 30 degrees, hub H5-9 (nine blades), 800 mm: the highest test
    // speed with a tip speed within 70 m/s is 1450 rpm, u = pi 0.8 1450 / 60
    // = 60.737 m/s, disc area 0.50265 m2. Free delivery phi = 0.26:
    // Q = 0.26 x 60.737 x 0.50265 = 7.9377 m3/s; Pd = 0.6 x (Q/A)^2 =
    // 0.6 x 15.7916^2 = 149.62 Pa; Pt 6 % above it = 158.60 Pa.
    const auto c = g_mapDatFan.constFind("\"AXP / 800 / H5-9 / 30\"");
    ASSERT_NE(c, g_mapDatFan.constEnd());
    EXPECT_EQ(c->TestRpm(), 1450);
    EXPECT_NEAR(c->table[0][CDatFan::Flow], 7.9377, 5e-4);
    EXPECT_NEAR(c->table[0][CDatFan::DynamicPressure], 149.62, 0.02);
    EXPECT_NEAR(c->table[0][CDatFan::TotalPressure], 158.60, 0.02);
    EXPECT_EQ(c->conditions, "20 C  1.20 kg/m3  1450 rpm  free inlet");
}

TEST_F(DemoCatalogue, DiametersOfAFamilyFollowTheFanLaws) {
    // Same series, hub and angle: Q/(n D^3), Pt/(n^2 D^2) and P/(n^3 D^5)
    // agree point by point between every diameter.
    std::map<QString, std::pair<double, const CDatFan*>> reference;
    int compared = 0;
    for (auto it = g_mapDatFan.cbegin(); it != g_mapDatFan.cend(); ++it) {
        KeyParts k;
        ASSERT_TRUE(SplitKey(it.key(), k));
        const QString family = k.series + "/" + k.hub + "/" + QString::number(k.angle);
        const auto [ref, inserted] = reference.try_emplace(family, k.diameter, &it.value());
        if (inserted)
            continue;
        const double dr = k.diameter / ref->second.first;
        const double nr = it->TestRpm() / ref->second.second->TestRpm();
        for (int i = 0; i < CDatFan::kPoints; ++i) {
            const double* a = ref->second.second->table[i];
            const double* b = it->table[i];
            EXPECT_NEAR(b[CDatFan::Flow], a[CDatFan::Flow] * nr * std::pow(dr, 3), 1e-9 * b[CDatFan::Flow]);
            EXPECT_NEAR(b[CDatFan::TotalPressure], a[CDatFan::TotalPressure] * nr * nr * dr * dr,
                        1e-9 * b[CDatFan::TotalPressure]);
            EXPECT_NEAR(b[CDatFan::Power], a[CDatFan::Power] * std::pow(nr, 3) * std::pow(dr, 5),
                        1e-9 * b[CDatFan::Power]);
            EXPECT_NEAR(b[CDatFan::Efficiency], a[CDatFan::Efficiency], 1e-9);
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST_F(DemoCatalogue, LargerBladeAnglesGiveMoreFlowAndPressure) {
    // AXH at 630 mm on hub H5-9 for 25 to 40 degrees.
    double lastQ = 0, lastPt = 0;
    for (const char* angle : {"25", "30", "35", "40"}) {
        const auto c = g_mapDatFan.constFind(MakeCurveKey("AXH", 630, "H5-9", angle));
        ASSERT_NE(c, g_mapDatFan.constEnd()) << angle;
        double pt = 0;
        for (const auto& p : c->table)
            pt = std::max(pt, p[CDatFan::TotalPressure]);
        EXPECT_GT(c->table[0][CDatFan::Flow], lastQ) << angle;
        EXPECT_GT(pt, lastPt) << angle;
        lastQ = c->table[0][CDatFan::Flow];
        lastPt = pt;
    }
}

TEST_F(DemoCatalogue, NeighbourKeyCacheChangesNoResult) {
    SelectionRequest req;
    req[REQ_FLOW] = 12000;
    req[REQ_PRESSURE] = 300;
    req[REQ_PRESSURE_IS_TOTAL] = 1;
    req[REQ_DENSITY] = kTestDensity;
    req[REQ_DENSITY_RATIO] = 1;
    req[REQ_FLOW_TOLERANCE] = coeffs->m_dFlowTolerance;
    req[REQ_PRESSURE_TOLERANCE] = coeffs->m_dPressureTolerance;
    req[REQ_FLOW_FACTOR] = 1;
    req[REQ_EFFICIENCY_DIVISOR] = 1;
    req[REQ_SOUND_DISTANCE] = 1;

    auto run = [&](bool cache) {
        std::vector<std::unique_ptr<PLXFan>> series;
        CVentilatore engine;
        for (const auto& [id, name] : BladeTypes()) {
            series.push_back(std::make_unique<PLXFan>(coeffs));
            series.back()->m_bNeighbourKeyCache = cache;
            EXPECT_TRUE(series.back()->LoadSeries(*machines, id, 99999, 99999, 0));
            engine.m_arrCandidates.push_back(series.back().get());
        }
        engine.SetRequest(req, "AL");
        engine.Select();
        std::vector<std::tuple<QString, double, double, double, double, double>> out;
        for (const selectionResult& r : engine.m_arrSelection)
            out.emplace_back(r.strDescription, r.dSpeed, r.dFlow, r.dTotalPressure, r.dShaftPower,
                             r.dEfficiency);
        return out;
    };
    const auto cached = run(true);
    ASSERT_FALSE(cached.empty());
    EXPECT_EQ(cached, run(false));
}

// A free-speed request with the duty pressure given as static pressure.
SelectionRequest FreeSpeedStatic(const EngineCoefficients& c, double q, double ps, double rho) {
    SelectionRequest req;
    req[REQ_FLOW] = q;
    req[REQ_PRESSURE] = ps;
    req[REQ_PRESSURE_IS_TOTAL] = 0;
    req[REQ_DRIVE] = 1;
    req[REQ_MAINS_60HZ] = 1;
    req[REQ_DENSITY] = rho;
    req[REQ_DENSITY_RATIO] = rho / kTestDensity;
    req[REQ_FLOW_TOLERANCE] = c.m_dFlowTolerance;
    req[REQ_PRESSURE_TOLERANCE] = c.m_dPressureTolerance;
    req[REQ_FLOW_FACTOR] = 1;
    req[REQ_EFFICIENCY_DIVISOR] = 1;
    req[REQ_SOUND_DISTANCE] = 1;
    return req;
}

TEST_F(DemoCatalogue, FreeSpeedStaticFindsAFanLeftOfItsTestSpeedCurve) {
    // 5,000 m3/h at 150 Pa static in air of 15 degrees C at sea level: the
    // 710 mm fan meets it at about 1060.5 rpm, where 5,000 m3/h lies just
    // right of its last curve point (at its test speed of 1450 rpm the curve
    // starts at about 6,786 m3/h).
    const double rho = CGas().Density(15, 0, 1.01325);
    PLXFan fan(coeffs);
    ASSERT_TRUE(fan.LoadSeries(*machines, 1, 99999, 99999, 0));
    CVentilatore engine;
    engine.m_arrCandidates.push_back(&fan);
    engine.SetRequest(FreeSpeedStatic(*coeffs, 5000, 150, rho), "AL");
    engine.Select();
    const selectionResult* found = nullptr;
    for (const selectionResult& r : engine.m_arrSelection)
        if (r.strDescription == " 710 / H2-6 / 20 / tAXN / AL")
            found = &r;
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->dSpeed, 1060.5, 1060.5 * 1e-3);
    EXPECT_NEAR(found->dFlow, 5000, 5000 * 1e-3);
    EXPECT_NEAR(found->dTotalPressure - found->dDynamicPressure - found->dAccessoryLoss, 150, 150 * 1e-3);
}

TEST_F(DemoCatalogue, FreeSpeedStaticKeepsEveryFanThatMeetsTheDuty) {
    // A row meets a static duty (Q, ps) when its static pressure at Q changes
    // sign against ps between the two speeds that put Q on its curve's end
    // points (each moved 1 % inwards): the speed lies between them. Every
    // such row must be selected, whatever side of the test-speed curve Q
    // lies on.
    int checked = 0;
    for (const auto& [id, name] : BladeTypes()) {
        PLXFan fan(coeffs);
        ASSERT_TRUE(fan.LoadSeries(*machines, id, 99999, 99999, 0));
        for (const auto& [q, ps] :
             {std::pair{800.0, 40.0}, std::pair{5000.0, 150.0}, std::pair{20000.0, 60.0},
              std::pair{20000.0, 600.0}, std::pair{60000.0, 300.0}}) {
            CVentilatore engine;
            engine.m_arrCandidates.push_back(&fan);
            engine.SetRequest(FreeSpeedStatic(*coeffs, q, ps, kTestDensity), "AL");
            engine.Select();
            std::set<int32_t> rows;
            for (const selectionResult& r : engine.m_arrSelection)
                rows.insert(r.nRow);
            for (int32_t row = 0; row < fan.GetRowCount(); ++row) {
                const ParametriSerie& p = fan.Row(row);
                if (p.nDirectDriveOnly != 0 || !fan.SetKey(fan.GetRowKey(row), row, 0, 0))
                    continue;
                const double nt = fan.m_dTestRpm, d = p.dDiametro;
                auto staticAt = [&, q = q](double n) {
                    return fan.GetPressure(row, CDatFan::TotalPressure, 0, q, 1, d, n, 0) -
                           fan.GetDynamicPressure(row, 0, q, 1, d, n, 0);
                };
                const double nLow = nt * q / fan.m_dQMax * 1.01;  // Q near free delivery
                const double nHigh = nt * q / fan.m_dQMin / 1.01; // Q near the stall end
                if (!(staticAt(nLow) < ps && staticAt(nHigh) > ps) || nHigh < p.dRpmMin || nLow > p.dRpmMax)
                    continue;
                ++checked;
                EXPECT_TRUE(rows.count(row))
                    << name.toStdString() << " " << q << " m3/h " << ps << " Pa " << p.strKey.toStdString();
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Every field of a record that a user sees or a later step reads.
std::vector<double> RecordValues(const selectionResult& r) {
    return {r.dSpeed,
            r.dDiameter,
            r.dFlow,
            r.dTotalPressure,
            r.dShaftPower,
            r.dEfficiency,
            r.dDynamicPressure,
            r.dAccessoryLoss,
            r.dSoundLevel,
            r.dMotorPower,
            r.dDensity,
            r.dFlowMargin,
            r.dStallMargin,
            r.dMotorPoles,
            r.dOutletArea,
            r.dTipClearance,
            r.dDensityRatio,
            r.dRequestedPressure,
            r.dRequestedFlow,
            double(r.nSpeedClass),
            double(r.nSeriesIndex),
            double(r.nIdTipoPala)};
}

TEST_F(DemoCatalogue, FastSelectionGivesTheLiteralRecordsInEveryMode) {
    struct Mode {
        const char* what;
        double drive, mains60, totalPressure, diameter, speed, flow, pressure;
    } modes[] = {
        {"motor speeds 50 Hz, static", 0, 0, 0, 0, 0, 20000, 400},
        {"motor speeds 60 Hz, total", 0, 1, 1, 0, 0, 8000, 250},
        {"free speed, total pressure", 1, 0, 1, 0, 0, 12000, 300},
        {"free speed, static pressure", 1, 0, 0, 0, 0, 5000, 150},
        {"frequency drive, static pressure", 2, 1, 0, 0, 0, 20000, 60},
        {"fixed diameter 710 mm, free speed", 1, 0, 0, 710, 0, 9000, 200},
        // Diameter and speed of the first fan of the first mode.
        {"fixed diameter and speed", 0, 0, 0, -1, -1, 20000, 400},
    };
    double firstDiameter = 0, firstSpeed = 0;
    for (Mode m : modes) {
        if (m.diameter < 0) {
            m.diameter = firstDiameter;
            m.speed = firstSpeed;
        }
        SelectionRequest req = FreeSpeedStatic(*coeffs, m.flow, m.pressure, 1.225);
        req[REQ_DRIVE] = m.drive;
        req[REQ_MAINS_60HZ] = m.mains60;
        req[REQ_PRESSURE_IS_TOTAL] = m.totalPressure;
        req[REQ_DIAMETER] = m.diameter;
        req[REQ_SPEED] = m.speed;
        req[REQ_SOUND_OPTION] = 11;
        auto run = [&](bool literal, int threads) {
            std::vector<std::unique_ptr<PLXFan>> series;
            CVentilatore engine;
            engine.m_bLiteralSelection = literal;
            engine.m_nThreads = threads;
            for (const auto& [id, name] : BladeTypes()) {
                series.push_back(std::make_unique<PLXFan>(coeffs));
                EXPECT_TRUE(series.back()->LoadSeries(*machines, id, 99999, 99999, m.diameter));
                engine.m_arrCandidates.push_back(series.back().get());
            }
            engine.SetRequest(req, "AL");
            engine.Select();
            return engine.m_arrSelection;
        };
        const auto literal = run(true, 1);
        ASSERT_FALSE(literal.empty()) << m.what;
        if (firstSpeed == 0) {
            firstDiameter = literal.front().dDiameter;
            firstSpeed = literal.front().dSpeed;
        }
        for (int threads : {1, 3, 8}) {
            const auto fast = run(false, threads);
            ASSERT_EQ(fast.size(), literal.size()) << m.what << ", " << threads << " threads";
            for (size_t i = 0; i < fast.size(); ++i) {
                SCOPED_TRACE(testing::Message() << m.what << ", " << threads << " threads, record " << i);
                EXPECT_EQ(fast[i].nRow, literal[i].nRow);
                EXPECT_EQ(fast[i].strDescription, literal[i].strDescription);
                const auto a = RecordValues(fast[i]), b = RecordValues(literal[i]);
                for (size_t k = 0; k < a.size(); ++k)
                    EXPECT_NEAR(a[k], b[k], 1e-9 * std::fabs(b[k])) << "field " << k;
            }
        }
    }
}

TEST_F(DemoCatalogue, OrdinaryDutySelectsRealFansOnTheirCurves) {
    // 20,000 m3/h at 400 Pa static, 20 degrees C, sea level, dry air.
    const double rho = CGas().Density(20, 0, 1.01325);
    ASSERT_NEAR(rho, 1.204, 0.002);
    SelectionRequest req;
    req[REQ_FLOW] = 20000;
    req[REQ_PRESSURE] = 400;
    req[REQ_PRESSURE_IS_TOTAL] = 0;
    req[REQ_DENSITY] = rho;
    req[REQ_DENSITY_RATIO] = rho / kTestDensity;
    req[REQ_TEMPERATURE] = 20;
    req[REQ_ALTITUDE] = 0;
    req[REQ_FLOW_TOLERANCE] = coeffs->m_dFlowTolerance;
    req[REQ_PRESSURE_TOLERANCE] = coeffs->m_dPressureTolerance;
    req[REQ_FLOW_FACTOR] = 1;
    req[REQ_EFFICIENCY_DIVISOR] = 1;
    req[REQ_SOUND_DISTANCE] = 1;
    req[REQ_POLE_CHOICE] = 0; // every motor speed

    std::vector<std::unique_ptr<PLXFan>> series;
    CVentilatore engine;
    for (const auto& [id, name] : BladeTypes()) {
        series.push_back(std::make_unique<PLXFan>(coeffs));
        ASSERT_TRUE(series.back()->LoadSeries(*machines, id, 99999, 99999, 0));
        engine.m_arrCandidates.push_back(series.back().get());
    }
    engine.SetRequest(req, "AL");
    engine.Select();
    ASSERT_GE(engine.m_arrSelection.size(), 3u);

    std::set<QString> seriesFound;
    static const QRegularExpression desc(QStringLiteral("^ (\\d+) / (H\\d+-\\d+) / (\\d+) / ([A-Z]+) / AL$"));
    for (const selectionResult& r : engine.m_arrSelection) {
        const std::string what = r.strDescription.toStdString();
        // Operating point within the tolerances of the duty.
        EXPECT_NEAR(r.dFlow, 20000, 20000 * coeffs->m_dFlowTolerance / 100) << what;
        const double ps = r.dTotalPressure - r.dDynamicPressure - r.dAccessoryLoss;
        EXPECT_NEAR(ps, 400, 400 * coeffs->m_dPressureTolerance / 100) << what;
        // Shaft power is the air power over the efficiency.
        ASSERT_GT(r.dEfficiency, 0.3) << what;
        ASSERT_LE(r.dEfficiency, 0.86) << what;
        EXPECT_NEAR(r.dShaftPower, r.dFlow / 3600 * r.dTotalPressure / r.dEfficiency, 0.03 * r.dShaftPower)
            << what;
        EXPECT_GT(r.dMotorPower * 1000, r.dShaftPower) << what;
        // The description (" <diameter> / <hub> / <angle> / <series> / <material>")
        // names a real catalogue row, and the row it points at.
        const auto m = desc.match(r.strDescription);
        ASSERT_TRUE(m.hasMatch()) << "[" << what << "]";
        KeyParts k{m.captured(4), m.captured(2), m.captured(1).toDouble(), m.captured(3).toDouble()};
        EXPECT_TRUE(IsCatalogueRow(k)) << what;
        const ParametriSerie& row = series[static_cast<size_t>(r.nSeriesIndex)]->Row(r.nRow);
        EXPECT_EQ(row.dDiametro, k.diameter) << what;
        EXPECT_EQ(row.strGeometria, k.hub) << what;
        seriesFound.insert(k.series);
    }
    EXPECT_GE(seriesFound.size(), 2u);
}
