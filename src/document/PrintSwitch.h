#pragma once

#include <array>
#include <cstdint>

class CTARVIKDoc;

// The print switches of a project: which sheets a print holds, numbered 1 to
// 6 as the print options list them. The document keeps one field for each
// (m_nPrintGraphPanoramic to m_nPrintCompare); a switch is on when its field
// is not 0.
enum class PrintSwitch : int {
    Panoramic = 1, // a fan's one-page view: result sheets, chart and noise picture
    Chart = 2,     // result sheets and the performance chart
    Noise = 3,     // result sheets, the noise sheet and its picture
    Datasheet = 4, // result sheets and the impeller data sheet
    Table = 5,     // result sheets and the performance table
    Compare = 6,   // the comparison sheet, once after all fans
};

// The six in the order the print options list them.
inline constexpr std::array<PrintSwitch, 6> kPrintSwitches{PrintSwitch::Panoramic, PrintSwitch::Chart,
                                                           PrintSwitch::Noise,     PrintSwitch::Datasheet,
                                                           PrintSwitch::Table,     PrintSwitch::Compare};

// The document's field of switch `which`, to read; the print options
// change it (CTARVIKDoc::SetPrintOptions).
const int32_t& PrintSwitchField(const CTARVIKDoc& doc, PrintSwitch which);

// Whether switch `which` of the document is on.
bool IsPrintSwitchOn(const CTARVIKDoc& doc, PrintSwitch which);
