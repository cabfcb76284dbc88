#include "report/RichText.h"

#include "platform/Windows1252.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

// The character and paragraph state of one RTF group.
struct GroupState {
    bool skip = false; // a destination whose text is not shown
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double points = 0; // 0: the default font's size
    int color = 0;     // index in the colour table, 0 automatic
    int ucSkip = 1;    // characters after \uN that stand for it
};

// Destinations whose content is not text of the cell.
bool IsSkippedDestination(const QString& word) {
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
    RtfReader(const QString& rtf, QTextDocument& doc, const QFont& font)
        : m_rtf(rtf), m_doc(doc), m_font(font) {}

    void Read() {
        m_doc.clear();
        m_doc.setDefaultFont(m_font);
        m_doc.setDocumentMargin(0);
        m_cursor = QTextCursor(&m_doc);
        m_states.push_back(GroupState{});
        const qsizetype n = m_rtf.size();
        qsizetype i = 0;
        int pendingSkip = 0; // characters still to drop after a \uN
        while (i < n) {
            const QChar c = m_rtf[i];
            if (c == QLatin1Char('{')) {
                m_states.push_back(m_states.back());
                m_groupStart = true;
                ++i;
                continue;
            }
            if (c == QLatin1Char('}')) {
                if (m_inColorTable && m_states.size() == m_colorGroupDepth)
                    m_inColorTable = false;
                if (m_states.size() > 1)
                    m_states.pop_back();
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
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (m_inColorTable) {
                if (c == QLatin1Char(';'))
                    EndColor();
                continue;
            }
            Insert(QString(c));
        }
    }

private:
    GroupState& Top() { return m_states.back(); }

    void Insert(const QString& text) {
        if (Top().skip || text.isEmpty())
            return;
        QTextCharFormat f;
        const GroupState& s = Top();
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (s.points > 0)
            f.setFontPointSize(s.points);
        if (s.color > 0 && s.color < static_cast<int>(m_colors.size()) &&
            m_colors[static_cast<size_t>(s.color)].isValid())
            f.setForeground(m_colors[static_cast<size_t>(s.color)]);
        m_cursor.insertText(text, f);
    }

    void EndColor() {
        m_colors.push_back(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
    }

    void SetAlignment(Qt::Alignment a) {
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
            const bool wasGroupStart = m_groupStart;
            m_groupStart = false;
            switch (c.unicode()) {
            case '\\':
            case '{':
            case '}':
                if (!m_inColorTable)
                    Insert(QString(c));
                return i + 1;
            case '~':
                Insert(QString(QChar(0x00A0)));
                return i + 1;
            case '*':
                if (wasGroupStart)
                    Top().skip = true;
                return i + 1;
            case '\'': {
                bool ok = false;
                const int byte = m_rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    if (pendingSkip > 0)
                        --pendingSkip;
                    else {
                        const char b = static_cast<char>(byte);
                        Insert(DecodeWindows1252(&b, 1));
                    }
                }
                return i + 3;
            }
            case '\r':
            case '\n':
                Paragraph();
                return i + 1;
            default: // \- \_ \| \: and others: nothing to show
                return i + 1;
            }
        }
        qsizetype j = i;
        while (j < n && m_rtf[j].isLetter() && j - i < 32)
            ++j;
        const QString word = m_rtf.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        qsizetype k = j;
        if (k < n && (m_rtf[k] == QLatin1Char('-') || m_rtf[k].isDigit())) {
            const qsizetype start = k++;
            while (k < n && m_rtf[k].isDigit() && k - start < 10)
                ++k;
            param = m_rtf.mid(start, k - start).toInt(&hasParam);
        }
        if (k < n && m_rtf[k] == QLatin1Char(' '))
            ++k; // the delimiter belongs to the word
        Apply(word, hasParam, param, pendingSkip);
        m_groupStart = false;
        return k;
    }

    void Paragraph() {
        if (Top().skip || m_inColorTable)
            return;
        const QTextBlockFormat b = m_cursor.blockFormat();
        m_cursor.insertBlock(b);
    }

    void Apply(const QString& word, bool hasParam, int param, int& pendingSkip) {
        GroupState& s = Top();
        const bool on = !hasParam || param != 0;
        if (m_groupStart && IsSkippedDestination(word)) {
            s.skip = true;
        } else if (m_groupStart && word == QLatin1String("colortbl")) {
            s.skip = true;
            m_inColorTable = true;
            m_colors.clear();
            m_colorGroupDepth = m_states.size();
        } else if (m_inColorTable) {
            if (word == QLatin1String("red"))
                m_red = qBound(0, param, 255), m_colorSet = true;
            else if (word == QLatin1String("green"))
                m_green = qBound(0, param, 255), m_colorSet = true;
            else if (word == QLatin1String("blue"))
                m_blue = qBound(0, param, 255), m_colorSet = true;
        } else if (word == QLatin1String("b")) {
            s.bold = on;
        } else if (word == QLatin1String("i")) {
            s.italic = on;
        } else if (word == QLatin1String("ul")) {
            s.underline = on;
        } else if (word == QLatin1String("ulnone")) {
            s.underline = false;
        } else if (word == QLatin1String("plain")) {
            s.bold = s.italic = s.underline = false;
            s.points = 0;
            s.color = 0;
        } else if (word == QLatin1String("fs") && hasParam && param > 0 && param <= 400) {
            s.points = param / 2.0;
        } else if (word == QLatin1String("cf") && hasParam) {
            s.color = param;
        } else if (word == QLatin1String("par")) {
            Paragraph();
        } else if (word == QLatin1String("line")) {
            Insert(QString(QChar::LineSeparator));
        } else if (word == QLatin1String("tab")) {
            Insert(QStringLiteral("\t"));
        } else if (word == QLatin1String("pard")) {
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
            s.ucSkip = qBound(0, param, 8);
        } else if (word == QLatin1String("u") && hasParam) {
            const char16_t unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
            Insert(QString(QChar(unit)));
            pendingSkip = s.ucSkip;
        } else if (word == QLatin1String("emdash")) {
            Insert(QString(QChar(0x2014)));
        } else if (word == QLatin1String("endash")) {
            Insert(QString(QChar(0x2013)));
        } else if (word == QLatin1String("bullet")) {
            Insert(QString(QChar(0x2022)));
        }
    }

    const QString& m_rtf;
    QTextDocument& m_doc;
    QFont m_font;
    QTextCursor m_cursor;
    std::vector<GroupState> m_states;
    std::vector<QColor> m_colors;
    bool m_groupStart = false;
    bool m_inColorTable = false;
    size_t m_colorGroupDepth = 0;
    bool m_colorSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;
};

} // namespace

bool IsRichText(const QString& value) {
    return value.contains(QLatin1String("{\\"));
}

void ReadRichText(const QString& rtf, QTextDocument& doc, const QFont& defaultFont) {
    RtfReader(rtf, doc, defaultFont).Read();
}

QString RichTextPlain(const QString& rtf) {
    QTextDocument doc;
    ReadRichText(rtf, doc, QFont());
    return doc.toPlainText();
}

double LayoutRichText(const QString& rtf, const QFont& font, double width, QTextDocument& doc) {
    // A 96 dpi device: one layout unit is 1/96 inch whatever the screen.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    doc.documentLayout()->setPaintDevice(&device);
    ReadRichText(rtf, doc, font);
    doc.setTextWidth(width > 1 ? width : 1);
    return doc.size().height();
}
