#pragma once

#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"

#include <QString>
#include <gtest/gtest.h>

// The built demo catalogue as the start-up loads it: the machines database,
// the coefficient tables, the fan curves of the workbook and, on request, one
// language table. Test suites open it once; messages are recorded.
struct DemoData {
    RecordingMessageSink sink;
    CAdoConnection machines{&sink};
    EngineCoefficients coeffs;
    CAdoConnection languageDb{&sink};
    CLanguage language; // declared after its connection, so it goes first

    static QString Archivi() { return QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/"); }

    bool Load(const QString& languageTable = {}) {
        if (!machines.Open(Archivi() + DatabaseFiles::kMachines))
            return false;
        if (!languageTable.isEmpty() && (!languageDb.Open(Archivi() + DatabaseFiles::kLanguage) ||
                                         !language.Open(languageTable, &languageDb)))
            return false;
        LoadCoefficientTables(machines, coeffs);
        g_mapDatFan.clear();
        LoadFanDataWorkbook(
            Archivi(),
            [this](const QString& text, const QString& caption) { sink.ShowMessage(text, caption); },
            [] { return QStringLiteral("workbook not loaded"); });
        return !g_mapDatFan.isEmpty();
    }

    ~DemoData() { g_mapDatFan.clear(); }
};

// A test suite on the demo catalogue, opened once for all its tests; with a
// language, the "English" table is opened too.
template <bool WithLanguage> class DemoSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new DemoData;
        ASSERT_TRUE(demo->Load(WithLanguage ? QStringLiteral("English") : QString()));
        sink = &demo->sink;
        machines = &demo->machines;
        coeffs = &demo->coeffs;
        languageDb = &demo->languageDb;
        language = &demo->language;
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }

    static inline DemoData* demo = nullptr;
    static inline RecordingMessageSink* sink = nullptr;
    static inline CAdoConnection* machines = nullptr;
    static inline EngineCoefficients* coeffs = nullptr;
    static inline CAdoConnection* languageDb = nullptr;
    static inline CLanguage* language = nullptr;
};
