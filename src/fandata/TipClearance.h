#pragma once

// The tip clearance shown for a result's stored index: 0.5 for index 0, 1.5
// for index 2 and 1.0 for any other value (index 1 and damaged values alike).
constexpr double TipClearanceNumber(double index) {
    return index == 0 ? 0.5 : (index == 2 ? 1.5 : 1.0);
}
