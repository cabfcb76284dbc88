#include "GoldenProject.h"

#include "document/ProjectFields.h"
#include "document/ProjectFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// A refused file leaves the target fields as they were and gives a reason.
QString ReadFails(const QByteArray& bytes) {
    ProjectFields f;
    f.m_dFlow = 1234.5;
    f.m_arrResultNames = {"kept"};
    QString reason;
    EXPECT_FALSE(ProjectFile::FromBytes(bytes, f, reason));
    EXPECT_EQ(f.m_dFlow, 1234.5);
    EXPECT_EQ(f.m_arrResultNames, std::vector<QString>{"kept"});
    EXPECT_FALSE(reason.isEmpty());
    return reason;
}

TEST(ProjectFileHostile, EveryTruncationIsRefused) {
    const QByteArray whole = GoldenProject().Bytes();
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(ReadFails(whole.left(n)).contains("incomplete"));
    }
}

TEST(ProjectFileHostile, KeptFansAndNamesOfDifferentCountsOpenAndRoundTrip) {
    for (auto [results, names] : {std::pair{2, 3}, std::pair{3, 1}, std::pair{0, 2}}) {
        GoldenProject g;
        g.results = results;
        g.names = names;
        SCOPED_TRACE(testing::Message() << results << " fans, " << names << " names");
        const QByteArray bytes = g.Bytes();
        ProjectFields f;
        QString reason;
        ASSERT_TRUE(ProjectFile::FromBytes(bytes, f, reason)) << reason.toStdString();
        ASSERT_EQ(f.m_arrResults.size(), static_cast<size_t>(results));
        ASSERT_EQ(f.m_arrResultNames.size(), static_cast<size_t>(names));
        // The items after the lists are read from the right place.
        EXPECT_EQ(f.m_nUnitRpm, 122);
        EXPECT_EQ(f.m_nUnitAltitude, 84);
        // Every fan has a name to show: its own, or an empty one.
        for (int k = 0; k < std::max(results, names); ++k)
            EXPECT_EQ(f.ResultName(static_cast<size_t>(k)),
                      k < names ? QStringLiteral("Fan %1").arg(k) : QString());
        // Saved back byte for byte, surplus names included.
        EXPECT_EQ(ProjectFile::ToBytes(f), bytes);
    }
}

TEST(ProjectFileHostile, AppendedFanTakesTheNameAtItsIndex) {
    struct Case {
        int results;
        std::vector<QString> names, expected;
    } cases[] = {
        {1, {"a", "b", "c"}, {"a", "new", "b", "c"}}, // surplus names move up behind it
        {3, {"a"}, {"a", "", "", "new"}},             // missing names read empty
        {0, {}, {"new"}},
    };
    for (const Case& c : cases) {
        ProjectFields f;
        f.m_arrResults.resize(static_cast<size_t>(c.results));
        f.m_arrResultNames = c.names;
        f.AppendResult(FANMULTIRESULT(), "new");
        EXPECT_EQ(f.m_arrResults.size(), static_cast<size_t>(c.results + 1));
        EXPECT_EQ(f.m_arrResultNames, c.expected);
        EXPECT_EQ(f.ResultName(static_cast<size_t>(c.results)), "new");
    }
}

// The file up to and including the kept-fan count, then `rest`.
QByteArray WithFanCount(const QByteArray& countAndRest) {
    const QByteArray whole = GoldenProject().Bytes();
    const QByteArray tail = MfcBytes().Word(2).Bytes();
    // The fan count follows the walls value 2.0.
    const QByteArray walls = MfcBytes().Double(1.5).Double(2.0).Bytes();
    const qsizetype at = whole.indexOf(walls) + walls.size();
    EXPECT_EQ(whole.mid(at, 2), tail);
    return whole.left(at) + countAndRest;
}

TEST(ProjectFileHostile, CountsBeyondTheFileAreRefusedBeforeAllocating) {
    const QByteArray cases[] = {
        MfcBytes().Word(0xFFFE).Bytes(),
        MfcBytes().Word(0xFFFF).Dword(0xFFFFFFFE).Bytes(),
        MfcBytes().Word(0xFFFF).Dword(0xFFFFFFFF).Qword(~0ull).Bytes(),
        MfcBytes().Word(0xFFFF).Dword(0xFFFFFFFF).Qword(1ull << 40).Bytes(),
        // Enough bytes for one record but a count of two.
        MfcBytes().Word(2).Raw(QByteArray(3144 + 10, '\0')).Bytes(),
    };
    for (const QByteArray& c : cases)
        EXPECT_TRUE(ReadFails(WithFanCount(c)).contains("incomplete"));

    // The same for the blade-series ids at the start of a file.
    GoldenProject g;
    g.ids.clear();
    QByteArray b = g.Bytes();
    const qsizetype at = b.indexOf(MfcBytes().Word(0).Date(0, g.dateDays).Bytes());
    ASSERT_GT(at, 0);
    ReadFails(b.left(at) + MfcBytes().Word(0xFFFF).Dword(0xFFFFFFFF).Qword(0x4000000000000000ull).Bytes() +
              b.mid(at + 2));
}

TEST(ProjectFileHostile, StringLengthsBeyondTheFileAreRefused) {
    // Without kept fans the file is shorter than even 254 UTF-16 units.
    GoldenProject g;
    g.results = g.names = 0;
    ASSERT_LT(g.Bytes().size(), 2 * 254);
    const QByteArray lengths[] = {
        MfcBytes().Byte(0xFF).Word(0xFFFE).Byte(0xFE).Bytes(),
        MfcBytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFD).Bytes(),
        MfcBytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0x7FFFFFFF).Bytes(),
        MfcBytes().Byte(0xFF).Word(0xFFFE).Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFFF).Qword(~0ull).Bytes(),
        MfcBytes().Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFFF).Qword(1ull << 62).Bytes(), // 8-bit form
    };
    for (const QByteArray& length : lengths) {
        g.picture = [&](MfcBytes& b) { b.Raw(length).Raw("ab"); };
        ReadFails(g.Bytes());
    }
}

TEST(ProjectFileHostile, TrailingBytesAreIgnoredAsBefore) {
    // Nothing follows the last unit id in a project file, but a file with
    // more (a later version's items) still opens.
    const ProjectFields expected = [] {
        ProjectFields f;
        QString reason;
        ProjectFile::FromBytes(GoldenProject().Bytes(), f, reason);
        return f;
    }();
    ProjectFields f;
    QString reason;
    ASSERT_TRUE(ProjectFile::FromBytes(GoldenProject().Bytes() + QByteArray(9, 'x'), f, reason));
    EXPECT_EQ(ProjectFile::ToBytes(f), ProjectFile::ToBytes(expected));
}

class ProjectFileOnDisk : public testing::Test {
protected:
    QTemporaryDir m_dir;
    QString Path(const QString& name) const { return m_dir.filePath(name); }
};

TEST_F(ProjectFileOnDisk, WrittenFileReadsBack) {
    ProjectFields f;
    f.m_dFlow = 9000;
    f.m_arrResults.resize(3);
    f.m_arrResultNames = {"a", "b", "c"};
    QString message;
    ASSERT_TRUE(ProjectFile::Write(Path("p.txp"), f, message)) << message.toStdString();
    ProjectFields g;
    ASSERT_TRUE(ProjectFile::Read(Path("p.txp"), g, message)) << message.toStdString();
    EXPECT_EQ(g.m_dFlow, 9000);
    EXPECT_EQ(g.m_arrResultNames.size(), 3u);
}

TEST_F(ProjectFileOnDisk, FailuresNameTheFile) {
    ProjectFields f;
    QString message;
    EXPECT_FALSE(ProjectFile::Read(Path("missing.txp"), f, message));
    EXPECT_TRUE(message.contains("missing.txp"));

    QFile damaged(Path("short.txp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(GoldenProject().Bytes().left(100));
    damaged.close();
    EXPECT_FALSE(ProjectFile::Read(Path("short.txp"), f, message));
    EXPECT_TRUE(message.contains("short.txp"));
    EXPECT_TRUE(message.contains("incomplete"));

    EXPECT_FALSE(ProjectFile::Read(m_dir.path(), f, message)); // a folder
    EXPECT_FALSE(ProjectFile::Read("/dev/zero", f, message));  // endless
    EXPECT_TRUE(message.contains("not a project file"));

    EXPECT_FALSE(ProjectFile::Write(Path("no/such/folder/p.txp"), f, message));
    EXPECT_TRUE(message.contains("p.txp"));
}

TEST_F(ProjectFileOnDisk, FailedWriteKeepsTheOldFile) {
    ProjectFields f;
    QString message;
    ASSERT_TRUE(ProjectFile::Write(Path("p.txp"), f, message));
    const QByteArray before = ProjectFile::ToBytes(f);
    // The new project is far larger than the file size this process may
    // write, so its write fails part way (for root too, unlike permissions).
    f.m_strTexts[ProjectFields::m_strNote] = QString(200000, QLatin1Char('x'));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = static_cast<rlim_t>(before.size()) + 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = ProjectFile::Write(Path("p.txp"), f, message);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(wrote);
    EXPECT_FALSE(message.isEmpty());
    QFile file(Path("p.txp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace

namespace {

// A value no project can hold, written into a project with kept fans, and
// the value of a new project that replaces it.
struct ImpossibleValue {
    const char* what;
    double& (*at)(ProjectFields&);
    double bad;
    double newProject;
    const char* field; // the English name the user is told
};

ProjectFields SoundProject() {
    ProjectFields f;
    QString reason;
    EXPECT_TRUE(ProjectFile::FromBytes(GoldenProject().Bytes(), f, reason)) << reason.toStdString();
    return f;
}

// Eight flipped bytes of a saved project put NaN into the minimum
// efficiency, and every selection then found 0 fans without a word. Such a
// value is set to a new project's and named; everything the reader does not
// look at (the kept fans' slots) is read and written back as it was.
TEST(ProjectFileHostile, ImpossibleValuesAreSetToDefaultsAndNamed) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const ImpossibleValue cases[] = {
        {"NaN limit", [](ProjectFields& f) -> double& { return f.m_dLimits[0]; }, nan, 0,
         "selection limits: minimum fan efficiency"},
        {"infinite limit", [](ProjectFields& f) -> double& { return f.m_dLimits[6]; }, -inf, 0,
         "selection limits: maximum sound level"},
        {"infinite density", [](ProjectFields& f) -> double& { return f.m_dDensity; }, inf, 1.225, "density"},
        {"NaN temperature", [](ProjectFields& f) -> double& { return f.m_dTemperature; }, nan, 15,
         "temperature"},
        {"NaN duty flow", [](ProjectFields& f) -> double& { return f.m_dFlow; }, nan, 3600, "duty flow"},
        {"walls 7", [](ProjectFields& f) -> double& { return f.m_dWalls; }, 7, 0, "reflecting walls"},
        {"walls 2.5", [](ProjectFields& f) -> double& { return f.m_dWalls; }, 2.5, 0, "reflecting walls"},
        {"walls NaN", [](ProjectFields& f) -> double& { return f.m_dWalls; }, nan, 0, "reflecting walls"},
        // No listener stands at 0 m or nearer: the rule of the limits dialog
        // and the comparison page.
        {"distance 0", [](ProjectFields& f) -> double& { return f.m_dNoiseDistance; }, 0, 1,
         "sound-pressure distance"},
        {"distance -2", [](ProjectFields& f) -> double& { return f.m_dNoiseDistance; }, -2, 1,
         "sound-pressure distance"},
        // Values a typed twin is refused: the air model's and the limits
        // dialog's ranges, a negative duty.
        {"altitude 1e308", [](ProjectFields& f) -> double& { return f.m_dAltitude; }, 1e308, 0, "altitude"},
        {"temperature -1e308", [](ProjectFields& f) -> double& { return f.m_dTemperature; }, -1e308, 15,
         "temperature"},
        {"temperature -273", [](ProjectFields& f) -> double& { return f.m_dTemperature; }, -273, 15,
         "temperature"},
        {"design temperature -300", [](ProjectFields& f) -> double& { return f.m_dDesignTemperature; }, -300,
         15, "design temperature"},
        {"density -1", [](ProjectFields& f) -> double& { return f.m_dDensity; }, -1, 1.225, "density"},
        {"operating density -1", [](ProjectFields& f) -> double& { return f.m_dOperatingDensity; }, -1, 1.225,
         "operating density"},
        {"operating density 0", [](ProjectFields& f) -> double& { return f.m_dOperatingDensity; }, 0, 1.225,
         "operating density"},
        {"humidity 150", [](ProjectFields& f) -> double& { return f.m_dHumidity; }, 150, 0,
         "relative humidity"},
        {"minimum efficiency -20", [](ProjectFields& f) -> double& { return f.m_dLimits[0]; }, -20, 0,
         "selection limits: minimum fan efficiency"},
        {"minimum efficiency 150", [](ProjectFields& f) -> double& { return f.m_dLimits[0]; }, 150, 0,
         "selection limits: minimum fan efficiency"},
        {"shaft power 1e308 W", [](ProjectFields& f) -> double& { return f.m_dLimits[1]; }, 1e308, 0,
         "selection limits: maximum shaft power"},
        {"speed -1", [](ProjectFields& f) -> double& { return f.m_dLimits[4]; }, -1, 0,
         "selection limits: maximum speed"},
        {"duty flow -3600", [](ProjectFields& f) -> double& { return f.m_dFlow; }, -3600, 3600, "duty flow"},
        {"diameter -630", [](ProjectFields& f) -> double& { return f.m_dDiameter; }, -630, 0,
         "requested diameter"},
        {"depression of the whole atmosphere", [](ProjectFields& f) -> double& { return f.m_dDepressione; },
         101325, 0, "inlet depression"},
    };
    for (const ImpossibleValue& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFields damaged = SoundProject();
        c.at(damaged) = c.bad;
        ProjectFields read;
        std::vector<ResetValue> reset;
        QString reason;
        ASSERT_TRUE(ProjectFile::FromBytes(ProjectFile::ToBytes(damaged), read, reason, &reset));
        ASSERT_EQ(reset.size(), 1u);
        EXPECT_STREQ(reset[0].english, c.field);
        EXPECT_EQ(c.at(read), c.newProject);
        // Byte for byte the file with that one value mended.
        ProjectFields expected = SoundProject();
        c.at(expected) = c.newProject;
        EXPECT_EQ(ProjectFile::ToBytes(read), ProjectFile::ToBytes(expected));
    }
}

// Hot humid air: at 200 °C the vapour of 50 % would be at 777 kPa in air of
// 101 kPa. The humidity is the value set back, the temperature stays; air
// that comes from other values is judged at the values it keeps.
TEST(ProjectFileHostile, AirIsJudgedAsAWhole) {
    struct Case {
        const char* what;
        double t, altitude, humidity, depression;
        std::vector<std::string> named;
        double keptHumidity;
    };
    const Case cases[] = {
        {"200 C, 50 %", 200, 0, 50, 0, {"relative humidity"}, 0},
        {"200 C, 6.51 %", 200, 0, 6.51, 0, {}, 6.51},
        {"100 C at 1000 m, 95 %", 100, 1000, 95, 0, {"relative humidity"}, 0},
        // The altitude set back to 0 m first: 95 % at 100 C is air there.
        {"100 C at 1e308 m, 95 %", 100, 1e308, 95, 0, {"altitude"}, 95},
        // The temperature set back to 15 C first: 50 % is air at 15 C.
        {"-1e308 C, 50 %", -1e308, 0, 50, 0, {"temperature"}, 50},
        // A depression that leaves the air 1325 Pa: its vapour of 50 % at
        // 20 C is 1.17 kPa, still below.
        {"100000 Pa depression, 20 C, 50 %", 20, 0, 50, 100000, {}, 50},
        {"100000 Pa depression, 20 C, 60 %", 20, 0, 60, 100000, {"relative humidity"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectFields damaged = SoundProject();
        damaged.m_dTemperature = c.t;
        damaged.m_dAltitude = c.altitude;
        damaged.m_dHumidity = c.humidity;
        damaged.m_dDepressione = c.depression;
        ProjectFields read;
        std::vector<ResetValue> reset;
        QString reason;
        ASSERT_TRUE(ProjectFile::FromBytes(ProjectFile::ToBytes(damaged), read, reason, &reset));
        std::vector<std::string> named;
        for (const ResetValue& r : reset)
            named.emplace_back(r.english);
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(read.m_dHumidity, c.keptHumidity);
    }
}

TEST(ProjectFileHostile, SoundProjectsAreReadAsTheyAre) {
    // Zero, the ends of each range and every walls entry are values a
    // project can hold.
    for (double walls : {0.0, 1.0, 3.0}) {
        ProjectFields f = SoundProject();
        f.m_dWalls = walls;
        f.m_dLimits[0] = 100;
        f.m_dLimits[1] = 1e9;
        f.m_dLimits[6] = 200;
        f.m_dTemperature = -40;
        f.m_dAltitude = 11000;
        f.m_dHumidity = 100;
        f.m_dNoiseDistance = 0.01;
        f.m_dPerditeAggiuntive = -50;
        const QByteArray bytes = ProjectFile::ToBytes(f);
        ProjectFields read;
        std::vector<ResetValue> reset{{1, "x"}};
        QString reason;
        ASSERT_TRUE(ProjectFile::FromBytes(bytes, read, reason, &reset));
        EXPECT_TRUE(reset.empty()) << walls;
        EXPECT_EQ(ProjectFile::ToBytes(read), bytes);
    }
}

} // namespace
