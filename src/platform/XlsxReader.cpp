/*
 * Reads cell values from an xlsx workbook held in memory. It opens the zip package, follows the
 * package relationships to the workbook part and the workbook relationships to the sheet and
 * shared-string parts, and streams each part through QXmlStreamReader. Bytes, tokens, strings,
 * characters, cells and sheets are all counted against limits. Going over one calls Refuse, which
 * also flags the load as over-limit, while malformed input calls Fail; both discard everything
 * loaded so far. Text lives in one character pool with end offsets, and each sheet keeps its cells
 * sorted by row and column so lookups can binary-search.
 */
#include "platform/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <system_error>
#include <zip.h>

namespace {} // namespace

// An open zip archive over a memory buffer.
class XlsxPackage {
public:
    // The buffer source is created without ownership of the bytes (freep 0), so the caller's
    // buffer must outlive the package. The archive takes over the source once it opens; if opening
    // fails, the source is freed here.
    explicit XlsxPackage(QByteArrayView bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source =
            zip_source_buffer_create(bytes.data(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        if (source) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
            if (!m_zip)
                zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    // The archive is opened read-only, so it is discarded rather than closed, and nothing is
    // written back.
    ~XlsxPackage() {
        if (m_zip)
            zip_discard(m_zip);
    }
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // Looks up the exact stored name, including its case.
    bool Has(const QString& name) const {
        return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    }
    zip_t* Zip() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

namespace {

// The uncompressed bytes of one part, read as the XML reader asks for them.
// The bytes are counted against the part and package limits whatever the
// zip headers claim, and against a limit per XML token.
class PartDevice : public QIODevice {
public:
    // Damaged is a zip read error. TooLarge means a byte limit was passed, and TokenTooLong means
    // too many bytes were read since the last token.
    enum class Fault { None, Damaged, TooLarge, TokenTooLong };

    // packageBytes refers to a counter shared by every part of one load, so the package total
    // keeps growing from part to part.
    PartDevice(zip_file_t* file, qint64 partLimit, qint64& packageBytes, qint64 packageLimit)
        : m_file(file), m_partLimit(partLimit), m_packageBytes(packageBytes), m_packageLimit(packageLimit) {
        // The device is unbuffered, so each read reaches readData and the counts follow exactly
        // what the XML reader pulls.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~PartDevice() override { zip_fclose(m_file); }

    bool isSequential() const override { return true; }
    Fault Failure() const { return m_fault; }
    // A token has been read: the next may take kMaxTokenBytes again.
    void TokenDone() { m_sinceToken = 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // After a fault every read fails, so the XML reader stops instead of reading further.
        if (m_fault != Fault::None)
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        if (n < 0)
            return Stop(Fault::Damaged);
        m_partBytes += n;
        m_packageBytes += n;
        m_sinceToken += n;
        // The limits apply to decompressed bytes, so a header that understates a size is still
        // caught. With a part limit of 1000, reads of 600 and 600 reach 1200 and fail.
        if (m_partBytes > m_partLimit || m_packageBytes > m_packageLimit)
            return Stop(Fault::TooLarge);
        // m_sinceToken counts the bytes since the last TokenDone, so one enormous tag or text
        // fails even when the part limit would allow it.
        if (m_sinceToken > XlsxReader::kMaxTokenBytes)
            return Stop(Fault::TokenTooLong);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Stop(Fault fault) {
        m_fault = fault;
        return -1;
    }

    zip_file_t* m_file;
    qint64 m_partLimit;
    qint64& m_packageBytes;
    qint64 m_packageLimit;
    qint64 m_partBytes = 0;
    qint64 m_sinceToken = 0;
    Fault m_fault = Fault::None;
};

// "AB12" → column 27, row 11 (0-based); false when malformed.
bool ParseCellRef(QStringView ref, int& row, int& col) {
    // Only upper-case letters count. The column is read in base 26 with A as 1, so "B3" gives
    // column 1 and row 2. Each step is checked against the limits before the value could overflow.
    qsizetype i = 0;
    long long c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        c = c * 26 + (ref[i].unicode() - u'A' + 1);
        if (c > XlsxReader::kMaxColumns)
            return false;
        ++i;
    }
    // No letters, or no digits after them, makes the reference invalid.
    if (i == 0 || i == ref.size())
        return false;
    long long r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < u'0' || ref[i] > u'9')
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > XlsxReader::kMaxRows)
            return false;
    }
    // Row 0 does not exist in cell references.
    if (r < 1)
        return false;
    row = static_cast<int>(r - 1);
    col = static_cast<int>(c - 1);
    return true;
}

// "1" gives row 0. "0", a negative number, a non-number or a row past kMaxRows fails.
bool ParseRowNumber(QStringView text, int& row) {
    bool ok = false;
    const long long r = text.toLongLong(&ok);
    if (!ok || r < 1 || r > XlsxReader::kMaxRows)
        return false;
    row = static_cast<int>(r - 1);
    return true;
}

bool ParseDouble(QStringView text, double& value) {
    // The text is copied as ASCII into a stack buffer for from_chars, which is locale-independent.
    // Anything non-ASCII, or 64 characters or longer, is refused.
    char buf[64];
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() >= qsizetype(sizeof buf))
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t u = t[i].unicode();
        if (u > 0x7F)
            return false;
        buf[i] = static_cast<char>(u);
    }
    const char* end = buf + t.size();
    const auto res = std::from_chars(buf, end, value);
    // The whole text must be consumed, so " 2.5 " reads 2.5 but "2,5" fails.
    return res.ec == std::errc() && res.ptr == end;
}

// Office writes characters that XML cannot hold as _xHHHH_.
QString DecodeEscapes(const QString& s) {
    // Text without "_x" is returned as it is, with no copy built.
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The pattern is "_x", four characters and "_", as in "_x000D_", which becomes U+000D. If
        // the four characters are not hexadecimal, the text is kept literally.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = QStringView(s).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(static_cast<char16_t>(code)));
                i += 6;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

// A relationship target is relative to the folder of the part that names it,
// or absolute from the package root. Targets outside the package are refused.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
    // With base "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and
    // "/xl/styles.xml" gives "xl/styles.xml". "../../x" cleans to "../x" and is refused with an
    // empty result.
    QString path = target.startsWith(u'/') ? target.mid(1) : baseFolder + target;
    path = QDir::cleanPath(path);
    if (path.startsWith(QLatin1String("../")) || path == QLatin1String("..") || path.startsWith(u'/'))
        return QString();
    return path;
}

// "xl/workbook.xml" gives "xl/", and a name without a slash gives an empty folder.
QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

} // namespace

// One part being read: its bytes streamed from the zip into the XML reader.
class XlsxPart {
public:
    // tokens refers to a counter shared by all parts of one load. A missing part or a failed stat
    // leaves m_device null, and Fault then reports the part as missing.
    XlsxPart(zip_t* zip, const QString& name, qint64 partLimit, qint64& packageBytes, qint64 packageLimit,
             qint64& tokens, qint64 tokenLimit)
        : m_name(name), m_tokens(tokens), m_tokenLimit(tokenLimit) {
        const QByteArray utf8 = name.toUtf8();
        const zip_int64_t index = zip_name_locate(zip, utf8.constData(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        if (index < 0 || zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
            return;
        // A declared size over the limit is refused before any decompression. When the size is
        // absent or understated, PartDevice still counts the real bytes.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(partLimit)) {
            m_declaredTooLarge = true;
            return;
        }
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
        if (!file)
            return;
        m_device = std::make_unique<PartDevice>(file, partLimit, packageBytes, packageLimit);
        xml.setDevice(m_device.get());
    }

    const QString& Name() const { return m_name; }

    // The next token; false at the end of the part or at a fault.
    bool Next() {
        if (!m_device || xml.atEnd() || m_tooManyTokens)
            return false;
        // The token count covers the whole workbook, not just this part.
        if (++m_tokens > m_tokenLimit) {
            m_tooManyTokens = true;
            return false;
        }
        // The per-token byte count restarts before each token is read.
        m_device->TokenDone();
        xml.readNext();
        // False means either the end of the part or an error; callers ask Fault which it was.
        return !xml.atEnd() && !xml.hasError();
    }

    // Why a read of the part stopped short, empty when it was whole and well
    // formed; `overLimit` tells a part too large from a damaged one.
    QString Fault(bool& overLimit) const {
        overLimit = false;
        // The causes are checked from the most specific to the least. A device fault also leaves
        // the XML reader in an error state, so the device is asked before the XML error.
        if (!m_device) {
            overLimit = m_declaredTooLarge;
            return m_declaredTooLarge ? QStringLiteral("Part %1 is too large.").arg(m_name)
                                      : QStringLiteral("Part %1 is missing.").arg(m_name);
        }
        if (m_tooManyTokens) {
            overLimit = true;
            return QStringLiteral("The workbook holds more than %1 XML tags and texts.").arg(m_tokenLimit);
        }
        switch (m_device->Failure()) {
        case PartDevice::Fault::Damaged:
            return QStringLiteral("Part %1 is damaged.").arg(m_name);
        case PartDevice::Fault::TooLarge:
            overLimit = true;
            return QStringLiteral("Part %1 is too large.").arg(m_name);
        case PartDevice::Fault::TokenTooLong:
            overLimit = true;
            return QStringLiteral("Part %1 holds a text or tag too long to read.").arg(m_name);
        case PartDevice::Fault::None:
            break;
        }
        if (xml.hasError())
            return QStringLiteral("Part %1 is broken: %2").arg(m_name, xml.errorString());
        return QString();
    }

    // The field is public so callers can inspect the current token in place.
    QXmlStreamReader xml;

private:
    QString m_name;
    std::unique_ptr<PartDevice> m_device;
    bool m_declaredTooLarge = false;
    qint64& m_tokens;
    qint64 m_tokenLimit;
    bool m_tooManyTokens = false;
};

// ends[i] is where string i stops. For the strings "ab" and "c", characters is "abc" and ends is
// {2,3}, so At(1) takes mid(2,1), which is "c".
QString XlsxReader::StringPool::At(qsizetype i) const {
    const qsizetype start = i == 0 ? 0 : ends[static_cast<std::size_t>(i - 1)];
    return characters.mid(start, ends[static_cast<std::size_t>(i)] - start);
}

// Returns false so a caller can write return Fail(...). Releasing the sheets' capacity gives back
// the memory a large load took.
bool XlsxReader::Fail(const QString& why) {
    m_error = why;
    m_strings = StringPool();
    m_sheets.clear();
    m_sheets.shrink_to_fit();
    return false;
}

// Marks the load as refused by a limit rather than by damage.
bool XlsxReader::Refuse(const QString& why) {
    Fail(why);
    m_overLimit = true;
    return false;
}

// An empty fault means the part was read whole and well formed.
bool XlsxReader::Finish(XlsxPart& part) {
    bool overLimit = false;
    const QString why = part.Fault(overLimit);
    if (why.isEmpty())
        return true;
    return overLimit ? Refuse(why) : Fail(why);
}

// Passes the load-wide byte and token counters by reference, so every part adds to the same
// totals.
XlsxPart XlsxReader::OpenPart(const XlsxPackage& package, const QString& name) {
    return XlsxPart(package.Zip(), name, m_partLimit, m_packageBytes, m_totalLimit, m_tokensRead,
                    m_limits.tokens);
}

bool XlsxReader::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Cannot open %1.").arg(path));
    // The file's size is checked before its bytes are read into memory.
    if (file.size() > m_totalLimit)
        return Refuse(QStringLiteral("The file is too large."));
    const QByteArray bytes = file.readAll();
    // bytes lives until Load returns, which keeps the buffer behind the zip source valid.
    return Load(bytes);
}

bool XlsxReader::ReadRelationships(const XlsxPackage& zip, const QString& name,
                                   std::vector<Relationship>& out) {
    XlsxPart part = OpenPart(zip, name);
    // Each relationship part may name the sheets plus a fixed number of other parts.
    const qint64 limit = m_limits.sheets + kOtherRelationships;
    while (part.Next()) {
        if (part.xml.isStartElement() && part.xml.name() == u"Relationship") {
            if (static_cast<qint64>(out.size()) >= limit)
                return Refuse(QStringLiteral("Part %1 names more than %2 parts.").arg(name).arg(limit));
            const auto a = part.xml.attributes();
            // Missing attributes give empty strings, and such entries never match a type or id
            // used later.
            out.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                           a.value(QLatin1String("Target")).toString()});
        }
    }
    return Finish(part);
}

bool XlsxReader::Load(QByteArrayView bytes) {
    m_error.clear();
    m_overLimit = false;
    m_strings = StringPool();
    m_sheets.clear();
    m_packageBytes = 0;
    m_tokensRead = 0;
    m_cellsRead = 0;

    XlsxPackage zip(bytes);
    if (!zip.IsOpen())
        return Fail(QStringLiteral("The file is not a zip archive."));

    // The workbook part is named by the package relationships; Office always
    // puts it at xl/workbook.xml.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // Without package relationships, the workbook is assumed to be at xl/workbook.xml.
    if (zip.Has(QStringLiteral("_rels/.rels"))) {
        std::vector<Relationship> rels;
        if (!ReadRelationships(zip, QStringLiteral("_rels/.rels"), rels))
            return false;
        for (const auto& rel : rels)
            if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
                // Uses the first officeDocument relationship. A target outside the package
                // resolves to empty and fails below.
                workbookPart = ResolveTarget(QString(), rel.target);
                break;
            }
    }
    if (workbookPart.isEmpty())
        return Fail(QStringLiteral("The package names no workbook part."));

    const QString folder = FolderOf(workbookPart);
    std::vector<Relationship> rels;
    // For "xl/workbook.xml" this reads "xl/_rels/workbook.xml.rels". A missing part fails the
    // load.
    if (!ReadRelationships(zip, folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + ".rels",
                           rels))
        return false;
    QHash<QString, QString> relById;
    // With duplicate ids, QHash::insert keeps the last target.
    for (const auto& rel : rels)
        relById.insert(rel.id, rel.target);

    // Sheets in workbook order, each with the part its r:id names.
    std::vector<std::pair<QString, QString>> sheetParts;
    {
        XlsxPart part = OpenPart(zip, workbookPart);
        while (part.Next()) {
            if (!part.xml.isStartElement() || part.xml.name() != u"sheet")
                continue;
            if (static_cast<qint64>(sheetParts.size()) >= m_limits.sheets)
                return Refuse(QStringLiteral("The workbook has more than %1 sheets.").arg(m_limits.sheets));
            const auto a = part.xml.attributes();
            QString id;
            // The attribute is matched by local name, ignoring its prefix, so r:id is found. If
            // several carry that name, the last one wins.
            for (const auto& attr : a)
                if (attr.name() == u"id")
                    id = attr.value().toString();
            const auto rel = relById.constFind(id);
            const QString target = rel == relById.constEnd() ? QString() : ResolveTarget(folder, *rel);
            if (target.isEmpty())
                return Fail(QStringLiteral("Sheet %1 has no part.").arg(a.value(QLatin1String("name"))));
            sheetParts.emplace_back(a.value(QLatin1String("name")).toString(), target);
        }
        if (!Finish(part))
            return false;
    }

    // Only the first sharedStrings relationship is read. Without one the pool starts empty and
    // every shared-string cell is dropped.
    for (const auto& rel : rels)
        if (rel.type.endsWith(QLatin1String("/sharedStrings"))) {
            const QString target = ResolveTarget(folder, rel.target);
            if (target.isEmpty())
                return Fail(QStringLiteral("The shared strings lie outside the package."));
            XlsxPart part = OpenPart(zip, target);
            if (!ReadSharedStrings(part))
                return false;
            break;
        }
    // Fixed before the sheets are read: inline strings are added to the same pool later, and a
    // shared index must stay below this count so it cannot reach them.
    m_sharedCount = m_strings.Count();

    // The sheets are sized first so each carries its name while it is read. A failure clears them
    // all through Fail.
    m_sheets.resize(sheetParts.size());
    for (std::size_t s = 0; s < sheetParts.size(); ++s) {
        m_sheets[s].name = sheetParts[s].first;
        XlsxPart part = OpenPart(zip, sheetParts[s].second);
        if (!ReadSheet(part, m_sheets[s]))
            return false;
        FinishSheet(m_sheets[s]);
    }
    return true;
}

bool XlsxReader::AddString(const QString& text, std::int32_t& index) {
    // Each string's index is its position in the pool, so the count check also keeps the index
    // within std::int32_t.
    if (m_strings.Count() >= m_limits.strings)
        return Refuse(QStringLiteral("The workbook holds more than %1 strings.").arg(m_limits.strings));
    if (m_strings.characters.size() + text.size() > m_limits.characters)
        return Refuse(
            QStringLiteral("The workbook holds more than %1 characters of text.").arg(m_limits.characters));
    index = static_cast<std::int32_t>(m_strings.Count());
    m_strings.characters += text;
    m_strings.ends.push_back(m_strings.characters.size());
    return true;
}

bool XlsxReader::TextFits(const QString& text, qsizetype more) {
    // The text still being gathered is counted together with the pool, so the limit holds before
    // the text is added.
    if (m_strings.characters.size() + text.size() + more > m_limits.characters)
        return Refuse(
            QStringLiteral("The workbook holds more than %1 characters of text.").arg(m_limits.characters));
    return true;
}

// The text of a <si> or <is> element: its <t> runs, without phonetic runs.
// The part stands on the element's start and ends on its end.
bool XlsxReader::ReadStringItem(XlsxPart& part, QString& text) {
    // depth starts at 1 for the element already opened. phonetic counts open rPh elements, so
    // <si><t>A</t><rPh><t>a</t></rPh></si> gives "A".
    int phonetic = 0;
    int depth = 1;
    int inText = 0;
    while (depth > 0 && part.Next()) {
        const QXmlStreamReader& r = part.xml;
        if (r.isStartElement()) {
            ++depth;
            if (r.name() == u"rPh")
                ++phonetic;
            else if (r.name() == u"t")
                ++inText;
        } else if (r.isEndElement()) {
            --depth;
            if (r.name() == u"rPh")
                --phonetic;
            else if (r.name() == u"t")
                --inText;
        } else if (r.isCharacters() && inText > 0 && phonetic == 0) {
            if (!TextFits(text, r.text().size()))
                return false;
            text += r.text();
        }
    }
    // If the part ended before the element closed, Finish reports any fault it knows of, and
    // otherwise the string is reported as cut off.
    if (depth > 0)
        return Finish(part) && Fail(QStringLiteral("Part %1 ends inside a string.").arg(part.Name()));
    // Escapes are decoded only once the whole text is gathered, because a sequence may be split
    // across pieces.
    text = DecodeEscapes(text);
    return true;
}

bool XlsxReader::ReadSharedStrings(XlsxPart& part) {
    // Each <si> becomes the next pool index, in document order, which is the index that sheet
    // cells use.
    while (part.Next()) {
        if (part.xml.isStartElement() && part.xml.name() == u"si") {
            QString text;
            std::int32_t index = 0;
            if (!ReadStringItem(part, text) || !AddString(text, index))
                return false;
        }
    }
    return Finish(part);
}

bool XlsxReader::CountCell() {
    // Every <c> is counted, including cells that are dropped later.
    if (++m_cellsRead > m_limits.cells)
        return Refuse(QStringLiteral("The workbook holds more than %1 cells.").arg(m_limits.cells));
    return true;
}

bool XlsxReader::ReadSheet(XlsxPart& part, Sheet& sheet) {
    QXmlStreamReader& r = part.xml;
    // row and col hold the last position, so cells and rows without references follow on from it.
    int row = -1, col = -1;
    bool inSheetData = false;
    auto broken = [&](const char* what) {
        return Fail(QStringLiteral("Sheet %1: %2.").arg(sheet.name, QLatin1String(what)));
    };
    while (part.Next()) {
        if (r.isEndElement() && r.name() == u"sheetData")
            inSheetData = false;
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        if (name == u"sheetData") {
            inSheetData = true;
            continue;
        }
        // Elements outside sheetData, such as column widths or merges, are skipped.
        if (!inSheetData)
            continue;
        if (name == u"row") {
            const QStringView rAttr = r.attributes().value(QLatin1String("r"));
            // A row without r is the one after the previous row. col is reset so that a cell
            // without a reference starts at column 0.
            if (rAttr.isEmpty()) {
                if (row + 1 >= kMaxRows)
                    return broken("too many rows");
                ++row;
            } else if (!ParseRowNumber(rAttr, row)) {
                return broken("bad row number");
            }
            col = -1;
            continue;
        }
        if (name != u"c")
            continue;
        if (!CountCell())
            return false;

        const auto attrs = r.attributes();
        const QStringView ref = attrs.value(QLatin1String("r"));
        // A cell without r takes the next column of the current row, or row 0 before any row. A
        // reference sets both values, even against the enclosing row.
        if (ref.isEmpty()) {
            if (row < 0)
                row = 0;
            if (col + 1 >= kMaxColumns)
                return broken("too many columns");
            ++col;
        } else if (!ParseCellRef(ref, row, col)) {
            return broken("bad cell reference");
        }
        const QStringView type = attrs.value(QLatin1String("t"));
        const bool sharedText = type == u"s";
        const bool ownText = type == u"inlineStr" || type == u"str";
        const bool formulaText = type == u"str";
        // Types other than these, such as "b" or "e", keep no cell.
        const bool number = type.isEmpty() || type == u"n";

        // The <v> text of numbers and string indexes is short: it is gathered
        // without allocating (a longer one is no valid number anyway).
        char16_t shortValue[64];
        qsizetype shortLength = 0;
        bool hasValue = false, hasInline = false;
        QString text;
        int depth = 1;
        bool inValue = false;
        while (depth > 0 && part.Next()) {
            if (r.isStartElement()) {
                ++depth;
                // Only direct children count: <v> holds the value, and the text of <f> is never
                // collected.
                if (depth == 2 && r.name() == u"v") {
                    hasValue = inValue = true;
                } else if (depth == 2 && r.name() == u"is") {
                    if (!ReadStringItem(part, text))
                        return false;
                    // ReadStringItem has already consumed the closing </is>, so the depth it added
                    // is taken back here.
                    --depth;
                    hasInline = true;
                }
            } else if (r.isEndElement()) {
                --depth;
                inValue = false;
            } else if (r.isCharacters() && inValue && depth == 2) {
                const QStringView piece = r.text();
                if (ownText) {
                    if (!TextFits(text, piece.size()))
                        return false;
                    text += piece;
                } else if (shortLength + piece.size() <= qsizetype(std::size(shortValue))) {
                    for (const QChar ch : piece)
                        shortValue[shortLength++] = ch.unicode();
                } else {
                    // A length past the buffer marks the value as too long, so the cell is
                    // dropped.
                    shortLength = qsizetype(std::size(shortValue)) + 1;
                }
            }
        }
        // Finish and the end-of-document check below then report why the part ended.
        if (depth > 0)
            break; // the part ended inside the cell: Finish tells why

        // Dropped cells still count, so a single cell at row index 4 makes rowCount 5.
        sheet.rowCount = std::max(sheet.rowCount, row + 1);
        Cell cell{row, static_cast<std::uint16_t>(col), CellType::Number, {0.0}};
        const bool shortOk = hasValue && shortLength <= qsizetype(std::size(shortValue));
        const QStringView value(shortValue, shortOk ? shortLength : 0);
        bool keep = false;
        if (sharedText) {
            bool ok = false;
            const qlonglong index = value.trimmed().toLongLong(&ok);
            // With 3 shared strings, only the indexes 0 to 2 are kept.
            if (shortOk && ok && index >= 0 && index < m_sharedCount) {
                cell.type = CellType::Text;
                cell.text = static_cast<std::int32_t>(index);
                keep = true;
            }
        } else if (ownText) {
            if (hasValue || hasInline) {
                cell.type = CellType::Text;
                // A "str" value is decoded here, while inline <is> text was already decoded by
                // ReadStringItem. The cell is kept even with empty text.
                if (!AddString(formulaText ? DecodeEscapes(text) : text, cell.text))
                    return false;
                keep = true;
            }
        } else if (number) {
            keep = shortOk && ParseDouble(value, cell.number);
        }
        if (keep)
            sheet.cells.push_back(cell);
    }
    if (!Finish(part))
        return false;
    // A part that stops inside sheetData, or before the end of the document, is treated as cut
    // off.
    if (inSheetData || r.tokenType() != QXmlStreamReader::EndDocument)
        return broken("the part ends early");
    return true;
}

// The stable sort keeps document order among cells at the same place, and the loop keeps only the
// last of each run. The cells (0,1,x), (0,0), (0,1,y) become (0,0), (0,1,y).
void XlsxReader::FinishSheet(Sheet& sheet) {
    // Writers emit cells in order; anything else is sorted, the later of two
    // cells at one place winning.
    std::vector<Cell>& cells = sheet.cells;
    auto before = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; };
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool replacedLater =
            i + 1 < cells.size() && cells[i].row == cells[i + 1].row && cells[i].col == cells[i + 1].col;
        if (!replacedLater)
            cells[kept++] = cells[i];
    }
    cells.resize(kept);
    cells.shrink_to_fit();
}

const XlsxReader::Cell* XlsxReader::Find(int sheet, int row, int col) const {
    // The binary search relies on FinishSheet's sorted, duplicate-free cells. An unknown row is
    // simply not found.
    if (sheet < 0 || sheet >= SheetCount() || col < 0 || col >= kMaxColumns)
        return nullptr;
    const auto& cells = m_sheets[static_cast<std::size_t>(sheet)].cells;
    const auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(row, col),
                                     [](const Cell& c, const std::pair<int, int>& key) {
                                         return c.row != key.first ? c.row < key.first : c.col < key.second;
                                     });
    if (it == cells.end() || it->row != row || it->col != col)
        return nullptr;
    return &*it;
}

QString XlsxReader::SheetName(int sheet) const {
    if (sheet < 0 || sheet >= SheetCount())
        return QString();
    return m_sheets[static_cast<std::size_t>(sheet)].name;
}

int XlsxReader::RowCount(int sheet) const {
    if (sheet < 0 || sheet >= SheetCount())
        return 0;
    return m_sheets[static_cast<std::size_t>(sheet)].rowCount;
}

bool XlsxReader::CellText(int sheet, int row, int col, QString* text) const {
    const Cell* c = Find(sheet, row, col);
    if (!c || c->type != CellType::Text)
        return false;
    // Passing a null text only tests whether the cell holds text.
    if (text)
        *text = m_strings.At(c->text);
    return true;
}

double XlsxReader::CellNumber(int sheet, int row, int col) const {
    const Cell* c = Find(sheet, row, col);
    // A missing cell or a text cell also reads 0, the same as a stored 0.
    return c && c->type == CellType::Number ? c->number : 0.0;
}
