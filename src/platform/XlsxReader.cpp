#include "platform/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <iterator>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <zip.h>

namespace {

// An open zip archive over a memory buffer, with size-limited part reads.
class ZipPackage {
public:
    ZipPackage(QByteArrayView bytes, qint64 partLimit, qint64 totalLimit)
        : m_partLimit(partLimit), m_totalLimit(totalLimit) {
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
    ~ZipPackage() {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    bool Has(const QString& name) const {
        return m_zip && zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
    }

    // Reads a part; false when it is missing, damaged or over the limits.
    bool Read(const QString& name, QByteArray& out, QString& why) {
        out.clear();
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0) {
            why = QStringLiteral("missing part %1").arg(name);
            return false;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
            why = QStringLiteral("unreadable part %1").arg(name);
            return false;
        }
        // The declared size only sizes the first allocation; the bytes read
        // are counted against the limits whatever the header claims.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(m_partLimit)) {
            why = QStringLiteral("part %1 too large").arg(name);
            return false;
        }
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
        if (!file) {
            why = QStringLiteral("cannot open part %1").arg(name);
            return false;
        }
        if (st.valid & ZIP_STAT_SIZE)
            out.reserve(static_cast<qsizetype>(std::min<zip_uint64_t>(st.size, 64 * 1024 * 1024)));
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
            if (n < 0) {
                why = QStringLiteral("damaged part %1").arg(name);
                return false;
            }
            if (n == 0)
                break;
            m_total += n;
            if (out.size() + n > m_partLimit || m_total > m_totalLimit) {
                why = QStringLiteral("part %1 too large").arg(name);
                return false;
            }
            out.append(buffer, static_cast<qsizetype>(n));
        }
        return true;
    }

private:
    zip_t* m_zip = nullptr;
    qint64 m_partLimit;
    qint64 m_totalLimit;
    qint64 m_total = 0;
};

struct Relationship {
    QString id, type, target;
};

bool ParseRelationships(const QByteArray& xml, std::vector<Relationship>& out) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship") {
            const auto a = r.attributes();
            out.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                           a.value(QLatin1String("Target")).toString()});
        }
    }
    return !r.hasError();
}

// A relationship target is relative to the folder of the part that names it,
// or absolute from the package root. Targets outside the package are refused.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
    QString path = target.startsWith(u'/') ? target.mid(1) : baseFolder + target;
    path = QDir::cleanPath(path);
    if (path.startsWith(QLatin1String("../")) || path == QLatin1String("..") || path.startsWith(u'/'))
        return QString();
    return path;
}

QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// Office writes characters that XML cannot hold as _xHHHH_.
QString DecodeEscapes(const QString& s) {
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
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

// The text of a <si> or <is> element: its <t> runs, without phonetic runs.
// The reader stands on the element's start and ends on its end.
bool ReadRichText(QXmlStreamReader& r, QString& text) {
    int phonetic = 0;
    const int depth0 = 1;
    int depth = depth0;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == u"rPh") {
                ++phonetic;
                ++depth;
            } else if (r.name() == u"t") {
                const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (phonetic == 0)
                    text += t;
            } else {
                ++depth;
            }
        } else if (r.isEndElement()) {
            if (r.name() == u"rPh")
                --phonetic;
            --depth;
        }
    }
    text = DecodeEscapes(text);
    return !r.hasError();
}

// "AB12" → column 27, row 11 (0-based); false when malformed.
bool ParseCellRef(QStringView ref, int& row, int& col) {
    qsizetype i = 0;
    long long c = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') {
        c = c * 26 + (ref[i].unicode() - u'A' + 1);
        if (c > XlsxReader::kMaxColumns)
            return false;
        ++i;
    }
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
    if (r < 1)
        return false;
    row = static_cast<int>(r - 1);
    col = static_cast<int>(c - 1);
    return true;
}

bool ParseRowNumber(QStringView text, int& row) {
    bool ok = false;
    const long long r = text.toLongLong(&ok);
    if (!ok || r < 1 || r > XlsxReader::kMaxRows)
        return false;
    row = static_cast<int>(r - 1);
    return true;
}

bool ParseDouble(QStringView text, double& value) {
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
    return res.ec == std::errc() && res.ptr == end;
}

} // namespace

bool XlsxReader::Fail(const QString& why) {
    m_error = why;
    m_strings.clear();
    m_sheets.clear();
    return false;
}

bool XlsxReader::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot open %1").arg(path));
    if (file.size() > m_totalLimit)
        return Fail(QStringLiteral("file too large"));
    const QByteArray bytes = file.readAll();
    return Load(bytes);
}

bool XlsxReader::Load(QByteArrayView bytes) {
    m_error.clear();
    m_strings.clear();
    m_sheets.clear();

    ZipPackage zip(bytes, m_partLimit, m_totalLimit);
    if (!zip.IsOpen())
        return Fail(QStringLiteral("not a zip archive"));

    QString why;
    QByteArray xml;

    // The workbook part is named by the package relationships; Office always
    // puts it at xl/workbook.xml.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (zip.Has(QStringLiteral("_rels/.rels"))) {
        std::vector<Relationship> rels;
        if (!zip.Read(QStringLiteral("_rels/.rels"), xml, why))
            return Fail(why);
        if (!ParseRelationships(xml, rels))
            return Fail(QStringLiteral("broken package relationships"));
        for (const auto& rel : rels)
            if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
                workbookPart = ResolveTarget(QString(), rel.target);
                break;
            }
    }
    if (workbookPart.isEmpty() || !zip.Read(workbookPart, xml, why))
        return Fail(why.isEmpty() ? QStringLiteral("no workbook part") : why);

    const QString folder = FolderOf(workbookPart);
    std::vector<Relationship> rels;
    const QString relsPart = folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + ".rels";
    QByteArray relsXml;
    if (!zip.Read(relsPart, relsXml, why) || !ParseRelationships(relsXml, rels))
        return Fail(QStringLiteral("broken workbook relationships"));

    QHash<QString, QString> relById;
    for (const auto& rel : rels)
        relById.insert(rel.id, rel.target);

    // Sheets in workbook order, each with the part its r:id names.
    std::vector<std::pair<QString, QString>> sheetParts;
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"sheet") {
                const auto a = r.attributes();
                QString id;
                for (const auto& attr : a)
                    if (attr.name() == u"id")
                        id = attr.value().toString();
                const auto rel = relById.constFind(id);
                const QString part = rel == relById.constEnd() ? QString() : ResolveTarget(folder, *rel);
                if (part.isEmpty())
                    return Fail(QStringLiteral("sheet without part"));
                sheetParts.emplace_back(a.value(QLatin1String("name")).toString(), part);
            }
        }
        if (r.hasError())
            return Fail(QStringLiteral("broken workbook: %1").arg(r.errorString()));
    }

    for (const auto& rel : rels)
        if (rel.type.endsWith(QLatin1String("/sharedStrings"))) {
            const QString part = ResolveTarget(folder, rel.target);
            if (part.isEmpty() || !zip.Read(part, xml, why))
                return Fail(why.isEmpty() ? QStringLiteral("bad shared strings part") : why);
            if (!ParseSharedStrings(xml))
                return Fail(QStringLiteral("broken shared strings"));
            break;
        }

    // The zip is read in turn; the sheets are parsed in parallel, a large
    // one in pieces.
    std::vector<QByteArray> sheetXml(sheetParts.size());
    m_sheets.resize(sheetParts.size());
    for (std::size_t s = 0; s < sheetParts.size(); ++s) {
        m_sheets[s].name = sheetParts[s].first;
        if (!zip.Read(sheetParts[s].second, sheetXml[s], why))
            return Fail(why);
    }
    if (!ParseSheets(sheetXml))
        return false;
    return true;
}

namespace {

// Splits the rows of a large sheet into pieces that start at a "<row "
// tag, each wrapped in <sheetData> so it parses alone; the last piece is
// the document without its rows, so the parts outside the rows are checked
// too. Empty when the sheet is small or not laid out as expected.
std::vector<QByteArray> SplitRows(const QByteArray& xml, qsizetype kPieceBytes) {
    std::vector<QByteArray> pieces;
    if (xml.size() < 2 * kPieceBytes)
        return pieces;
    const QByteArrayView open = "<sheetData>", close = "</sheetData>";
    const qsizetype start = xml.indexOf(open);
    const qsizetype end = xml.lastIndexOf(close);
    if (start < 0 || end < start)
        return pieces;
    const qsizetype bodyStart = start + open.size();
    qsizetype at = bodyStart;
    while (at < end) {
        qsizetype cut = at + kPieceBytes >= end ? end : xml.indexOf("<row ", at + kPieceBytes);
        if (cut < 0 || cut > end)
            cut = end;
        QByteArray piece;
        piece.reserve(cut - at + open.size() + close.size());
        piece.append(open).append(xml.constData() + at, cut - at).append(close);
        pieces.push_back(std::move(piece));
        at = cut;
    }
    pieces.push_back(xml.left(bodyStart) + xml.mid(end));
    return pieces;
}

} // namespace

bool XlsxReader::ParseSheets(std::vector<QByteArray>& sheetXml) {
    struct Job {
        std::size_t sheet;
        const QByteArray* xml;
        bool piece;
        Sheet result;
        bool ok = false;
    };
    std::vector<std::vector<QByteArray>> pieces(sheetXml.size());
    std::vector<Job> jobs;
    for (std::size_t s = 0; s < sheetXml.size(); ++s) {
        pieces[s] = SplitRows(sheetXml[s], m_pieceBytes);
        if (pieces[s].empty())
            jobs.push_back({s, &sheetXml[s], false, {}});
        else
            for (const QByteArray& p : pieces[s])
                jobs.push_back({s, &p, true, {}});
    }

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            try {
                jobs[j].ok = ParseSheet(*jobs[j].xml, jobs[j].result, jobs[j].piece);
            } catch (const std::bad_alloc&) {
                jobs[j].ok = false;
            }
        }
    };
    const std::size_t threads =
        std::min<std::size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 4});
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads: the work is shared among those there are
        }
    }
    work();
    for (auto& t : pool)
        t.join();

    for (std::size_t s = 0; s < sheetXml.size(); ++s) {
        Sheet& sheet = m_sheets[s];
        bool ok = true;
        for (Job& job : jobs) {
            if (job.sheet != s)
                continue;
            ok = ok && job.ok;
            if (!ok)
                break;
            const auto offset = static_cast<std::int32_t>(sheet.strings.size());
            for (Cell c : job.result.cells) {
                if (c.type == CellType::OwnText)
                    c.text += offset;
                sheet.cells.push_back(c);
            }
            for (QString& str : job.result.strings)
                sheet.strings.push_back(std::move(str));
            sheet.rowCount = std::max(sheet.rowCount, job.result.rowCount);
            job.result = Sheet();
        }
        // A piece that does not parse alone (a row without its number, a
        // comment cut in two, or a broken file) sends the sheet back to a
        // reading in one go, whose verdict stands.
        if (!ok && !pieces[s].empty()) {
            const QString name = sheet.name;
            sheet = Sheet();
            sheet.name = name;
            ok = ParseSheet(sheetXml[s], sheet, false);
        }
        if (!ok)
            return Fail(QStringLiteral("broken sheet %1").arg(sheet.name));
        sheetXml[s] = QByteArray();
        pieces[s].clear();
        FinishSheet(sheet);
    }
    return true;
}

bool XlsxReader::ParseSharedStrings(const QByteArray& xml) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            QString text;
            if (!ReadRichText(r, text))
                return false;
            m_strings.push_back(std::move(text));
        }
    }
    return !r.hasError();
}

bool XlsxReader::ParseSheet(const QByteArray& xml, Sheet& sheet, bool piece) const {
    QXmlStreamReader r(xml);
    std::vector<Cell>& cells = sheet.cells;
    int row = -1, col = -1;
    bool inSheetData = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"sheetData")
            inSheetData = false;
        if (!r.isStartElement())
            continue;
        const QStringView name = r.name();
        if (name == u"sheetData") {
            inSheetData = true;
            continue;
        }
        if (!inSheetData)
            continue;
        if (name == u"row") {
            const auto rowAttrs = r.attributes();
            const QStringView rAttr = rowAttrs.value(QLatin1String("r"));
            if (rAttr.isEmpty() && piece && row < 0)
                return false; // its number depends on the rows before the piece
            if (rAttr.isEmpty()) {
                if (row + 1 >= kMaxRows)
                    return false;
                ++row;
            } else if (!ParseRowNumber(rAttr, row)) {
                return false;
            }
            col = -1;
            continue;
        }
        if (name != u"c")
            continue;

        const auto attrs = r.attributes();
        const QStringView ref = attrs.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            if (row < 0)
                row = 0;
            if (col + 1 >= kMaxColumns)
                return false;
            ++col;
        } else if (!ParseCellRef(ref, row, col)) {
            return false;
        }
        const QStringView type = attrs.value(QLatin1String("t"));
        const bool sharedText = type == u"s";
        const bool ownText = type == u"inlineStr" || type == u"str";
        const bool number = type.isEmpty() || type == u"n";

        // The <v> text of numbers and string indexes is short: it is gathered
        // without allocating (a longer one is no valid number anyway).
        char16_t shortValue[64];
        qsizetype shortLength = 0;
        bool hasValue = false, hasInline = false;
        QString text;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == u"c")
                break;
            if (!r.isStartElement())
                continue;
            if (r.name() == u"v") {
                hasValue = true;
                while (!r.atEnd()) {
                    r.readNext();
                    if (r.isCharacters()) {
                        const QStringView piece = r.text();
                        if (ownText) {
                            text += piece;
                        } else if (shortLength + piece.size() <= qsizetype(std::size(shortValue))) {
                            for (const QChar ch : piece)
                                shortValue[shortLength++] = ch.unicode();
                        } else {
                            shortLength = qsizetype(std::size(shortValue)) + 1;
                        }
                    } else if (r.isEndElement() || r.hasError()) {
                        break;
                    } else if (r.isStartElement()) {
                        r.skipCurrentElement();
                    }
                }
            } else if (r.name() == u"is") {
                if (!ReadRichText(r, text))
                    return false;
                hasInline = true;
            } else {
                r.skipCurrentElement();
            }
        }
        if (r.hasError())
            return false;

        sheet.rowCount = std::max(sheet.rowCount, row + 1);
        Cell cell{row, col, CellType::Other, -1, 0.0};
        const bool shortOk = hasValue && shortLength <= qsizetype(std::size(shortValue));
        const QStringView value(shortValue, shortOk ? shortLength : 0);
        if (sharedText) {
            bool ok = false;
            const qlonglong index = value.trimmed().toLongLong(&ok);
            if (shortOk && ok && index >= 0 && index < static_cast<qlonglong>(m_strings.size())) {
                cell.type = CellType::SharedText;
                cell.text = static_cast<std::int32_t>(index);
            }
        } else if (ownText) {
            if (hasValue || hasInline) {
                cell.type = CellType::OwnText;
                cell.text = static_cast<std::int32_t>(sheet.strings.size());
                sheet.strings.push_back(type == u"str" ? DecodeEscapes(text) : text);
            }
        } else if (number) {
            if (shortOk && ParseDouble(value, cell.number))
                cell.type = CellType::Number;
        }
        if (cell.type != CellType::Other)
            cells.push_back(cell);
    }
    return !r.hasError();
}

void XlsxReader::FinishSheet(Sheet& sheet) {
    // Writers emit cells in order; anything else is sorted, the later of two
    // cells at one place winning.
    std::vector<Cell>& cells = sheet.cells;
    auto before = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; };
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    std::vector<Cell> unique;
    unique.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool replacedLater =
            i + 1 < cells.size() && cells[i].row == cells[i + 1].row && cells[i].col == cells[i + 1].col;
        if (!replacedLater)
            unique.push_back(cells[i]);
    }
    cells.swap(unique);
}

const XlsxReader::Cell* XlsxReader::Find(int sheet, int row, int col) const {
    if (sheet < 0 || sheet >= SheetCount())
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
    if (!c || (c->type != CellType::SharedText && c->type != CellType::OwnText))
        return false;
    if (text)
        *text = c->type == CellType::SharedText
                    ? m_strings[static_cast<std::size_t>(c->text)]
                    : m_sheets[static_cast<std::size_t>(sheet)].strings[static_cast<std::size_t>(c->text)];
    return true;
}

double XlsxReader::CellNumber(int sheet, int row, int col) const {
    const Cell* c = Find(sheet, row, col);
    return c && c->type == CellType::Number ? c->number : 0.0;
}
