/*
 * Builds the four per-pole rated-power lists from one common series, with a few changes per pole
 * index. It serves them together with frame names and speed tables, all indexed by pole index
 * minus one.
 */
#include "fandata/MotorTables.h"

#include "platform/InvalidArg.h"

#include <vector>

namespace MotorTables {
namespace {

// The common rated-power series up to 1000 kW; above it every 100 kW to 3700.
std::vector<double> CommonSeries() {
    std::vector<double> s = {0.09, 0.12, 0.18, 0.25, 0.37, 0.55, 0.75, 1.1, 1.5, 2.2, 3,   4,   5.5,
                             7.5,  11,   15,   18.5, 22,   30,   37,   45,  55,  75,  90,  110, 132,
                             160,  200,  250,  315,  355,  400,  500,  560, 630, 710, 800, 900, 1000};
    // The 39 listed values plus 27 from 1100 to 3700 make 66, one short of kPowers.
    for (int kw = 1100; kw <= 3700; kw += 100)
        s.push_back(kw);
    return s;
}

// Missing entries stay 0, which pads the shorter lists; entries beyond kPowers would be dropped.
std::array<double, kPowers> ToList(std::vector<double> s) {
    std::array<double, kPowers> a{};
    for (size_t i = 0; i < s.size() && i < a.size(); ++i)
        a[i] = s[i];
    return a;
}

// Uses exact comparison; when before is not in the list, nothing is inserted.
void InsertBefore(std::vector<double>& s, double before, double value) {
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (*it == before) {
            s.insert(it, value);
            return;
        }
    }
}

std::array<std::array<double, kPowers>, 4> BuildPowers() {
    std::vector<double> two = CommonSeries();
    // The 2-pole list drops 0.09 and 0.12 and gains 9.2, so it holds 65 powers and ends with two
    // zeros.
    two.erase(two.begin(), two.begin() + 2); // from 0.18
    InsertBefore(two, 11, 9.2);

    std::vector<double> four = CommonSeries();
    // The 4-pole list gains 8.8 before 11 and fills all 67 entries.
    InsertBefore(four, 11, 8.8);

    std::vector<double> six = CommonSeries();
    // 6 poles replace 0.09 with 0.035; 8 poles below replace 0.09 and 0.12 with 0.04 and 0.09, so
    // both keep 66 powers.
    six[0] = 0.035;

    std::vector<double> eight = CommonSeries();
    eight[0] = 0.04;
    eight[1] = 0.09;

    return {ToList(two), ToList(four), ToList(six), ToList(eight)};
}

// Empty strings pad the lists that have fewer than 24 frames.
const std::array<std::array<const char*, kFrames>, 4> kFrameLists = {{
    {"63a",  "63b",   "71a",   "71b",  "80av", "80b",   "90S",   "90L",  "100La", "112M", "132Sa", "132Sb",
     "132M", "160MA", "160MB", "160L", "180M", "200LA", "200LB", "225M", "",      "",     "",      ""},
    {"56b",  "63a",  "63b",   "71a",  "71b",  "80a",  "80b",  "90S",  "90L",  "100LW", "100LX", "112M",
     "132S", "132M", "132MB", "160M", "160L", "180M", "180L", "200L", "225S", "225M",  "250M",  "250S"},
    {"56b",   "63b",  "71a",  "71b",  "80a",   "80b",   "90S",  "90L", "100LX", "112M", "132S", "132MA",
     "132MB", "160M", "160L", "180L", "200LA", "200LB", "225M", "",    "",      "",     "",     ""},
    {"63b",   "71b",  "80a",  "80b",  "90S",  "90L",  "100LW", "100LX", "112M", "132S", "132M", "160MA",
     "160MB", "160L", "180L", "200L", "225S", "225M", "",      "",      "",     "",     "",     ""},
}};

constexpr double kThreshold50[4] = {2900, 1450, 950, 750};
constexpr double kThreshold60[4] = {3480, 1740, 1140, 900};
constexpr double kNominal50[4] = {2980, 1480, 980, 740};
constexpr double kNominal60[4] = {3540, 1776, 1176, 888};

} // namespace

const std::array<double, kPowers>& Powers(int poleIndex) {
    // Built on the first call and kept for the rest of the program.
    static const auto lists = BuildPowers();
    return At(lists, poleIndex - 1);
}

const std::array<const char*, kFrames>& Frames(int poleIndex) {
    return At(kFrameLists, poleIndex - 1);
}

double SpeedThreshold(int poleIndex, bool mains60Hz) {
    return mains60Hz ? At(kThreshold60, poleIndex - 1) : At(kThreshold50, poleIndex - 1);
}

double NominalSpeed(int poleIndex, bool mains60Hz) {
    return mains60Hz ? At(kNominal60, poleIndex - 1) : At(kNominal50, poleIndex - 1);
}

} // namespace MotorTables
