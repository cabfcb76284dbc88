// Catalogue reads the user waits for: opening a language table at start-up,
// text lookups for every caption, unit loads before each selection and
// record searches.
#include "fandata/Language.h"
#include "fandata/UnitTable.h"
#include "fandata/mradors.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// Each text gets the id i * 10, so the ids run 0, 10, …, 49990, and kTexts * 10 = 50000 is the
// bound the lookups wrap at.
constexpr int kTexts = 5000;

// One database for all benchmarks: a language table of kTexts texts and a
// unit table of 12 quantity types with 8 units each.
const QString& DatabasePath() {
    // The directory and the path are function-local statics, so the file is built once, on the
    // first call, and shared by every benchmark; the directory is declared first, so it is built
    // before the path and outlives it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = QDir(dir.path()).filePath("bench.sqlite");
        sqlite3* db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        // The whole script runs as a single BEGIN … COMMIT transaction, so the 5000 texts and 96
        // units are committed once.
        std::string sql =
            "BEGIN; CREATE TABLE Italiano (IDDESCR INTEGER PRIMARY KEY, AREA TEXT, TESTO TEXT);"
            "CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, UNIT TEXT, EquivalentValue REAL,"
            " OFFSET REAL, DECIMAL INTEGER, TYPE INTEGER, UK INTEGER, PREDEFINITA INTEGER);";
        for (int i = 0; i < kTexts; ++i)
            sql += "INSERT INTO Italiano VALUES (" + std::to_string(i * 10) +
                   ", 'form', 'Testo della didascalia numero " + std::to_string(i) + "');";
        int id = 1;
        // 12 types × 8 units give ids 1 to 96; only the eighth unit of each type (k == 7,
        // equivalent value 8) is marked PREDEFINITA = 1.
        for (int type : {1, 2, 7, 9, 10, 13, 17, 19, 20, 21, 22, 24})
            for (int k = 0; k < 8; ++k, ++id)
                sql += "INSERT INTO [UNITA DI MISURA - DETAIL] VALUES (" + std::to_string(id) + ", 'u', " +
                       std::to_string(k + 1) + ", 0, 2, " + std::to_string(type) + ", 0, " +
                       (k == 7 ? "1" : "0") + ");";
        sql += "COMMIT;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void BM_LanguageOpen(benchmark::State& state) {
    CAdoConnection conn;
    // The connection is opened outside the loop, so only the table open is timed.
    conn.Open(DatabasePath());
    for (auto _ : state) {
        CLanguage lang;
        benchmark::DoNotOptimize(lang.Open("Italiano", &conn));
    }
}
BENCHMARK(BM_LanguageOpen)->Unit(benchmark::kMillisecond);

void BM_LanguageGetText(benchmark::State& state) {
    CAdoConnection conn;
    conn.Open(DatabasePath());
    CLanguage lang;
    lang.Open("Italiano", &conn);
    int id = 0;
    QString text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lang.GetText(id, text));
        // Steps through the ids: 0, 70, …, 49980, then (49980 + 70) % 50000 = 50; every value is a
        // multiple of 10 below 50000, so every lookup hits an existing text.
        id = (id + 70) % (kTexts * 10);
    }
}
BENCHMARK(BM_LanguageGetText);

// The twelve unit loads of one selection (each takes the type's default).
void BM_SetUnitsOfASelection(benchmark::State& state) {
    CAdoConnection conn;
    conn.Open(DatabasePath());
    UnitTable units;
    // The same twelve types the table was built with, in another order, all loaded on one
    // UnitTable each iteration.
    for (auto _ : state)
        for (int type : {2, 9, 1, 13, 20, 19, 10, 17, 21, 22, 7, 24})
            units.SetUnit(&conn, type, 0);
}
BENCHMARK(BM_SetUnitsOfASelection)->Unit(benchmark::kMicrosecond);

void BM_LocateFind(benchmark::State& state) {
    CAdoConnection conn;
    conn.Open(DatabasePath());
    CAdoRecordset rs(&conn);
    // The recordset is opened once on the whole table; each iteration only runs Locate with a new
    // filter, stepping the ids as in BM_LanguageGetText.
    rs.Open(adOpenDynamic, "Italiano", adLockReadOnly, adCmdTableDirect);
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rs.Locate(QStringLiteral("IDDESCR = %1").arg(id)));
        id = (id + 70) % (kTexts * 10);
    }
}
BENCHMARK(BM_LocateFind)->Unit(benchmark::kMicrosecond);

} // namespace
