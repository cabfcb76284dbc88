#pragma once

#include <QString>

// One measured characteristic: 12 points of 10 values, point 0 at the highest
// flow. Columns: 0 flow m3/s, 1 static, 2 dynamic, 3 total pressure Pa,
// 4 shaft power kW, 5 efficiency %, 6 stored, 7 test speed rpm, 8 and 9 stored.
struct CDatFan {
    static constexpr int kPoints = 12;
    static constexpr int kColumns = 10;

    enum Column { Flow = 0, StaticPressure, DynamicPressure, TotalPressure, Power, Efficiency, Extra6, TestSpeed };

    double table[kPoints][kColumns] = {};
    QString conditions; // test-conditions text, at most 50 characters

    double TestRpm() const { return table[0][TestSpeed]; }
};
