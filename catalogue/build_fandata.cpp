// Builds the demo catalogue's encrypted files:
//
//   build_fandata workbook <FanSelvadon.sqlite> <fan_families.json> <DATA.def>
//     computes the 12-point characteristic of every (series, diameter, hub,
//     angle) row of the machines database from the dimensionless fan
//     families, writes them as an .xlsx in 17-row blocks (one sheet per
//     series) and encrypts it with the workbook pass phrase;
//   build_fandata config <plain configuration> <fan.cfg>
//     encrypts a main configuration file with the built-in pass phrase.
//
// The output depends only on the inputs (fixed document dates, sorted rows),
// so a rebuild gives the same bytes.

#include "platform/ConfigDefaults.h"
#include "platform/DecryptConfigFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns the machines database and the fan family parameters into one encrypted workbook of fan
// characteristics, or encrypts a configuration file, as main chooses by its first argument. For a
// workbook, ReadSeries collects each series with its deduplicated rows, ReadFamilies supplies the
// per-series coefficients and the test speeds sorted highest first, and BuildWorkbook picks a
// speed per row with TestSpeed, computes twelve points with Characteristic and writes them as
// fixed-height blocks. The plain workbook exists only inside a temporary folder; its bytes are
// encrypted and written to the output through QSaveFile. A read or write failure ends the run with
// a message and exit code 1.
constexpr double kPi = 3.14159265358979323846;
constexpr int kPoints = 12;
// Rows per curve block: key, conditions, a blank row, headings and twelve points fill rows 0 to
// 15, and row 16 stays blank before the next block.
constexpr int kBlockRows = 17;

// Coefficients of one dimensionless family; each field keeps the default shown here when the JSON
// omits it or holds a non-number.
struct Family {
    double referenceAngle = 30, phiFree = 0.25, psiShutoff = 0.25, etaPeak = 0.8, peakRatio = 0.72;
    double phiPerDegree = 0.015, psiPerDegree = 0.01, psiPerBlade = 0.03, etaPerDegree = 0.002;
    double stallDip = 0, lowFlowRatio = 0.4, maxTipSpeed = 70;
};

struct Row {
    std::string key; // curve key with its double quotes
    double diameter = 0;
    double angle = 0;
    // Eight is the neutral count, because Characteristic scales the shutoff pressure by blades
    // minus 8.
    int blades = 8;
};

struct Series {
    std::string name;
    double density = 1.2;
    std::vector<Row> rows;
};

// Prints the message and returns exit code 1, so callers can return its result directly.
int Fail(const std::string& what) {
    std::fprintf(stderr, "build_fandata: %s\n", what.c_str());
    return 1;
}

bool ReadFile(const QString& path, QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return true;
}

bool WriteFile(const QString& path, const QByteArray& data) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing output unchanged.
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

// Every row of a query as texts; `?` parameters bound to the integers given.
std::vector<std::vector<std::string>> Query(sqlite3* db, const std::string& sql,
                                            const std::vector<sqlite3_int64>& values = {}) {
    std::vector<std::vector<std::string>> out;
    sqlite3_stmt* st = nullptr;
    // A statement that fails to prepare is reported and yields no rows, so callers see it the same
    // as an empty result.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "build_fandata: %s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        return out;
    }
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_int64(st, static_cast<int>(i + 1), values[i]);
    // Stepping stops at the first result that is not a row, so an error partway through returns
    // the rows read so far with no message.
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            // NULL columns become empty strings, which atof and atoi then read as 0.
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

// The rows the series loader builds for each blade type: diameter x hub x
// angle, keyed as "series / diameter / hub / angle".
bool ReadSeries(const char* path, std::vector<Series>& out) {
    sqlite3* db = nullptr;
    // The handle can be set even when opening fails, so it is closed on this path too.
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    for (const auto& pala : Query(db, "select IDTIPOPALA, DESCR, DENSDEF from PALA order by IDTIPOPALA")) {
        Series s;
        s.name = pala[1];
        s.density = std::atof(pala[2].c_str());
        const sqlite3_int64 id = std::atoll(pala[0].c_str());
        // Each diameter of this series, or shared through IDPALA -1, is paired with each geometry
        // whose DIAMMIN to DIAMMAX range contains it and with each angle of the series; ?1 is the
        // one bound id used three times.
        const auto rows = Query(db,
                                "select D.DIAMETRO, G.DESCRGEOMETRIA, A.ANGOLO, GE.NPALE from DIAMETRO D"
                                " join GEOMETRIEPERPALA G on G.IDINFOPALA = ?1"
                                " and G.DIAMMIN <= D.DIAMETRO and G.DIAMMAX >= D.DIAMETRO"
                                " join GEOMETRIA GE on GE.IDGEOMETRIA = G.IDGEOMETRIA"
                                " join ANGOLIPERPALA A on A.IDPALA = ?1"
                                " where D.IDPALA = ?1 or D.IDPALA = -1"
                                " order by D.RIF, D.DIAMETRO, G.IDGEOMETRIA, A.IDANGOLO",
                                {id});
        // Several joined rows can give the same key, for example two geometries with one
        // description; only the first is kept, in query order.
        std::map<std::string, bool> seen;
        for (const auto& r : rows) {
            Row row;
            row.diameter = std::atof(r[0].c_str());
            row.angle = std::atof(r[2].c_str());
            row.blades = std::atoi(r[3].c_str());
            row.key = "\"" + s.name + " / " + r[0] + " / " + r[1] + " / " + r[2] + "\"";
            if (!seen[row.key]) {
                seen[row.key] = true;
                s.rows.push_back(row);
            }
        }
        out.push_back(std::move(s));
    }
    sqlite3_close(db);
    return true;
}

bool ReadFamilies(const QString& path, std::map<std::string, Family>& families, std::vector<double>& speeds) {
    QByteArray data;
    if (!ReadFile(path, data))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(data).object();
    for (const QJsonValue v : root.value("test_speeds").toArray())
        speeds.push_back(v.toDouble());
    // TestSpeed relies on this highest-first order, and BuildWorkbook on the list being non-empty,
    // which the return value ensures.
    std::sort(speeds.begin(), speeds.end(), std::greater<>());
    for (const QJsonValue v : root.value("families").toArray()) {
        const QJsonObject o = v.toObject();
        Family f;
        f.referenceAngle = o.value("reference_angle").toDouble(f.referenceAngle);
        f.phiFree = o.value("phi_free").toDouble(f.phiFree);
        f.psiShutoff = o.value("psi_shutoff").toDouble(f.psiShutoff);
        f.etaPeak = o.value("eta_peak").toDouble(f.etaPeak);
        f.peakRatio = o.value("peak_ratio").toDouble(f.peakRatio);
        f.phiPerDegree = o.value("phi_per_degree").toDouble(f.phiPerDegree);
        f.psiPerDegree = o.value("psi_per_degree").toDouble(f.psiPerDegree);
        f.psiPerBlade = o.value("psi_per_blade").toDouble(f.psiPerBlade);
        f.etaPerDegree = o.value("eta_per_degree").toDouble(f.etaPerDegree);
        f.stallDip = o.value("stall_dip").toDouble(f.stallDip);
        f.lowFlowRatio = o.value("low_flow_ratio").toDouble(f.lowFlowRatio);
        f.maxTipSpeed = o.value("max_tip_speed").toDouble(f.maxTipSpeed);
        // A later family with the same series name replaces an earlier one.
        families[o.value("series").toString().toStdString()] = f;
    }
    // Malformed JSON parses as an empty object and so fails here, with no families and no speeds.
    return !families.empty() && !speeds.empty();
}

// One point of a characteristic: the ten values of a workbook row.
struct Point {
    // Flow q in m3/s, pressures in Pa, power in kW, efficiency in percent and speed n in rpm.
    double q = 0, ps = 0, pd = 0, pt = 0, powerKw = 0, etaPercent = 0, n = 0;
};

// The characteristic of one row at its test speed, point 0 at the highest flow.
std::vector<Point> Characteristic(const Family& f, const Row& row, double density, double n) {
    // Coefficients shift linearly with the blade angle's offset from the family's reference: with
    // the defaults, angle 35 gives da 5 and phiFree 0.25 × 1.075 ≈ 0.269.
    const double da = row.angle - f.referenceAngle;
    const double phiFree = f.phiFree * (1 + f.phiPerDegree * da);
    // Each blade beyond 8 adds psiPerBlade to the shutoff pressure: 10 blades at 0.03 multiply it
    // by 1.06.
    const double psi0 = f.psiShutoff * (1 + f.psiPerDegree * da) * (1 + f.psiPerBlade * (row.blades - 8));
    // Free delivery: all the total pressure is dynamic, plus a few per cent
    // of static pressure left at the last measured point.
    const double psiFree = 1.06 * phiFree * phiFree;
    // Peak efficiency falls with the angle offset in either direction.
    const double eta0 = f.etaPeak - f.etaPerDegree * std::fabs(da);

    // The diameter in mm becomes metres; u is the tip speed in m/s and area the full disc area,
    // used both for the flow and for the axial velocity.
    const double d = row.diameter / 1000;
    const double u = kPi * d * n / 60;
    const double area = kPi / 4 * d * d;
    const double halfRhoU2 = density / 2 * u * u;

    std::vector<Point> points;
    for (int i = 0; i < kPoints; ++i) {
        // x runs from 1 at point 0 down to lowFlowRatio at point 11: with 0.4 it steps by 0.6 / 11
        // ≈ 0.0545.
        const double x = 1 - (1 - f.lowFlowRatio) * i / (kPoints - 1); // phi / phiFree
        const double phi = x * phiFree;
        // psi equals psiFree at x 1 and rises towards psi0 as x falls; at x 1, pd comes out as
        // phiFree² × halfRhoU2, so pt is 1.06 pd and ps is 6 % of pd.
        double psi = psiFree + (psi0 - psiFree) * (1 - std::pow(x, 2.5));
        // The stall dip: left of about 55 % of free delivery the blades stall
        // and the pressure falls back towards the lowest measured flow.
        const double stallStart = 0.55;
        if (f.stallDip > 0 && x < stallStart)
            psi *= 1 - f.stallDip * std::pow((stallStart - x) / (stallStart - f.lowFlowRatio), 1.5);
        const double w = 0.42;
        // A parabola peaking at x = peakRatio and floored at 0.2: with peakRatio 0.72, x 1 gives
        // eta0 × (1 − (0.28 / 0.42)²) ≈ 0.556 eta0.
        const double eta = std::max(0.2, eta0 * (1 - std::pow((x - f.peakRatio) / w, 2)));

        Point p;
        p.n = n;
        p.q = phi * u * area;
        p.pt = psi * halfRhoU2;
        p.pd = density / 2 * std::pow(p.q / area, 2);
        p.ps = p.pt - p.pd;
        p.powerKw = p.q * p.pt / eta / 1000;
        // Recomputed from the power, this equals eta × 100: pt q / (q pt / eta / 1000 × 10).
        p.etaPercent = p.pt * p.q / (p.powerKw * 10);
        points.push_back(p);
    }
    return points;
}

// Returns the highest speed whose tip speed stays within maxTipSpeed, else the lowest: with speeds
// 1450 and 960 and a 1000 mm rotor, 1450 gives about 75.9 m/s, over 70, so 960, about 50.3 m/s, is
// chosen. speeds must be non-empty and sorted highest first.
double TestSpeed(const Family& f, const std::vector<double>& speeds, double diameterMm) {
    for (double n : speeds)
        if (kPi * diameterMm / 1000 * n / 60 <= f.maxTipSpeed)
            return n;
    return speeds.back();
}

int BuildWorkbook(const char* machines, const char* familiesPath, const char* output) {
    std::vector<Series> series;
    if (!ReadSeries(machines, series))
        return Fail(std::string("cannot read ") + machines);
    std::map<std::string, Family> families;
    std::vector<double> speeds;
    if (!ReadFamilies(QString::fromLocal8Bit(familiesPath), families, speeds))
        return Fail(std::string("cannot read the fan families of ") + familiesPath);

    // The plain workbook exists only in a private folder while it is encrypted.
    QTemporaryDir dir;
    if (!dir.isValid())
        return Fail("no temporary folder");
    const QByteArray plainPath = dir.filePath("DATA.xlsx").toLocal8Bit();
    lxw_workbook_options options = {};
    options.constant_memory = LXW_FALSE;
    // options.tmpdir points into tmp, so tmp must outlive the workbook; the library's scratch
    // files then also stay inside the private folder.
    const QByteArray tmp = dir.path().toLocal8Bit();
    options.tmpdir = const_cast<char*>(tmp.constData());
    lxw_workbook* wb = workbook_new_opt(plainPath.constData(), &options);
    if (!wb)
        return Fail("cannot create the workbook");
    lxw_doc_properties props = {};
    props.title = const_cast<char*>("Fan data");
    props.created = 1704067200; // 2024-01-01, fixed so that rebuilds are identical
    workbook_set_properties(wb, &props);

    static const char* const kHeads[] = {"Point", "Q m3/s", "Ps Pa", "Pd Pa", "Pt Pa", "P kW",
                                         "Eff %", "",       "n rpm", "",      ""};
    int curves = 0;
    for (const Series& s : series) {
        const auto family = families.find(s.name);
        // A series with no entry in the families file ends the build.
        if (family == families.end())
            return Fail("no fan family for series " + s.name);
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.c_str());
        lxw_row_t b = 0;
        for (const Row& row : s.rows) {
            const double n = TestSpeed(family->second, speeds, row.diameter);
            const std::vector<Point> points = Characteristic(family->second, row, s.density, n);
            char conditions[64];
            std::snprintf(conditions, sizeof conditions, "20 C  %.2f kg/m3  %.0f rpm  free inlet", s.density,
                          n);
            worksheet_write_string(ws, b, 0, row.key.c_str(), nullptr);
            worksheet_write_string(ws, b + 1, 0, conditions, nullptr);
            // Empty headings are skipped, so columns 7, 9 and 10 stay blank in the heading row.
            for (lxw_col_t c = 0; c < 11; ++c)
                if (*kHeads[c])
                    worksheet_write_string(ws, b + 3, c, kHeads[c], nullptr);
            for (int i = 0; i < kPoints; ++i) {
                const Point& p = points[static_cast<size_t>(i)];
                const lxw_row_t r = b + 4 + static_cast<lxw_row_t>(i);
                // Column c + 1 gets values[c], so n lands in column 8 under "n rpm" and columns 7,
                // 9 and 10 get zeros.
                const double values[10] = {p.q, p.ps, p.pd, p.pt, p.powerKw, p.etaPercent, 0, p.n, 0, 0};
                worksheet_write_number(ws, r, 0, i + 1, nullptr);
                for (lxw_col_t c = 0; c < 10; ++c)
                    worksheet_write_number(ws, r, c + 1, values[c], nullptr);
            }
            b += kBlockRows;
            ++curves;
        }
    }
    if (workbook_close(wb) != LXW_NO_ERROR)
        return Fail("cannot write the workbook");

    QByteArray plain;
    // The workbook was written to a file, so its bytes are read back to encrypt them in memory.
    if (!ReadFile(QString::fromLocal8Bit(plainPath), plain))
        return Fail("cannot read the written workbook");
    if (!WriteFile(QString::fromLocal8Bit(output),
                   CryptWithPassPhrase(plain, ConfigDefaults::kWorkbookPassPhrase)))
        return Fail(std::string("cannot write ") + output);
    std::printf("build_fandata: %d curves in %zu series\n", curves, series.size());
    return 0;
}

int BuildConfig(const char* input, const char* output) {
    QByteArray plain;
    if (!ReadFile(QString::fromLocal8Bit(input), plain))
        return Fail(std::string("cannot read ") + input);
    if (!WriteFile(QString::fromLocal8Bit(output),
                   CryptWithPassPhrase(plain, ConfigDefaults::kBuiltInPassPhrase)))
        return Fail(std::string("cannot write ") + output);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Each mode needs exactly its own argument count; anything else prints the usage and returns
    // 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "workbook" && argc == 5)
        return BuildWorkbook(argv[2], argv[3], argv[4]);
    if (mode == "config" && argc == 4)
        return BuildConfig(argv[2], argv[3]);
    std::fprintf(stderr, "usage: build_fandata workbook <machines.sqlite> <families.json> <DATA.def>\n"
                         "       build_fandata config <plain.cfg> <fan.cfg>\n");
    return 2;
}
