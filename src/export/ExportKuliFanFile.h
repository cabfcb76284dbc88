#pragma once

#include <QDateTime>

class CTARVIKDoc;
class KuliFilePrompt;

// Writes comparison fan `fan` as a KULI fan file (.kuliMfan) at the place the
// user chooses. The caller has made `fan` the current fan, set the series and
// row indexes to its series row with that row's characteristic loaded, and
// filled unit table B. Out-of-range indexes, Cancel or a file that cannot be
// written: nothing is written and nothing is reported.
void ExportKuliFanFile(CTARVIKDoc& doc, int fan, KuliFilePrompt& prompt,
                       const QDateTime& now = QDateTime::currentDateTime());
