/*
 * Reads a subset of RTF into a QTextDocument for report cells. RtfReader walks the string once.
 * Braces push and pop an RtfGroupStack of per-group character state. Control words change that
 * state, set paragraph alignment or insert special characters. Plain characters gather into a run,
 * which is inserted whenever its look changes or a paragraph, an alignment change or the colour
 * table needs it. Colour-table entries are parsed into a list that \cf indices select from, and
 * listed non-text destinations are suppressed through the group's skip flag. LayoutRichText lays
 * the result out on a fixed 96-dpi device, so heights come out in 1/96 inch.
 */
#include "report/RichText.h"

#include "platform/Windows1252.h"
#include "report/RtfGroupStack.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <vector>

namespace {

// Destinations whose content is not text of the cell.
bool IsSkippedDestination(QStringView word) {
    // A listed word counts only as the first word of a group, as in {\fonttbl ...}; anywhere else
    // it has no effect.
    static const char* const kSkipped[] = {"fonttbl",      "stylesheet", "info",      "pict",   "header",
                                           "footer",       "generator",  "listtable", "object", "themedata",
                                           "latentstyles", "datastore",  "xmlnstbl",  "rsidtbl"};
    for (const char* s : kSkipped)
        if (word == QLatin1String(s))
            return true;
    return false;
}

class RtfReader {
public:
    // The reader keeps a reference to `rtf`, so the string must outlive it. ReadRichText uses the
    // reader as a temporary within one call.
    RtfReader(const QString& rtf, QTextDocument& doc, const QFont& font)
        : m_rtf(rtf), m_doc(doc), m_font(font) {}

    // Text is gathered in runs of one look and inserted a run at a time, in
    // one edit block, so an attached layout lays the text out once.
    void Read() {
        // Undo is switched off while reading and restored afterwards, so filling the document
        // leaves no undo steps. The document is cleared first, so any earlier content is lost.
        const bool undo = m_doc.isUndoRedoEnabled();
        m_doc.setUndoRedoEnabled(false);
        m_doc.clear();
        m_doc.setDefaultFont(m_font);
        // A zero margin makes the laid-out height the height of the text alone.
        m_doc.setDocumentMargin(0);
        m_cursor = QTextCursor(&m_doc);
        m_cursor.beginEditBlock();
        ReadAll();
        Flush();
        m_cursor.endEditBlock();
        m_doc.setUndoRedoEnabled(undo);
    }

private:
    void ReadAll() {
        const qsizetype n = m_rtf.size();
        qsizetype i = 0;
        int pendingSkip = 0; // characters still to drop after a \uN
        while (i < n) {
            const QChar c = m_rtf[i];
            if (c == QLatin1Char('{')) {
                // The flag marks that the next control word is the first of the group, which Apply
                // needs in order to recognise destinations.
                m_states.Open();
                m_groupStart = true;
                ++i;
                continue;
            }
            if (c == QLatin1Char('}')) {
                // The colour table ends with the group that opened it. The depth is compared
                // before Close pops that group.
                if (m_inColorTable && m_states.Depth() == m_colorGroupDepth)
                    m_inColorTable = false;
                m_states.Close();
                m_groupStart = false;
                ++i;
                continue;
            }
            if (c == QLatin1Char('\\')) {
                i = ControlWord(i + 1, pendingSkip);
                continue;
            }
            m_groupStart = false;
            ++i;
            // Raw line breaks are RTF formatting, not text. Only \par or an escaped line break
            // starts a paragraph.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            // Inside the colour table only ';' matters, and it closes the current entry:
            // "\red255\green0\blue0;" adds one colour, and a bare ";" adds an empty entry.
            if (m_inColorTable) {
                if (c == QLatin1Char(';'))
                    EndColor();
                continue;
            }
            Insert(c);
        }
    }

    const RtfGroupState& Top() const { return m_states.Top(); }

    void Insert(QStringView text) {
        // Text in a skipped destination is dropped here, so every path that inserts text obeys the
        // skip flag.
        if (Top().skip || text.isEmpty())
            return;
        // When the look differs from the pending run's, the run is inserted first, so each
        // insertText call carries a single format.
        if (!m_run.isEmpty() && !m_runState.SameLook(Top()))
            Flush();
        // A new run takes the state of the group its first character came from.
        if (m_run.isEmpty())
            m_runState = Top();
        m_run.append(text);
    }
    void Insert(QChar c) { Insert(QStringView(&c, 1)); }

    // Inserts the text gathered so far.
    void Flush() {
        if (m_run.isEmpty())
            return;
        QTextCharFormat f;
        const RtfGroupState& s = m_runState;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        // Sizes come in half points: \fs24 gives 12 pt. A size of 0 keeps the document's default
        // font size.
        if (s.halfPoints > 0)
            f.setFontPointSize(s.halfPoints / 2.0);
        // Index 0, indices past the table and entries that gave no component all keep the default
        // colour.
        if (s.color > 0 && s.color < static_cast<int>(m_colors.size()) &&
            m_colors[static_cast<size_t>(s.color)].isValid())
            f.setForeground(m_colors[static_cast<size_t>(s.color)]);
        m_cursor.insertText(m_run, f);
        m_run.clear();
    }

    void EndColor() {
        // An entry with no component becomes an invalid QColor, so the entries after it keep their
        // index positions.
        m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
    }

    // The alignment is set on the cursor's current block, so it applies to the whole paragraph,
    // including text already in it.
    void SetAlignment(Qt::Alignment a) {
        Flush();
        QTextBlockFormat b = m_cursor.blockFormat();
        b.setAlignment(a);
        m_cursor.setBlockFormat(b);
    }

    // Reads the control word or symbol after a backslash at i; returns the
    // position after it.
    qsizetype ControlWord(qsizetype i, int& pendingSkip) {
        const qsizetype n = m_rtf.size();
        if (i >= n)
            return n;
        const QChar c = m_rtf[i];
        if (!c.isLetter()) {
            // Symbols also end the group-start state, but \* still needs to know whether it came
            // first.
            const bool wasGroupStart = m_groupStart;
            m_groupStart = false;
            switch (c.unicode()) {
            case '\\':
            case '{':
            case '}':
                // Escaped braces and backslashes are literal text, except inside the colour table.
                if (!m_inColorTable)
                    Insert(c);
                return i + 1;
            case '~':
                Insert(QChar(0x00A0));
                return i + 1;
            case '*':
                // A \* right after an opening brace marks the whole group as skipped; anywhere
                // else it is ignored.
                if (wasGroupStart)
                    m_states.Set([](RtfGroupState& s) { s.skip = true; });
                return i + 1;
            case '\'': {
                bool ok = false;
                const int byte = QStringView(m_rtf).mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    if (pendingSkip > 0)
                        --pendingSkip;
                    else {
                        const char b = static_cast<char>(byte);
                        Insert(DecodeWindows1252(&b, 1));
                    }
                }
                // Three characters are passed over whether or not the hex digits parsed.
                return i + 3;
            }
            case '\r':
            case '\n':
                // A backslash before a raw line break acts the same as \par.
                Paragraph();
                return i + 1;
            default: // \- \_ \| \: and others: nothing to show
                return i + 1;
            }
        }
        qsizetype j = i;
        // A word is at most 32 letters long; the letters after that are read as text.
        while (j < n && m_rtf[j].isLetter() && j - i < 32)
            ++j;
        const QStringView word = QStringView(m_rtf).mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        qsizetype k = j;
        // A parameter is an optional minus sign and digits, up to ten characters from its start.
        // If toInt fails, hasParam stays false and the word acts as if it had no parameter.
        if (k < n && (m_rtf[k] == QLatin1Char('-') || m_rtf[k].isDigit())) {
            const qsizetype start = k++;
            while (k < n && m_rtf[k].isDigit() && k - start < 10)
                ++k;
            param = QStringView(m_rtf).mid(start, k - start).toInt(&hasParam);
        }
        if (k < n && m_rtf[k] == QLatin1Char(' '))
            ++k; // the delimiter belongs to the word
        Apply(word, hasParam, param, pendingSkip);
        m_groupStart = false;
        return k;
    }

    void Paragraph() {
        // Paragraph marks inside a skipped destination or the colour table add nothing.
        if (Top().skip || m_inColorTable)
            return;
        Flush();
        const QTextBlockFormat b = m_cursor.blockFormat();
        // The new block copies the current block format, so the alignment carries into the
        // following paragraphs until it is changed.
        m_cursor.insertBlock(b);
    }

    void Apply(QStringView word, bool hasParam, int param, int& pendingSkip) {
        // A word with no parameter, or with a nonzero one, switches on: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParam || param != 0;
        if (m_groupStart && IsSkippedDestination(word)) {
            m_states.Set([](RtfGroupState& s) { s.skip = true; });
        } else if (m_groupStart && word == QLatin1String("colortbl")) {
            // The colour-table group itself is marked skipped, so none of its text can reach the
            // document.
            m_states.Set([](RtfGroupState& s) { s.skip = true; });
            // Text gathered so far keeps the colours it was written with.
            Flush();
            m_inColorTable = true;
            m_colors.clear();
            // Kept so that the closing brace at this depth ends the table.
            m_colorGroupDepth = m_states.Depth();
        } else if (m_inColorTable) {
            // Components are clamped to 0..255 and mark the entry as set. Other words inside the
            // table are ignored.
            if (word == QLatin1String("red"))
                m_red = qBound(0, param, 255), m_colorSet = true;
            else if (word == QLatin1String("green"))
                m_green = qBound(0, param, 255), m_colorSet = true;
            else if (word == QLatin1String("blue"))
                m_blue = qBound(0, param, 255), m_colorSet = true;
        } else if (word == QLatin1String("b")) {
            m_states.Set([on](RtfGroupState& s) { s.bold = on; });
        } else if (word == QLatin1String("i")) {
            m_states.Set([on](RtfGroupState& s) { s.italic = on; });
        } else if (word == QLatin1String("ul")) {
            m_states.Set([on](RtfGroupState& s) { s.underline = on; });
        } else if (word == QLatin1String("ulnone")) {
            m_states.Set([](RtfGroupState& s) { s.underline = false; });
        } else if (word == QLatin1String("plain")) {
            m_states.Set([](RtfGroupState& s) {
                s.bold = s.italic = s.underline = false;
                s.halfPoints = 0;
                s.color = 0;
            });
        } else if (word == QLatin1String("fs") && hasParam && param > 0 && param <= 400) {
            m_states.Set([param](RtfGroupState& s) { s.halfPoints = static_cast<std::uint16_t>(param); });
        } else if (word == QLatin1String("cf") && hasParam) {
            // The index is kept as given; Flush checks it against the colour table.
            m_states.Set([param](RtfGroupState& s) { s.color = param; });
        } else if (word == QLatin1String("par")) {
            Paragraph();
        } else if (word == QLatin1String("line")) {
            Insert(QChar(QChar::LineSeparator));
        } else if (word == QLatin1String("tab")) {
            Insert(QChar(u'\t'));
        } else if (word == QLatin1String("pard")) {
            // Here \pard resets only the alignment, not the character state.
            SetAlignment(Qt::AlignLeft);
        } else if (word == QLatin1String("ql")) {
            SetAlignment(Qt::AlignLeft);
        } else if (word == QLatin1String("qc")) {
            SetAlignment(Qt::AlignHCenter);
        } else if (word == QLatin1String("qr")) {
            SetAlignment(Qt::AlignRight);
        } else if (word == QLatin1String("qj")) {
            SetAlignment(Qt::AlignJustify);
        } else if (word == QLatin1String("uc") && hasParam) {
            m_states.Set(
                [param](RtfGroupState& s) { s.ucSkip = static_cast<std::uint8_t>(qBound(0, param, 8)); });
        } else if (word == QLatin1String("u") && hasParam) {
            const char16_t unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
            Insert(QChar(unit));
            pendingSkip = Top().ucSkip;
        } else if (word == QLatin1String("emdash")) {
            Insert(QChar(0x2014));
        } else if (word == QLatin1String("endash")) {
            Insert(QChar(0x2013));
        } else if (word == QLatin1String("bullet")) {
            Insert(QChar(0x2022));
        }
    }

    const QString& m_rtf;
    QTextDocument& m_doc;
    QFont m_font;
    QTextCursor m_cursor;
    RtfGroupStack m_states;
    QString m_run; // text not yet inserted, all in m_runState's look
    RtfGroupState m_runState;
    std::vector<QColor> m_colors;
    // True from an opening brace until the next control word or character.
    bool m_groupStart = false;
    bool m_inColorTable = false;
    // The group depth of the colour table; only meaningful while m_inColorTable is set.
    std::size_t m_colorGroupDepth = 0;
    // The components of the colour entry being read; EndColor resets them.
    bool m_colorSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;
};

} // namespace

bool IsRichText(const QString& value) {
    // A "{\" anywhere in the text counts, so plain text that happens to contain it is read as RTF.
    return value.contains(QLatin1String("{\\"));
}

void ReadRichText(const QString& rtf, QTextDocument& doc, const QFont& defaultFont) {
    RtfReader(rtf, doc, defaultFont).Read();
}

QString RichTextPlain(const QString& rtf) {
    QTextDocument doc;
    // Only the characters are kept, so the default font does not matter; all formatting is lost.
    ReadRichText(rtf, doc, QFont());
    return doc.toPlainText();
}

double LayoutRichText(const QString& rtf, const QFont& font, double width, QTextDocument& doc) {
    // A 96 dpi device: one layout unit is 1/96 inch whatever the screen.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 96 dots per inch is 96 / 0.0254 ≈ 3780 dots per metre, the unit QImage takes.
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    doc.documentLayout()->setPaintDevice(&device);
    // The width first: the text is then laid out once, as it is read.
    doc.setTextWidth(width > 1 ? width : 1);
    ReadRichText(rtf, doc, font);
    // The height is in the 1/96 inch units of the device above.
    return doc.size().height();
}
