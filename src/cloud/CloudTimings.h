#pragma once

#include "platform/ProfileKeys.h"

// The waits of the cloud, in one place: how long one request may run, how
// long a silent network may hold the user, and how long the cloud is left
// alone after it timed out. The program and the tests that bound its waits
// read them here.
struct CloudTimings {
    // The longest one request may run, connection included, unless the
    // "Options" "CloudTimeout" setting says otherwise: the setting's default.
    // The project-number counter client waits this long for its answer.
    static constexpr int kRequestLimitSeconds = ProfileKeys::kCloudTimeout.DefaultLiteral();
    static constexpr int kRequestLimitMs = kRequestLimitSeconds * 1000;
    // How long a silent network may hold the user at one wait: a request on
    // which the service has said nothing this long is given up (however long
    // the account lets a request run); the listing that tries an absent cloud
    // again before an action ends after it; and a status event written while
    // the user waits (upload, lock) is let run on alone after it.
    static constexpr int kSilentLimitSeconds = 5;
    static constexpr int kSilentLimitMs = kSilentLimitSeconds * 1000;
    // A try of the cloud nobody waits for (a retry in the background): a
    // silent network holds the window only this long.
    static constexpr int kBackgroundTrySeconds = 1;
    // After a request timed out the cloud is left alone this long: no action
    // tries it again before, and the releases it did not get are tried again
    // at this interval.
    static constexpr int kQuietPauseMs = 30000;
};
