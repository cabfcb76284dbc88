#pragma once

#include <QString>

class CTARVIKDoc;
class CPrnGridView;

// What the report's cells print for the current compared fan of a project
// (ShownFans::Current()): values in the printing units (unit table B), labels in the
// print language of the document's context.
namespace ReportValues {

// Print texts the values use.
inline constexpr int kTextFan = 80000;
inline constexpr int kTextDate = 80001;
inline constexpr int kTextCustomer = 80002;
inline constexpr int kTextPhone = 80003;
inline constexpr int kTextFlow = 80017;
inline constexpr int kTextStatic = 80018;
inline constexpr int kTextDynamic = 80019;
inline constexpr int kTextTotal = 80020;
inline constexpr int kTextPower = 80021;
inline constexpr int kTextEfficiency = 80022;
inline constexpr int kTextSoundPower = 80023;
inline constexpr int kTextSoundPressure = 80029;
inline constexpr int kTextStaticEfficiency = 80047;
inline constexpr int kTextFreeInlet = 880;
inline constexpr int kTextDuctedInlet = 890;

// The fan that code 10001 + i makes current: compared fans 0 to 14, one per
// curve colour of the comparison sheet.
inline constexpr int kFirstFanCode = 10001;
inline constexpr int kLastFanCode = 10015;

} // namespace ReportValues

// The text of value code `code` ("/v" cells); empty for a code without a
// value or without a current fan. Codes 10001 to 10015 make that compared
// fan current. Returns text.
QString GetTemplateValue(CTARVIKDoc& doc, int code, QString& text);

// The performance-table cell of `quantity` (1 flow, 2 static, 3 dynamic,
// 4 total pressure, 5 shaft power, 6 efficiency, 7 static efficiency) at
// template row 4 to 15 for the current fan, in the printing units; the value
// before the unit conversion is returned. Other quantities and rows, no
// current fan or no loaded series give an empty text and 0.
double GetTableCell(CTARVIKDoc& doc, int quantity, int templateRow, QString& text);

// Appends the sheets the print switches ask for, for the current fan, each
// group ending with a page break.
void AddPrintTemplates(CTARVIKDoc& doc, CPrnGridView& view);
