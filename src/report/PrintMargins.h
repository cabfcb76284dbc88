#pragma once

class Settings;

// Page margins in 1/96 inch, kept in the "Options" profile values
// "TopMargin", "LeftMargin", "BottomMargin" and "RightMargin".
struct PrintMargins {
    int top = 0;
    int left = 30;
    int bottom = 30;
    int right = 0;

    bool operator==(const PrintMargins&) const = default;
};

PrintMargins ReadPrintMargins(const Settings& settings);
void WritePrintMargins(Settings& settings, const PrintMargins& margins);
