/*
 * Checks FANMULTIRESULT, a record of kSlots indexed slots, each of which holds text, an integer or
 * a double. Serialize writes every numeric slot to a CArchive at a fixed offset: 8 bytes for a
 * double, 4 for an integer, 3144 bytes in all, with text slots left out. Loading fills only the
 * numeric slots, keeps the receiver's texts, and throws on a short archive without changing
 * anything. The TipClearanceNumber and sound-condition helpers that read particular slots are
 * checked too.
 */
#include "fandata/FanMultiResult.h"
#include "fandata/SoundConditions.h"
#include "fandata/TipClearance.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace {

// A record with a distinct value in every slot: slot k holds k + 0.25 (or
// the integer 1000 + k), and the text slots hold texts.
FANMULTIRESULT Filled() {
    // Every slot gets a distinct value, so a slot written to the wrong offset shows up.
    FANMULTIRESULT r;
    for (int k = 0; k < FANMULTIRESULT::kSlots; ++k) {
        if (FANMULTIRESULT::IsTextSlot(k))
            r[k] = QString("text %1").arg(k);
        else if (FANMULTIRESULT::IsIntegerSlot(k))
            r[k] = 1000 + k;
        else
            r[k] = k + 0.25;
    }
    return r;
}

// memcpy reads unaligned bytes in the machine's own order, the same way the archive writes them.
double ReadDoubleAt(const QByteArray& b, int offset) {
    double d;
    std::memcpy(&d, b.constData() + offset, 8);
    return d;
}

int32_t ReadIntAt(const QByteArray& b, int offset) {
    int32_t i;
    std::memcpy(&i, b.constData() + offset, 4);
    return i;
}

TEST(FanMultiResultArchive, Is3144BytesWithTheSlotsAtTheirOffsets) {
    CArchive ar;
    FANMULTIRESULT r = Filled();
    r.Serialize(ar);
    const QByteArray& b = ar.Buffer();
    ASSERT_EQ(b.size(), 3144);
    ASSERT_EQ(FANMULTIRESULT::kArchiveBytes, 3144);
    // Offsets worked by hand: doubles 8 bytes, integer slots 4, slots 5 and
    // 210 left out.
    struct Case {
        int slot, offset;
    } doubles[] = {{0, 0},      {4, 32},     {6, 40},     {10, 72},    {12, 84},
                   {19, 140},   {22, 156},   {24, 172},   {29, 196},   {32, 212},
                   {198, 1540}, {200, 1552}, {209, 1624}, {211, 1632}, {399, 3136}};
    for (const Case& c : doubles)
        EXPECT_EQ(ReadDoubleAt(b, c.offset), c.slot + 0.25) << "slot " << c.slot;
    Case ints[] = {{11, 80}, {20, 148}, {21, 152}, {25, 180}, {28, 192}, {30, 204}, {31, 208}, {199, 1548}};
    for (const Case& c : ints)
        EXPECT_EQ(ReadIntAt(b, c.offset), 1000 + c.slot) << "slot " << c.slot;
}

TEST(FanMultiResultArchive, RoundTripsEveryNumberBitForBit) {
    FANMULTIRESULT r = Filled();
    // Slots 40 to 44 get signed zero, the smallest subnormal, infinity, the most negative double
    // and 1/3. The bytewise compare below tells -0.0 from 0.0, which == would not.
    const double specials[] = {-0.0, std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::max(),
                               1.0 / 3};
    for (size_t i = 0; i < std::size(specials); ++i)
        r[40 + static_cast<int>(i)] = specials[i];
    r[FMR_SPEED_CLASS] = std::numeric_limits<int32_t>::min();
    CArchive out;
    r.Serialize(out);

    CArchive in(out.Buffer());
    FANMULTIRESULT back;
    back.Serialize(in);
    // The read uses up exactly the 3144 bytes written.
    EXPECT_TRUE(in.AtEnd());
    for (int k = 0; k < FANMULTIRESULT::kSlots; ++k) {
        if (FANMULTIRESULT::IsTextSlot(k)) {
            EXPECT_FALSE(back[k].isValid()) << "text slot " << k << " is not read";
        } else if (FANMULTIRESULT::IsIntegerSlot(k)) {
            EXPECT_EQ(back[k].typeId(), QMetaType::Int) << k;
            EXPECT_EQ(back[k].toInt(), r[k].toInt()) << k;
        } else {
            EXPECT_EQ(back[k].typeId(), QMetaType::Double) << k;
            const double a = r[k].toDouble(), b = back[k].toDouble();
            EXPECT_EQ(std::memcmp(&a, &b, 8), 0) << k;
        }
    }
    // Writing the loaded record again must give the same bytes.
    CArchive again;
    back.Serialize(again);
    EXPECT_EQ(again.Buffer(), out.Buffer());
}

TEST(FanMultiResultArchive, LoadingKeepsTheReceiversTextsAndEmptySlotsWriteZero) {
    FANMULTIRESULT empty;
    CArchive out;
    empty.Serialize(out);
    // Slots holding no value are written as zero bytes.
    EXPECT_EQ(out.Buffer(), QByteArray(3144, '\0'));

    CArchive filled;
    FANMULTIRESULT source = Filled();
    source.Serialize(filled);
    FANMULTIRESULT receiver;
    receiver[FMR_DESCRIPTION] = QString(" 800 / H6-9 / 30 / AX / ALU");
    CArchive in(filled.Buffer());
    receiver.Serialize(in);
    EXPECT_EQ(receiver[FMR_DESCRIPTION].toString(), " 800 / H6-9 / 30 / AX / ALU");
    EXPECT_FALSE(receiver[FMR_MATERIAL_TEMPERATURES].isValid());
    // FMR_SPEED reads 0.25, so it is slot 0 of Filled.
    EXPECT_EQ(receiver[FMR_SPEED].toDouble(), 0.25);
}

TEST(FanMultiResultArchive, AShortArchiveThrowsAndLeavesTheRecord) {
    CArchive filled;
    FANMULTIRESULT source = Filled();
    source.Serialize(filled);
    // These lengths cover an empty archive, a cut inside the first double, the offset of integer
    // slot 199, and one byte short of the full record.
    for (qsizetype size : {qsizetype(0), qsizetype(7), qsizetype(1548), qsizetype(3143)}) {
        FANMULTIRESULT receiver;
        receiver[FMR_SPEED] = 42.0;
        CArchive in(filled.Buffer().left(size));
        EXPECT_THROW(receiver.Serialize(in), CArchiveException) << size;
        // The record must not change, so the load finishes reading before it assigns any slot.
        EXPECT_EQ(receiver[FMR_SPEED].toDouble(), 42.0) << size;
    }
}

TEST(FanMultiResult, CopiesEverySlotAndChecksTheSlotIndex) {
    FANMULTIRESULT a = Filled();
    FANMULTIRESULT b;
    b = a;
    // Changing the source after assignment must not reach the copy.
    a[FMR_DESCRIPTION] = QString("changed");
    EXPECT_EQ(b[FMR_DESCRIPTION].toString(), "text 5");
    EXPECT_EQ(b[399].toDouble(), 399.25);
    // Valid indexes are 0 to 399; one past either end throws.
    EXPECT_THROW(b[400], std::out_of_range);
    EXPECT_THROW(b[-1], std::out_of_range);
}

} // namespace

TEST(FanMultiResult, TipClearanceShownForEachStoredIndex) {
    // Index 0, 1, 2 are the 0.5, 1.0 and 1.5 of the catalogue; a damaged
    // index reads as the middle one.
    const std::pair<double, double> cases[] = {{0, 0.5}, {1, 1.0}, {2, 1.5}, {3, 1.0}, {-1, 1.0}, {0.5, 1.0}};
    for (const auto& [index, shown] : cases)
        EXPECT_DOUBLE_EQ(TipClearanceNumber(index), shown) << index;
}

// What a record says its sound level was worked out for, as the selection
// or a project file left it: nothing in an older file, a pressure's distance
// and walls, a power without them, and nothing usable from damaged slots
// (the level is then worked out again).
TEST(FanMultiResult, SoundConditionsReadBackAsWrittenAndNotFromDamagedSlots) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double mode, distance, walls; // the slots as stored
        // A stored mode is one more than the mode read back, and 0 means none. Read modes 1 and 11
        // keep their distance and walls; 0 and 10 come back with both zeroed. Mode 5 and NaN read
        // as nothing, and walls of 1e308 read as 0.
        std::optional<SoundConditions> read;
    } cases[] = {
        {"older file", 0, 0, 0, std::nullopt},
        {"A-weighted pressure", 12, 3.048, 2, SoundConditions{11, 3.048, 2}},
        {"power beside walls", 1, 3.048, 2, SoundConditions{0, 0, 0}},
        {"A-weighted power", 11, 1, 1, SoundConditions{10, 0, 0}},
        {"no sound mode", 5, 1, 0, std::nullopt},
        {"not a number", nan, 1, 0, std::nullopt},
        {"walls a list cannot hold", 2, 1, 1e308, SoundConditions{1, 1, 0}},
    };
    for (const auto& c : cases) {
        FANMULTIRESULT r;
        r[FMR_SOUND_MODE] = c.mode;
        r[FMR_SOUND_DISTANCE] = c.distance;
        r[FMR_SOUND_WALLS] = c.walls;
        EXPECT_EQ(RecordSoundConditions(r), c.read) << c.name;
    }
    FANMULTIRESULT written;
    // Writing through SetRecordSoundConditions and reading back gives the same conditions.
    SetRecordSoundConditions(written, SoundConditions::Of(11, 2.5, 3));
    EXPECT_EQ(RecordSoundConditions(written), (SoundConditions{11, 2.5, 3}));
}
