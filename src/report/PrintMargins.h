#pragma once

#include "platform/ProfileKeys.h"

// Page margins in 1/96 inch, kept in the profile (ProfileKeys::kTopMargin
// and its siblings); without settings, their defaults.
struct PrintMargins {
    int top = ProfileKeys::kTopMargin.DefaultLiteral();
    int left = ProfileKeys::kLeftMargin.DefaultLiteral();
    int bottom = ProfileKeys::kBottomMargin.DefaultLiteral();
    int right = ProfileKeys::kRightMargin.DefaultLiteral();

    bool operator==(const PrintMargins&) const = default;
};

PrintMargins ReadPrintMargins(const Settings& settings);
void WritePrintMargins(Settings& settings, const PrintMargins& margins);
