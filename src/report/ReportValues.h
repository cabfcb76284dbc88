#pragma once

#include <QString>

class CTARVIKDoc;
class CPrnGridView;

// What the report's cells print for the current compared fan of a project
// (ShownFans::Current()): values in the printing units (unit table B), labels in the
// print language of the document's context.
namespace ReportValues {

// Print-language texts the values use.
inline constexpr int kPrintTextFan = 80000;      // "Fan: "
inline constexpr int kPrintTextDate = 80001;     // "Date: "
inline constexpr int kPrintTextCustomer = 80002; // "Customer: "
inline constexpr int kPrintTextPhone = 80003;    // "Phone: "
inline constexpr int kPrintTextFlow = 80017;
inline constexpr int kPrintTextStatic = 80018;
inline constexpr int kPrintTextDynamic = 80019;
inline constexpr int kPrintTextTotal = 80020;
inline constexpr int kPrintTextPower = 80021;
inline constexpr int kPrintTextEfficiency = 80022;
inline constexpr int kPrintTextSoundPower = 80023;
inline constexpr int kPrintTextSoundPressure = 80029;
inline constexpr int kPrintTextStaticEfficiency = 80047;
inline constexpr int kPrintTextFreeInlet = 880;
inline constexpr int kPrintTextDuctedInlet = 890;
// ErP sheet.
inline constexpr int kPrintTextOverallEfficiency = 5589;
inline constexpr int kPrintTextWithSpeedDrive = 8043;
inline constexpr int kPrintTextWithoutSpeedDrive = 8049;
inline constexpr int kPrintTextCompliant = 8047;
inline constexpr int kPrintTextNotCompliant = 5669;
inline constexpr int kPrintTextMeetsRegulation = 8000;
inline constexpr int kPrintTextFailsRegulation = 8001;

} // namespace ReportValues

// The text of value code `code` ("/v" cells, ValueCode); empty for a code
// without a value or without a current fan. The fan codes make that compared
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
