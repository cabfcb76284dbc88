#pragma once

#include "LoopbackProxy.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// What the seeded cloud schedules share: the seeds and length of a run (the
// build's own, or BRISANTO_SCHEDULE_SEED and BRISANTO_SCHEDULE_STEPS for a
// run by hand), the window an action picks, and the silent network a
// schedule meets now and then.
namespace schedule {

constexpr unsigned kBuildSeeds[] = {1, 2, 3};
constexpr unsigned kBuildSteps = 40;
// Each silent request costs its caller the short limit: a schedule meets a
// silent network this often at most.
constexpr int kSilencesPerSchedule = 2;

inline unsigned EnvOr(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

inline std::vector<unsigned> Seeds() {
    const unsigned seed = EnvOr("BRISANTO_SCHEDULE_SEED", 0);
    if (seed != 0)
        return {seed};
    return std::vector<unsigned>(std::begin(kBuildSeeds), std::end(kBuildSeeds));
}

inline unsigned Steps() {
    return EnvOr("BRISANTO_SCHEDULE_STEPS", kBuildSteps);
}

inline std::string SeedName(const ::testing::TestParamInfo<unsigned>& info) {
    return "Seed" + std::to_string(info.param);
}

// How to run the failed schedule again by hand.
inline std::string Replay(unsigned seed, unsigned steps) {
    return "BRISANTO_SCHEDULE_SEED=" + std::to_string(seed) +
           " BRISANTO_SCHEDULE_STEPS=" + std::to_string(steps);
}

// The line a run ends with: "actions:" and each action's name=count, so a
// long run shows what it covered.
template <class Counts> void PrintActions(const Counts& counts) {
    std::string line = "actions:";
    for (const auto& [name, count] : counts) {
        line += ' ';
        line += name;
        line += '=';
        line += std::to_string(count);
    }
    std::cout << line << std::endl;
}

// One of the open windows (keys of the map), empty when none is open.
template <class Windows> QString AnyWindow(const Windows& windows, std::mt19937& rng) {
    std::vector<QString> open;
    for (const auto& [key, window] : windows)
        open.push_back(key);
    return open.empty() ? QString() : open[rng() % open.size()];
}

// Arms the table or blob proxy to hold one request, or its reply, with no
// answer, while the schedule has silences left; what was armed, for the log.
inline std::string ArmSilence(LoopbackProxy& table, LoopbackProxy& blob, std::mt19937& rng,
                              int& silencesLeft) {
    if (silencesLeft <= 0)
        return "none left";
    --silencesLeft;
    const char* methods[] = {"GET", "MERGE", "POST", "PUT"};
    const char* method = methods[rng() % 4];
    const LoopbackProxy::Loss loss =
        rng() % 2 ? LoopbackProxy::Loss::Silence : LoopbackProxy::Loss::HeldReply;
    (std::string(method) == "PUT" ? blob : table).LoseNext(method, loss);
    return std::string(method) + (loss == LoopbackProxy::Loss::Silence ? " request held" : " reply held");
}

} // namespace schedule
