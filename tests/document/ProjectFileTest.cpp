/*
 * Tests that ProjectFile::FromBytes reads a hand-built GoldenProject byte stream into every
 * ProjectFields member and that ProjectFile::ToBytes writes the same bytes back, both from what
 * was read and from a project filled in code. Further groups push the string length forms, the
 * count forms, the creation date's status and the kept-fan result slots to their edges. Each case
 * reads the bytes, checks the fields and checks that writing gives the input again. ReadOk and
 * Bits are shared helpers.
 */
#include "GoldenProject.h"

#include "document/ProjectFields.h"
#include "document/ProjectFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Records a test failure with the reader's reason when the bytes are refused, but still returns
// the fields, so the caller's later checks run and report too.
ProjectFields ReadOk(const QByteArray& bytes) {
    ProjectFields f;
    QString reason;
    EXPECT_TRUE(ProjectFile::FromBytes(bytes, f, reason)) << reason.toStdString();
    return f;
}

// Copies the double's 64 bits into an integer so comparisons tell -0.0 from 0.0 and compare NaNs
// by their payload, which == on doubles cannot do.
uint64_t Bits(double d) {
    uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

TEST(ProjectFileGolden, ReadsEveryFieldOfAHandBuiltFile) {
    const QByteArray bytes = GoldenProject().Bytes();
    // The file opens with a little-endian version word of 1.
    ASSERT_EQ(bytes.mid(0, 2), QByteArray("\x01\x00", 2));
    const ProjectFields f = ReadOk(bytes);

    EXPECT_EQ(f.m_wVersionRead, 1);
    EXPECT_EQ(f.m_nSerieIndex, 2);
    EXPECT_EQ(f.m_nParamIndex, 3);
    EXPECT_EQ(f.m_nRequest23, -1);
    EXPECT_EQ(f.m_strSeriePicture, "P1.bmp");
    EXPECT_EQ(f.m_strSerieLink, "http://x.it");
    EXPECT_EQ(f.m_nAuxValue, -1);
    EXPECT_EQ(f.m_nIdCategoria, 11);
    EXPECT_EQ(f.m_nIdTipoPala, 4);
    EXPECT_EQ(f.m_dPressure, 120.5);
    EXPECT_EQ(f.m_dFlow, 7200.0);
    EXPECT_EQ(f.m_nUnitFlow, 8);
    EXPECT_EQ(f.m_nGridRow, 5);
    EXPECT_EQ(f.m_nGridPos, 42);
    EXPECT_EQ(f.m_nPressureKind, 1);
    EXPECT_EQ(f.m_dDepressione, 10.0);
    EXPECT_EQ(f.m_dPerditeAggiuntive, 20.0);
    EXPECT_EQ(f.m_dTemperature, 35.0);
    EXPECT_EQ(f.m_dAltitude, 250.0);
    EXPECT_EQ(f.m_dDesignTemperature, 40.0);
    EXPECT_EQ(f.m_nDensityMode, 1);
    EXPECT_EQ(f.m_dDensity, 1.1);
    EXPECT_EQ(f.m_dOperatingDensity, 1.05);
    EXPECT_EQ(f.m_dHumidity, 55.0);
    EXPECT_EQ(f.m_nFrequency, 1);
    EXPECT_EQ(f.m_nDuctKind, 2);
    EXPECT_EQ(f.m_nPoles, 3);
    EXPECT_EQ(f.m_nFlowKind, 1);
    EXPECT_EQ(f.m_nTransmission, 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.m_dLimits[i], i * 1.5) << i;
    EXPECT_EQ(f.m_dDiameter, 630.0);
    EXPECT_EQ(f.m_bManualHub, 1);
    EXPECT_EQ(f.m_nIdGeometria, 6);
    EXPECT_EQ(f.m_dRpm, 1450.0);
    EXPECT_EQ(f.m_nIdMateriale, 2);
    EXPECT_EQ(f.m_bComputeWeight, 1);
    EXPECT_EQ(f.m_wSistemazione, 3);
    EXPECT_EQ(f.m_wTipClearance, 2);
    EXPECT_EQ(f.m_arrIdPala, (std::vector<int32_t>{7, -3}));
    // 45292.75 days is expected to be 1 January 2024; the .75 of a day is the 18 hours of 18:00.
    EXPECT_EQ(f.m_dtCreated.m_status, COleDateTime::valid);
    EXPECT_EQ(f.m_dtCreated.m_dt, 45292.75);
    EXPECT_EQ(f.m_dtCreated.ToQDateTime(), QDateTime(QDate(2024, 1, 1), QTime(18, 0)));
    EXPECT_EQ(f.m_strTexts[ProjectFields::m_strRiferimento], "Rif-9");
    EXPECT_EQ(f.m_strTexts[ProjectFields::m_strCliente], "ACME");
    EXPECT_EQ(f.m_strTexts[ProjectFields::m_strNote], QString::fromUtf8("Nota è"));
    // Only indices 1, 2 and 12 carry text in the golden file; every other text index must read
    // empty.
    for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_TRUE(f.m_strTexts[static_cast<size_t>(i)].isEmpty()) << i;
    EXPECT_EQ(f.m_nCloudState, -1);
    EXPECT_EQ(f.m_nCloudResult, 2);
    EXPECT_EQ(f.m_nProjectNumber, 12);
    EXPECT_EQ(f.m_nProjectYear, 2024);
    EXPECT_EQ(f.m_strProjectCode, "2024-12");
    EXPECT_EQ(f.m_nIdAngolo, 5);
    EXPECT_EQ(f.m_bManualAngle, 1);
    EXPECT_EQ(f.m_dNoiseDistance, 1.5);
    EXPECT_EQ(f.m_dWalls, 2.0);
    ASSERT_EQ(f.m_arrResults.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const FANMULTIRESULT& r = f.m_arrResults[static_cast<size_t>(k)];
        for (int slot = 0; slot < 400; ++slot) {
            const QVariant& v = r[slot];
            // Slots 5 and 210 come back without a value; every other slot holds an int or a double
            // as GoldenProject::IntegerSlot decides, with the golden value for fan k.
            if (slot == 5 || slot == 210) {
                EXPECT_FALSE(v.isValid()) << slot;
            } else if (GoldenProject::IntegerSlot(slot)) {
                EXPECT_EQ(v.typeId(), QMetaType::Int) << slot;
                EXPECT_EQ(v.toInt(), GoldenProject::IntValue(slot, k)) << slot;
            } else {
                EXPECT_EQ(v.typeId(), QMetaType::Double) << slot;
                EXPECT_EQ(v.toDouble(), GoldenProject::DoubleValue(slot, k)) << slot;
            }
        }
    }
    EXPECT_EQ(f.m_arrResultNames, (std::vector<QString>{"Fan 0", "Fan 1"}));
    // The six unit ids follow the fan names; reading them right shows the variable-length lists
    // before them were consumed exactly.
    EXPECT_EQ(f.m_nInletKind, 1);
    EXPECT_EQ(f.m_nUnitPressure, 45);
    EXPECT_EQ(f.m_nUnitTemperature, 2);
    EXPECT_EQ(f.m_nUnitDiameter, 88);
    EXPECT_EQ(f.m_nUnitRpm, 122);
    EXPECT_EQ(f.m_nUnitAltitude, 84);
}

TEST(ProjectFileGolden, WriterReproducesTheHandBuiltBytes) {
    const QByteArray golden = GoldenProject().Bytes();
    // What was read is written back byte for byte.
    EXPECT_EQ(ProjectFile::ToBytes(ReadOk(golden)), golden);

    // A project filled in code gives the hand-built bytes too.
    ProjectFields f;
    f.m_nSerieIndex = 2;
    f.m_nParamIndex = 3;
    f.m_nRequest23 = -1;
    f.m_strSeriePicture = "P1.bmp";
    f.m_strSerieLink = "http://x.it";
    f.m_nIdCategoria = 11;
    f.m_nIdTipoPala = 4;
    f.m_dPressure = 120.5;
    f.m_dFlow = 7200.0;
    f.m_nGridRow = 5;
    f.m_nGridPos = 42;
    f.m_nPressureKind = 1;
    f.m_dDepressione = 10.0;
    f.m_dPerditeAggiuntive = 20.0;
    f.m_dTemperature = 35.0;
    f.m_dAltitude = 250.0;
    f.m_dDesignTemperature = 40.0;
    f.m_nDensityMode = 1;
    f.m_dDensity = 1.1;
    f.m_dOperatingDensity = 1.05;
    f.m_dHumidity = 55.0;
    f.m_nFrequency = 1;
    f.m_nDuctKind = 2;
    f.m_nPoles = 3;
    f.m_nFlowKind = 1;
    for (int i = 0; i < 7; ++i)
        f.m_dLimits[i] = i * 1.5;
    f.m_dDiameter = 630.0;
    f.m_bManualHub = 1;
    f.m_nIdGeometria = 6;
    f.m_dRpm = 1450.0;
    f.m_nIdMateriale = 2;
    f.m_bComputeWeight = 1;
    f.m_wSistemazione = 3;
    f.m_wTipClearance = 2;
    f.m_arrIdPala = {7, -3};
    // Days since day 0 first, then the status.
    f.m_dtCreated = COleDateTime{45292.75, COleDateTime::valid};
    f.m_strTexts[1] = "Rif-9";
    f.m_strTexts[2] = "ACME";
    f.m_strTexts[12] = QString::fromUtf8("Nota è");
    f.m_nCloudResult = 2;
    f.m_nProjectNumber = 12;
    f.m_nProjectYear = 2024;
    f.m_strProjectCode = "2024-12";
    f.m_nIdAngolo = 5;
    f.m_bManualAngle = 1;
    f.m_dNoiseDistance = 1.5;
    f.m_dWalls = 2.0;
    for (int k = 0; k < 2; ++k) {
        FANMULTIRESULT r;
        for (int slot = 0; slot < 400; ++slot) {
            if (GoldenProject::IntegerSlot(slot))
                r[slot] = GoldenProject::IntValue(slot, k);
            else
                r[slot] = GoldenProject::DoubleValue(slot, k);
        }
        // The description text is set but the output still equals the golden bytes, so the writer
        // does not store this slot.
        r[FMR_DESCRIPTION] = QStringLiteral("never written");
        f.m_arrResults.push_back(r);
        f.m_arrResultNames.push_back(QStringLiteral("Fan %1").arg(k));
    }
    // Only these two unit ids need setting: the golden file's other four equal a new project's
    // defaults, as the tail in NewProjectDefaults shows.
    f.m_nInletKind = 1;
    f.m_nUnitTemperature = 2;
    EXPECT_EQ(ProjectFile::ToBytes(f), golden);
}

TEST(ProjectFileGolden, NewProjectDefaults) {
    ProjectFields f;
    EXPECT_EQ(f.m_wVersion, 1);
    EXPECT_EQ(f.m_dPressure, 80.0);
    EXPECT_EQ(f.m_dFlow, 3600.0);
    EXPECT_EQ(f.m_nProjectNumber, -1);
    EXPECT_EQ(f.m_nProjectYear, QDate::currentDate().year());
    EXPECT_EQ(f.m_dtCreated.m_status, COleDateTime::valid);
    EXPECT_EQ(f.m_strSerieLink, ProjectFields::DefaultSerieLink());
    EXPECT_FALSE(f.m_strSerieLink.isEmpty());

    // An empty comparison list: the WORD 0 followed directly by the names'
    // count (also 0), then the six unit ids.
    const QByteArray b = ProjectFile::ToBytes(f);
    // Two zero words (fan count, then names count), then six int32 unit ids in reading order:
    // inlet kind 0, pressure 45, temperature 1, diameter 88, rpm 122, altitude 84.
    const QByteArray tail = MfcBytes().Word(0).Word(0).Int(0).Int(45).Int(1).Int(88).Int(122).Int(84).Bytes();
    EXPECT_EQ(b.right(tail.size()), tail);
}

TEST(ProjectFileGolden, AnyVersionWordReadsAlike) {
    QByteArray b = GoldenProject().Bytes();
    // Bytes 0x07 then 0x01 form the little-endian word 0x0107; the reader accepts it and reads
    // every later field as usual.
    b[0] = 7;
    b[1] = 1;
    const ProjectFields f = ReadOk(b);
    EXPECT_EQ(f.m_wVersionRead, 0x107);
    EXPECT_EQ(f.m_nProjectNumber, 12);
    // The version written is always 1.
    EXPECT_EQ(ProjectFile::ToBytes(f).left(2), QByteArray("\x01\x00", 2));
}

TEST(ProjectFileStrings, UntaggedStringsOfOlderFilesAreWindows1252) {
    GoldenProject g;
    // An untagged 8-bit string: under Windows-1252 the bytes 0x80 and 0xE8 become € and è.
    g.picture = [](MfcBytes& b) { b.AnsiString(QByteArray("Ventola\x80\xE8.bmp")); };
    const ProjectFields f = ReadOk(g.Bytes());
    EXPECT_EQ(f.m_strSeriePicture, QString::fromUtf8("Ventola€è.bmp"));
    EXPECT_EQ(f.m_strSerieLink, "http://x.it");
    // Written back in the Unicode form.
    const QByteArray out = ProjectFile::ToBytes(f);
    // The picture string starts at offset 14 of the written file: byte 0xFF and word 0xFFFE (bytes
    // FF FE FF) mark the Unicode form, then the one-byte length 13 for the 13 characters of
    // "Ventola€è.bmp".
    EXPECT_EQ(out.mid(14, 4), MfcBytes().Byte(0xFF).Word(0xFFFE).Byte(13).Bytes());
}

// Byte lengths up to 0xFE stand alone; 0xFF escapes to a word, which holds up to 0xFFFD; word
// 0xFFFF escapes again to a dword, used from 0xFFFE up.
TEST(ProjectFileStrings, LengthFormsAtTheirEdges) {
    struct Case {
        qsizetype length;
        QByteArray lengthBytes; // after the Unicode tag
    } cases[] = {
        {254, MfcBytes().Byte(0xFE).Bytes()},
        {255, MfcBytes().Byte(0xFF).Word(0x00FF).Bytes()},
        {0xFFFD, MfcBytes().Byte(0xFF).Word(0xFFFD).Bytes()},
        {0xFFFE, MfcBytes().Byte(0xFF).Word(0xFFFF).Dword(0xFFFE).Bytes()},
        {0x10000, MfcBytes().Byte(0xFF).Word(0xFFFF).Dword(0x10000).Bytes()},
    };
    for (const Case& c : cases) {
        GoldenProject g;
        // U+263A is one UTF-16 unit, so the character count equals the stored length; 0x10000 of
        // them is 128 KiB of text.
        g.note = QString(c.length, QChar(0x263A));
        const QByteArray hand = g.Bytes();
        const ProjectFields f = ReadOk(hand);
        EXPECT_EQ(f.m_strTexts[12], g.note) << c.length;
        // The project number lies after the note, so reading it shows the reader resumed at the
        // right offset after the long string.
        EXPECT_EQ(f.m_nProjectNumber, 12) << c.length;
        const QByteArray ours = ProjectFile::ToBytes(f);
        EXPECT_EQ(ours, hand) << c.length;
        // The written tag and length must be followed directly by the first unit 0x263A.
        const QByteArray tagged = MfcBytes().Byte(0xFF).Word(0xFFFE).Raw(c.lengthBytes).Word(0x263A).Bytes();
        EXPECT_TRUE(ours.contains(tagged)) << c.length;
    }
}

TEST(ProjectFileCounts, CountFormsAtTheirEdges) {
    struct Case {
        uint32_t n;
        QByteArray countBytes;
    } cases[] = {
        {0, MfcBytes().Word(0).Bytes()},
        {0xFFFE, MfcBytes().Word(0xFFFE).Bytes()},
        {0xFFFF, MfcBytes().Word(0xFFFF).Dword(0xFFFF).Bytes()},
        {0x10000, MfcBytes().Word(0xFFFF).Dword(0x10000).Bytes()},
    };
    // The ids count is found by searching for the golden count 2 with ids 7 and -3; everything
    // before it stays the same in each case, so one offset serves them all.
    const qsizetype countOffset = GoldenProject().Bytes().indexOf(MfcBytes().Word(2).Int(7).Int(-3).Bytes());
    ASSERT_GT(countOffset, 0);
    for (const Case& c : cases) {
        GoldenProject g;
        g.ids.assign(c.n, 0);
        for (uint32_t i = 0; i < c.n; ++i)
            g.ids[i] = static_cast<int32_t>(i * 3);
        const QByteArray hand = g.Bytes();
        // Counts up to 0xFFFE fit in the word; 0xFFFF in the word escapes to a dword holding the
        // real count.
        ASSERT_EQ(hand.mid(countOffset, c.countBytes.size()), c.countBytes) << c.n;
        const ProjectFields f = ReadOk(hand);
        EXPECT_EQ(f.m_arrIdPala, g.ids) << c.n;
        // The project code follows the ids, confirming the reader resumes after the list.
        EXPECT_EQ(f.m_strProjectCode, "2024-12") << c.n;
        EXPECT_EQ(ProjectFile::ToBytes(f), hand) << c.n;
    }
}

TEST(ProjectFileDates, EveryStatusTravels) {
    struct Case {
        int32_t status;
        double days;
    } cases[] = {{COleDateTime::valid, 45292.75},
                 {COleDateTime::invalid, 0.0},
                 {COleDateTime::null, 0.0},
                 {COleDateTime::valid, -1.25},
                 {COleDateTime::invalid, 12.5}};
    // Status and day value travel unchanged together, even an invalid status with nonzero days;
    // Bits keeps the sign of 0.0 in view.
    for (const Case& c : cases) {
        GoldenProject g;
        g.dateStatus = c.status;
        g.dateDays = c.days;
        const QByteArray hand = g.Bytes();
        const ProjectFields f = ReadOk(hand);
        EXPECT_EQ(f.m_dtCreated.m_status, c.status);
        EXPECT_EQ(Bits(f.m_dtCreated.m_dt), Bits(c.days));
        // Only a valid status converts to a valid QDateTime.
        EXPECT_EQ(f.m_dtCreated.ToQDateTime().isValid(), c.status == COleDateTime::valid);
        EXPECT_EQ(ProjectFile::ToBytes(f), hand);
    }
    // 31 December 1899 at 06:00 lies before the epoch's day 0: -1.25.
    GoldenProject g;
    g.dateDays = -1.25;
    // -1.25 is day -1 plus a quarter day counted forward, so 29 December 1899 at 06:00 is
    // expected.
    EXPECT_EQ(ReadOk(g.Bytes()).m_dtCreated.ToQDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(ProjectFileKeptFans, RoundTripBitExactly) {
    ProjectFields f;
    // A xorshift generator with shifts 13, 7 and 17; its fixed nonzero seed makes every run draw
    // the same patterns, and a zero seed would stay zero.
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int k = 0; k < 40; ++k) {
        FANMULTIRESULT r;
        for (int slot = 0; slot < 400; ++slot) {
            // Text slots hold neither an int nor a double, so they are left out here and in the
            // comparison.
            if (FANMULTIRESULT::IsTextSlot(slot))
                continue;
            if (FANMULTIRESULT::IsIntegerSlot(slot)) {
                // Truncated to 32 bits so any int32 value, negatives included, can occur.
                r[slot] = static_cast<int>(static_cast<int32_t>(next()));
            } else {
                double d = 0;
                const uint64_t bits = next();
                std::memcpy(&d, &bits, sizeof d); // any pattern, NaNs and denormals included
                r[slot] = d;
            }
        }
        f.m_arrResults.push_back(r);
        // Name k has k*7 units of one character: name 0 is empty and names from k=37 (259 units)
        // pass 254, so they need the word length form.
        f.m_arrResultNames.push_back(QString(k * 7, QChar(0x4E00 + k)));
    }
    // Random bits almost never give -0.0 or infinity, so fans 3 and 4 get them by hand.
    f.m_arrResults[3][FMR_FLOW] = -0.0;
    f.m_arrResults[4][FMR_FLOW] = std::numeric_limits<double>::infinity();

    const QByteArray once = ProjectFile::ToBytes(f);
    const ProjectFields back = ReadOk(once);
    ASSERT_EQ(back.m_arrResults.size(), f.m_arrResults.size());
    for (size_t k = 0; k < f.m_arrResults.size(); ++k) {
        for (int slot = 0; slot < 400; ++slot) {
            if (FANMULTIRESULT::IsTextSlot(slot))
                continue;
            const QVariant& a = f.m_arrResults[k][slot];
            const QVariant& b = back.m_arrResults[k][slot];
            if (FANMULTIRESULT::IsIntegerSlot(slot))
                EXPECT_EQ(a.toInt(), b.toInt()) << k << ' ' << slot;
            else
                EXPECT_EQ(Bits(a.toDouble()), Bits(b.toDouble())) << k << ' ' << slot;
        }
    }
    EXPECT_EQ(back.m_arrResultNames, f.m_arrResultNames);
    // Writing what was read gives the first output again, byte for byte.
    EXPECT_EQ(ProjectFile::ToBytes(back), once);
}

} // namespace
