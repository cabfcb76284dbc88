#pragma once

#include "fandata/FanCurveMap.h"
#include "platform/ConfigDefaults.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

class XlsxReader;

// The fan-data workbook: every measured characteristic of the catalogue, in
// blocks of 17 rows per model on each sheet (row 0 the model name, row 1 the
// test conditions, rows 4 to 15 the 12 points with their 10 values in
// columns 1 to 10).
inline constexpr int kFanDataBlockRows = 17;

// The most model blocks a workbook may hold, counted over the used rows of
// every sheet: ten times a large catalogue (5,000 curves), and a map of
// some 50 MB.
inline constexpr int kMaxFanDataBlocks = 50'000;
// The largest DATA.def taken; a catalogue of 5,000 curves is some 5 MB.
inline constexpr qint64 kMaxFanDataFileSize = qint64(32) * 1024 * 1024;

// Reads every block of every sheet into `map`, replacing entries of the same
// name. Point 0 always gets the highest flow: a block written in rising flow
// is stored backwards. A book of more than kMaxFanDataBlocks blocks is
// refused whole: false, the map untouched and the reason in `why`.
bool ReadFanDataBlocks(const XlsxReader& book, FanCurveMap& map, QString* why = nullptr);

using WorkbookMessageFn = std::function<void(const QString& text, const QString& caption)>;

// Decrypts "DATA.def" of `sharedFolder` in memory and reads it into
// g_mapDatFan. On failure it shows "Error decrypt <path>" (file unreadable)
// or `loadFailedText()` (not a readable workbook, also a wrong pass phrase;
// for a workbook too large to take, followed by a line saying why) and
// leaves the map as it was.
void LoadFanDataWorkbook(const QString& sharedFolder, const WorkbookMessageFn& message,
                         const std::function<QString()>& loadFailedText,
                         QByteArrayView passPhrase = ConfigDefaults::kWorkbookPassPhrase);
