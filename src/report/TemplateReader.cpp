/*
 * Turns a JSON grid template into a CGridTemplate, checking every number, colour and name as it
 * goes. The small checkers and ApplyStyle call Fail, which throws TemplateError; Read walks
 * columns, the default row height, the font, the named styles and then each row's cells, and
 * ReadGridTemplate catches the throw, empties the grid and returns the message. Named styles are
 * parsed once into a hash and copied into a cell before the cell's own style keys are applied over
 * them. LoadGridTemplate adds opening the file and puts the path in front of any message.
 */
#include "report/TemplateReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <stdexcept>

namespace {

// Thrown inside the reader, turned into the error text at the top.
struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns: the throw leaves Read at once, and ReadGridTemplate clears whatever rows were
// already added.
[[noreturn]] void Fail(const QString& what) {
    throw TemplateError(what.toStdString());
}

// A width or height from 0 to kMaxTemplateLength; the range test is negated, so a value failing
// either bound, or NaN, is refused.
double Length(const QJsonValue& v, const QString& what) {
    if (!v.isDouble())
        Fail(QStringLiteral("%1 must be a number").arg(what));
    const double d = v.toDouble();
    if (!(d >= 0 && d <= kMaxTemplateLength))
        Fail(QStringLiteral("%1 out of range").arg(what));
    return d;
}

QColor Colour(const QJsonValue& v, const QString& what) {
    // A value that is not a string is refused by the isString test below, whatever the parse gave.
    const QColor c = QColor::fromString(v.toString());
    if (!v.isString() || !c.isValid())
        Fail(QStringLiteral("%1 is not a colour").arg(what));
    return c;
}

int Integer(const QJsonValue& v, const QString& what, int lo, int hi) {
    if (!v.isDouble())
        Fail(QStringLiteral("%1 must be a number").arg(what));
    const double d = v.toDouble();
    // The range test comes first, so the cast only runs on values between lo and hi, which fit in
    // int; the second test refuses fractions, e.g. 2.5 casts to 2, which differs from 2.5.
    if (!(d >= lo && d <= hi) || d != static_cast<int>(d))
        Fail(QStringLiteral("%1 out of range").arg(what));
    return static_cast<int>(d);
}

// Applies the style keys present in o over style.
void ApplyStyle(const QJsonObject& o, CellStyle& style, const QString& where) {
    // Keys that are absent leave the field as it was, which lets cell keys overlay a named style.
    if (o.contains(QLatin1String("bg")))
        style.background = Colour(o.value(QLatin1String("bg")), where + QLatin1String(" bg"));
    if (o.contains(QLatin1String("color")))
        style.textColor = Colour(o.value(QLatin1String("color")), where + QLatin1String(" color"));
    if (o.contains(QLatin1String("font")))
        style.fontFamily = o.value(QLatin1String("font")).toString();
    if (o.contains(QLatin1String("size"))) {
        const QJsonValue s = o.value(QLatin1String("size"));
        if (!s.isDouble() || !(s.toDouble() > 0 && s.toDouble() <= 200))
            Fail(where + QLatin1String(" size out of range"));
        style.fontSize = s.toDouble();
    }
    // toBool gives false for a value that is not a JSON boolean.
    if (o.contains(QLatin1String("bold")))
        style.bold = o.value(QLatin1String("bold")).toBool();
    if (o.contains(QLatin1String("italic")))
        style.italic = o.value(QLatin1String("italic")).toBool();
    if (o.contains(QLatin1String("wrap")))
        style.wrap = o.value(QLatin1String("wrap")).toBool();
    if (o.contains(QLatin1String("align"))) {
        const QString a = o.value(QLatin1String("align")).toString();
        // Left unset only on the Fail branch, which does not return.
        Qt::Alignment h;
        if (a == QLatin1String("left"))
            h = Qt::AlignLeft;
        else if (a == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (a == QLatin1String("right"))
            h = Qt::AlignRight;
        else
            Fail(where + QLatin1String(" align must be left, center or right"));
        // Keeps the vertical bits and replaces the horizontal ones: AlignRight|AlignBottom with
        // "left" becomes AlignLeft|AlignBottom.
        style.align = (style.align & Qt::AlignVertical_Mask) | h;
    }
    if (o.contains(QLatin1String("valign"))) {
        const QString a = o.value(QLatin1String("valign")).toString();
        Qt::Alignment v;
        if (a == QLatin1String("top"))
            v = Qt::AlignTop;
        else if (a == QLatin1String("middle"))
            v = Qt::AlignVCenter;
        else if (a == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else
            Fail(where + QLatin1String(" valign must be top, middle or bottom"));
        // Keeps the horizontal bits and replaces the vertical ones.
        style.align = (style.align & Qt::AlignHorizontal_Mask) | v;
    }
    if (o.contains(QLatin1String("border"))) {
        const QString b = o.value(QLatin1String("border")).toString();
        if (b == QLatin1String("all"))
            style.borders = kBorderAll;
        else if (b == QLatin1String("none"))
            style.borders = 0;
        else {
            // Letters may repeat and come in any order ("tl" and "lt" both give top and left); an
            // empty string, or a value that is not a string, gives no borders.
            int flags = 0;
            for (QChar ch : b) {
                // A character outside Latin-1 becomes 0 and falls to the default branch.
                switch (ch.toLatin1()) {
                case 'l': flags |= kBorderLeft; break;
                case 't': flags |= kBorderTop; break;
                case 'r': flags |= kBorderRight; break;
                case 'b': flags |= kBorderBottom; break;
                default: Fail(where + QLatin1String(" border must be all, none or letters of ltrb"));
                }
            }
            style.borders = flags;
        }
    }
}

void Read(const QByteArray& bytes, CGridTemplate& grid) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
    if (pe.error != QJsonParseError::NoError)
        Fail(QStringLiteral("not valid JSON at offset %1: %2").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject())
        Fail(QStringLiteral("the template must be a JSON object"));
    const QJsonObject root = doc.object();

    // A missing or non-array "columns" reads as an empty array and is refused here.
    const QJsonArray columns = root.value(QLatin1String("columns")).toArray();
    if (columns.isEmpty() || columns.size() > kMaxTemplateColumns)
        Fail(QStringLiteral("\"columns\" must be an array of 1 to %1 widths").arg(kMaxTemplateColumns));
    for (qsizetype i = 0; i < columns.size(); ++i)
        grid.m_columnWidths.push_back(Length(columns.at(i), QStringLiteral("column %1 width").arg(i + 1)));
    const int colCount = grid.ColCount();

    double rowHeight = 20;
    if (root.contains(QLatin1String("rowHeight")))
        rowHeight = Length(root.value(QLatin1String("rowHeight")), QStringLiteral("rowHeight"));

    const QJsonObject font = root.value(QLatin1String("font")).toObject();
    if (font.contains(QLatin1String("family")))
        grid.m_fontFamily = font.value(QLatin1String("family")).toString();
    if (font.contains(QLatin1String("size"))) {
        // A size that is not a number reads as 0 and is refused.
        const double s = font.value(QLatin1String("size")).toDouble();
        if (!(s > 0 && s <= 200))
            Fail(QStringLiteral("font size out of range"));
        grid.m_fontSize = s;
    }

    // A missing "styles" gives no names; a style that is not an object gives a default CellStyle.
    const QJsonObject styles = root.value(QLatin1String("styles")).toObject();
    QHash<QString, CellStyle> named;
    for (auto it = styles.begin(); it != styles.end(); ++it) {
        CellStyle st;
        ApplyStyle(it.value().toObject(), st, QStringLiteral("style \"%1\"").arg(it.key()));
        named.insert(it.key(), st);
    }

    const QJsonValue rowsValue = root.value(QLatin1String("rows"));
    if (!rowsValue.isArray())
        Fail(QStringLiteral("\"rows\" must be an array"));
    const QJsonArray rows = rowsValue.toArray();
    if (rows.size() > kMaxTemplateRows)
        Fail(QStringLiteral("more than %1 rows").arg(kMaxTemplateRows));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString where = QStringLiteral("row %1").arg(r + 1);
        if (!rows.at(r).isObject())
            Fail(where + QLatin1String(" must be an object"));
        const QJsonObject ro = rows.at(r).toObject();
        // A row's own height, checked like a column width, else the template-wide rowHeight (20
        // when absent).
        GridRow& row = grid.AddRow(ro.contains(QLatin1String("height"))
                                       ? Length(ro.value(QLatin1String("height")), where + QLatin1String(" height"))
                                       : rowHeight);
        const QJsonArray cells = ro.value(QLatin1String("cells")).toArray();
        int nextCol = 1;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString cw = QStringLiteral("%1 cell %2").arg(where).arg(c + 1);
            if (!cells.at(c).isObject())
                Fail(cw + QLatin1String(" must be an object"));
            const QJsonObject co = cells.at(c).toObject();
            // An explicit col is held to 1..colCount; the implicit nextCol is not, and is checked
            // below.
            const int col = co.contains(QLatin1String("col"))
                                ? Integer(co.value(QLatin1String("col")), cw + QLatin1String(" col"), 1, colCount)
                                : nextCol;
            // Only the implicit column reaches here: with 3 columns, a cell at col 1 with span 3
            // sets nextCol to 4, and a following cell without "col" fails.
            if (col > colCount)
                Fail(cw + QLatin1String(" lies beyond the last column"));
            GridCell& cell = row.cells[static_cast<size_t>(col - 1)];
            // The named style replaces the cell's whole style before the cell's own keys are
            // applied over it.
            if (co.contains(QLatin1String("style"))) {
                const QString name = co.value(QLatin1String("style")).toString();
                if (!named.contains(name))
                    Fail(QStringLiteral("%1 names an unknown style \"%2\"").arg(cw, name));
                cell.style = named.value(name);
            }
            ApplyStyle(co, cell.style, cw);
            // A missing or non-string "text" leaves the cell empty.
            cell.value = co.value(QLatin1String("text")).toString();
            // Ranges are clipped to the grid rather than refused.
            if (co.contains(QLatin1String("span")))
                cell.colSpan = std::min(Integer(co.value(QLatin1String("span")), cw + QLatin1String(" span"), 1,
                                                kMaxTemplateColumns),
                                        colCount - col + 1);
            if (co.contains(QLatin1String("rowSpan")))
                cell.rowSpan = std::min(Integer(co.value(QLatin1String("rowSpan")), cw + QLatin1String(" rowSpan"),
                                                1, kMaxTemplateRows),
                                        static_cast<int>(rows.size() - r));
            // Uses the clipped span, or whatever colSpan the cell already held when "span" is
            // absent.
            nextCol = col + cell.colSpan;
        }
    }
}

} // namespace

bool ReadGridTemplate(const QByteArray& bytes, CGridTemplate& grid, QString* error) {
    // Cleared first so a previous template's rows never mix with the new ones.
    grid.Clear();
    try {
        Read(bytes, grid);
        return true;
    } catch (const TemplateError& e) {
        // Cleared again so a failure leaves no partly read rows behind.
        grid.Clear();
        // The message is only stored when the caller passed somewhere to keep it.
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

bool LoadGridTemplate(const QString& path, CGridTemplate& grid, QString* error) {
    // Cleared before opening, so a file that cannot be opened also leaves the grid empty.
    grid.Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    QString why;
    // The whole file is read at once and handed to the byte reader, whose message gets the path in
    // front.
    if (!ReadGridTemplate(file.readAll(), grid, &why)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}
