/*
 * Moves the four page margins between the profile and a PrintMargins, one profile key per side, in
 * the order top, left, bottom, right.
 */
#include "report/PrintMargins.h"

#include "platform/ProfileKeys.h"

PrintMargins ReadPrintMargins(const Settings& settings) {
    PrintMargins m;
    m.top = ProfileKeys::kTopMargin.Get(settings);
    m.left = ProfileKeys::kLeftMargin.Get(settings);
    m.bottom = ProfileKeys::kBottomMargin.Get(settings);
    m.right = ProfileKeys::kRightMargin.Get(settings);
    return m;
}

void WritePrintMargins(Settings& settings, const PrintMargins& margins) {
    // Each side is written on its own, with no comparison against the stored value.
    ProfileKeys::kTopMargin.Set(settings, margins.top);
    ProfileKeys::kLeftMargin.Set(settings, margins.left);
    ProfileKeys::kBottomMargin.Set(settings, margins.bottom);
    ProfileKeys::kRightMargin.Set(settings, margins.right);
}
