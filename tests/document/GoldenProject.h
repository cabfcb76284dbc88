/*
 * Writes one fixed project file with MfcBytes, item by item, in the order the reader takes them.
 * The picture writer, id list, date, note and the two record counts are members, so a test can
 * change one before calling Bytes(). Each kept record writes 398 of its 400 slots, leaving out 5
 * and 210, as an integer or a double according to IntegerSlot. Values come from DoubleValue and
 * IntValue, so any slot's expected value can be computed.
 */
#pragma once

#include "MfcBytes.h"

#include <functional>
#include <vector>

// A small project file written by hand item by item, with the parts that
// tests vary as parameters.
struct GoldenProject {
    // A test can swap this lambda to write another picture entry.
    std::function<void(MfcBytes&)> picture = [](MfcBytes& b) { b.String("P1.bmp"); };
    std::vector<int32_t> ids = {7, -3};
    int32_t dateStatus = 0;
    double dateDays = 45292.75; // 2024-01-01 18:00
    QString note = QStringLiteral("Nota è");
    // Results and names are counted apart, so a test can make them disagree.
    int results = 2;
    int names = 2;

    // Slot values of kept fan k: doubles slot + 0.25 + k, integers
    // 10 * slot + k; the integer slots of the record layout.
    static bool IntegerSlot(int slot) {
        // These ten slots are written as 4-byte integers, all others as 8-byte doubles.
        switch (slot) {
        case 11:
        case 20:
        case 21:
        case 25:
        case 26:
        case 27:
        case 28:
        case 30:
        case 31:
        case 199:
            return true;
        default:
            return false;
        }
    }
    // For example, slot 3 of fan 1 is 3 + 0.25 + 1 = 4.25.
    static double DoubleValue(int slot, int k) { return slot + 0.25 + k; }
    // For example, slot 20 of fan 1 is 10 x 20 + 1 = 201.
    static int32_t IntValue(int slot, int k) { return 10 * slot + k; }

    QByteArray Bytes() const {
        MfcBytes b;
        b.Word(1).Int(2).Int(3).Int(-1);
        picture(b);
        b.String("http://x.it");
        b.Int(-1).Int(11).Int(4).Double(120.5).Double(7200.0).Int(8).Int(5).Int(42).Int(1);
        b.Double(10.0).Double(20.0).Double(35.0).Double(250.0).Double(40.0).Int(1);
        b.Double(1.1).Double(1.05).Double(55.0);
        b.Int(1).Int(2).Int(3).Int(1).Int(0);
        for (int i = 0; i < 7; ++i)
            b.Double(i * 1.5);
        b.Double(630.0).Int(1).Int(6).Double(1450.0).Int(2).Int(1).Word(3).Word(2);
        // With fewer than 0xFFFF ids, Count writes the count as a single WORD.
        b.Count(static_cast<uint32_t>(ids.size()));
        for (int32_t id : ids)
            b.Int(id);
        b.Date(dateStatus, dateDays);
        // Thirteen strings: only 1, 2 and 12 hold text, the others are empty.
        for (int i = 0; i < 13; ++i) {
            if (i == 1)
                b.String("Rif-9");
            else if (i == 2)
                b.String("ACME");
            else if (i == 12)
                b.String(note);
            else
                b.String("");
        }
        b.Int(-1).Int(2).Int(12).Int(2024).String("2024-12").Int(5).Int(1).Double(1.5).Double(2.0);
        b.Count(static_cast<uint32_t>(results));
        for (int k = 0; k < results; ++k) {
            for (int slot = 0; slot < 400; ++slot) {
                if (slot == 5 || slot == 210)
                    continue;
                if (IntegerSlot(slot))
                    b.Int(IntValue(slot, k));
                else
                    b.Double(DoubleValue(slot, k));
            }
        }
        b.Count(static_cast<uint32_t>(names));
        for (int k = 0; k < names; ++k)
            b.String(QStringLiteral("Fan %1").arg(k));
        b.Int(1).Int(45).Int(2).Int(88).Int(122).Int(84);
        return b.Bytes();
    }
};
