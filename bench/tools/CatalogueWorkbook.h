#pragma once

#include <QByteArray>
#include <QString>

// Workbooks for measuring the fan-data workbook reader: a catalogue as a
// maker ships it, and packages made to exhaust a careless reader.

// Writes `curves` model blocks spread over `sheets` sheets as an .xlsx file.
bool WriteCatalogueWorkbook(const QString& path, int curves, int sheets);

// Writes a package whose parts are the given XML: `sheets` sheets that all
// hold `sheetXml`, and the shared strings `sharedXml` when not empty.
bool WritePackage(const QString& path, const QByteArray& sheetXml, int sheets, const QByteArray& sharedXml);

// Encrypts `plain` as DATA.def in `folder`, as the maker ships it.
bool WriteDataDef(const QString& folder, const QByteArray& plain);
