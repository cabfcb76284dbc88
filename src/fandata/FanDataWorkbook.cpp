/*
 * Loads the encrypted fan-data workbook into the global curve map. It first checks the file size,
 * then decrypts the file in memory, parses it as a workbook, and counts all model blocks before
 * reading any. Each failure is reported through the caller's message callback, and the map keeps
 * its previous content.
 */
#include "fandata/FanDataWorkbook.h"

#include "platform/DecryptConfigFile.h"
#include "platform/Format.h"
#include "platform/XlsxReader.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The conditions text had a 50-character field with its terminator.
constexpr qsizetype kMaxConditions = 49;

// Cuts the text to 49 UTF-16 units. It drops a high surrogate left at the end so no half character
// pair remains.
QString FitConditions(QString text) {
    if (text.size() > kMaxConditions) {
        text.truncate(kMaxConditions);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

constexpr const char* kCaption = "Brisanto";

} // namespace

bool ReadFanDataBlocks(const XlsxReader& book, FanCurveMap& map, QString* why) {
    qint64 blocks = 0;
    for (int s = 0; s < book.SheetCount(); ++s)
        blocks += (book.RowCount(s) + kFanDataBlockRows - 1) / kFanDataBlockRows;
    if (blocks > kMaxFanDataBlocks) {
        if (why)
            *why = QStringLiteral("The workbook holds more than %1 model blocks.").arg(kMaxFanDataBlocks);
        return false;
    }
    for (int s = 0; s < book.SheetCount(); ++s) {
        const int rows = book.RowCount(s);
        for (int b = 0; b < rows; b += kFanDataBlockRows) {
            QString name;
            if (!book.CellText(s, b, 0, &name))
                name = QFormat("Modello non trovato sheet %d row %d col %d", s, b + 1, 0);

            CDatFan curve;
            QString conditions;
            if (book.CellText(s, b + 1, 0, &conditions))
                curve.conditions = FitConditions(conditions);

            // Compares the flow in column 1 of the last point row (b + 15) with that of the first
            // point row (b + 4).
            const bool risingFlow = book.CellNumber(s, b + 15, 1) > book.CellNumber(s, b + 4, 1);
            for (int k = 0; k < CDatFan::kPoints; ++k) {
                // For a rising block, row k goes to point 11 - k, so the highest flow ends up at
                // point 0.
                const int point = risingFlow ? CDatFan::kPoints - 1 - k : k;
                for (int c = 0; c < CDatFan::kColumns; ++c)
                    curve.table[point][c] = book.CellNumber(s, b + 4 + k, c + 1);
            }
            // A later block with the same name replaces the earlier one.
            map.insert(name, curve);
        }
    }
    return true;
}

void LoadFanDataWorkbook(const QString& sharedFolder, const WorkbookMessageFn& message,
                         const std::function<QString()>& loadFailedText, QByteArrayView passPhrase) {
    const QString source = QDir(sharedFolder).filePath(QStringLiteral("DATA.def"));
    // The failure message is the caller's text, followed by a line with the reason when there is
    // one.
    auto refuse = [&](const QString& why) {
        if (message) {
            QString text = loadFailedText ? loadFailedText() : QString();
            if (!why.isEmpty())
                text += QLatin1Char('\n') + why;
            message(text, QString::fromLatin1(kCaption));
        }
    };
    if (QFileInfo(source).size() > kMaxFanDataFileSize) {
        refuse(QStringLiteral("The file is larger than %1 MB.").arg(kMaxFanDataFileSize / (1024 * 1024)));
        return;
    }
    QByteArray plain;
    if (!DecryptConfigFile(source, passPhrase, plain)) {
        if (message)
            message(QStringLiteral("Error decrypt ") + QDir::toNativeSeparators(source),
                    QString::fromLatin1(kCaption));
        return;
    }
    XlsxReader book;
    const bool loaded = book.Load(plain);
    // The decrypted bytes are zeroed before the buffer is released.
    plain.fill('\0');
    plain = QByteArray();
    if (!loaded) {
        // Only a workbook over the reader's limits gives a reason line. Other parse failures show
        // the caller's text alone.
        refuse(book.OverLimit() ? book.ErrorText() : QString());
        return;
    }
    QString why;
    // Reading goes straight into the global map; a refused book leaves it unchanged.
    if (!ReadFanDataBlocks(book, g_mapDatFan, &why))
        refuse(why);
}
