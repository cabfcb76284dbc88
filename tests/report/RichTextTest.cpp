// Rich-text cells: the RTF a cell may hold, read into formatted text, and
// rows fitted to it when printing starts.
#include "report/RichText.h"
#include "FakeContent.h"
#include "report/PrnGridView.h"
#include "report/RtfGroupStack.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString kRtf =
    QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                   "{\\*\\generator Writer;}\\pard\\qc\\b Bold\\b0  and \\cf1 red\\cf0\\par "
                   "caf\\'e9 \\u8364? \\i slanted\\i0\\line next\\par {\\fs32 big} \\{x\\}}");

TEST(RichText, ReadsTheFormattingAReportCellUses) {
    EXPECT_TRUE(IsRichText(kRtf));
    // Braces alone do not make text rich.
    EXPECT_FALSE(IsRichText("plain {text}"));
    QTextDocument doc;
    ReadRichText(kRtf, doc, QFont("DejaVu Sans", 9));
    QStringList paragraphs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        paragraphs << b.text();
    // Two \par give three blocks; the last is the text after the second \par, ended by the
    // document.
    ASSERT_EQ(paragraphs.size(), 3);
    // The space after "\b0" only ends the control word, so of the two spaces one stays: "Bold and
    // red".
    EXPECT_EQ(paragraphs[0], "Bold and red");
    EXPECT_EQ(paragraphs[1], QString::fromUtf8("café € slanted") + QChar(QChar::LineSeparator) + "next");
    EXPECT_EQ(paragraphs[2], "big {x}");

    const QTextBlock first = doc.begin();
    // Masked to the horizontal bits so only the centring from \qc is compared.
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Returns the format of the fragment that covers pos, counted from the start of block.
    // Fragment positions are document-wide, so the block's own position is subtracted first. A
    // position that no fragment covers gives a default format.
    auto formatAt = [&](const QTextBlock& block, int pos) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() - block.position() <= pos && pos < f.position() - block.position() + f.length())
                return f.charFormat();
        }
        return QTextCharFormat();
    };
    EXPECT_EQ(formatAt(first, 0).fontWeight(), QFont::Bold);
    // In "Bold and red", 0 is the B (bold), 6 is the n after \b0, and 10 is the e of "red",
    // coloured by colour-table entry 1, (200, 0, 0).
    EXPECT_EQ(formatAt(first, 6).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatAt(first, 10).foreground().color(), QColor(200, 0, 0));
    // In "café € slanted", 8 is the l, after \i.
    EXPECT_TRUE(formatAt(first.next(), 8).fontItalic());
    // \fs counts half points, so \fs32 is 16 points.
    EXPECT_DOUBLE_EQ(formatAt(first.next().next(), 0).fontPointSize(), 16);
}

TEST(RichText, HostileInputEndsCleanly) {
    for (const char* rtf :
         {"{\\", "{\\rtf1 {{{{", "}}}}{\\b", "{\\'zz\\u-3\\uc99 x}", "{\\fs999999999999 a}"}) {
        QTextDocument doc;
        ReadRichText(QString::fromLatin1(rtf), doc, QFont());
        SUCCEED();
    }
    EXPECT_EQ(RichTextPlain("{\\u-3913?}"), QString(QChar(0xF0B7)));
}

// The text of doc as runs "text|flags" with flags b, i, u and the point size
// when one is set, runs split where the look changes.
QString Runs(const QTextDocument& doc) {
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString flags;
            if (f.fontWeight() == QFont::Bold)
                flags += 'b';
            if (f.fontItalic())
                flags += 'i';
            if (f.fontUnderline())
                flags += 'u';
            // Only an explicitly set size is shown, so text in the default size gets no number.
            if (f.hasProperty(QTextFormat::FontPointSize))
                flags += QString::number(f.fontPointSize());
            runs << it.fragment().text() + '|' + flags;
        }
    return runs.join(' ');
}

// An RTF input and the Runs text expected from it.
struct GroupCase {
    const char* rtf;
    const char* runs;
};

class RichTextGroups : public ::testing::TestWithParam<GroupCase> {};

// Closing a group gives back the look it was opened with, however deep.
TEST_P(RichTextGroups, ClosingAGroupRestoresTheLookAroundIt) {
    QTextDocument doc;
    ReadRichText(QString::fromLatin1(GetParam().rtf), doc, QFont());
    EXPECT_EQ(Runs(doc), QString::fromLatin1(GetParam().runs));
}

// In the third case \b0 applies only inside its innermost group, so c, d and e are bold again. In
// the fourth, \fs20 and \fs30 give 10 and 15 points, and d, outside the sized group, has no size,
// like e after \plain. In the fifth, the extra closing braces are ignored. In the sixth, the
// starred group is dropped with all the groups inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextGroups,
    ::testing::Values(GroupCase{"{\\rtf1 {\\b a{\\i b{\\ul c}d}e}f}", "a|b b|bi c|biu d|bi e|b f|"},
                      GroupCase{"{\\rtf1 {{{{\\b a}}}b}c}", "a|b bc|"},
                      GroupCase{"{\\rtf1 \\b {{{a\\b0 b}c}d}e}", "a|b b| cde|b"},
                      GroupCase{"{\\rtf1 {\\fs20 a{{\\fs30 b}}c}d\\plain e}", "a|10 b|15 c|10 de|"},
                      GroupCase{"{\\rtf1 a}}}}\\b b{\\b0 c", "a| b|b c|"},
                      GroupCase{"{\\rtf1 {\\*\\x {{hidden}}}{\\b {\\i }}x}", "x|"}));

// Many unclosed braces: only the groups that change the look hold a state.
TEST(RtfGroupStack, OpenGroupsShareTheStateUntilOneChangesIt) {
    RtfGroupStack stack;
    // Opening groups without setting anything is expected to add no entry.
    for (int i = 0; i < 1000000; ++i)
        stack.Open();
    EXPECT_EQ(stack.EntryCount(), 1u);
    stack.Set([](RtfGroupState& s) { s.bold = true; });
    stack.Set([](RtfGroupState& s) { s.bold = true; }); // no change, no new state
    EXPECT_EQ(stack.EntryCount(), 2u);
    stack.Open();
    stack.Open();
    stack.Set([](RtfGroupState& s) { s.italic = true; });
    EXPECT_EQ(stack.EntryCount(), 3u);
    // Depth counts every Open, the million plus the two.
    EXPECT_EQ(stack.Depth(), 1000002u);
    // The italic was set in the innermost group, so this first Close drops it. Bold was set at
    // depth one million, so it lasts until the third Close.
    stack.Close();
    EXPECT_TRUE(stack.Top().bold);
    EXPECT_FALSE(stack.Top().italic);
    stack.Close();
    EXPECT_TRUE(stack.Top().bold);
    stack.Close();
    EXPECT_FALSE(stack.Top().bold);
    for (int i = 0; i < 2000000; ++i)
        stack.Close(); // more closed than opened: the outermost group stays
    // Extra closes stop at depth 0, leaving the single base entry.
    EXPECT_EQ(stack.Depth(), 0u);
    EXPECT_EQ(stack.EntryCount(), 1u);
}

TEST(RichText, RowsAreFittedToTheTextWhenPrintingStarts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Column 2 is narrow: the long rich text needs several lines.
    const QString long_ = "{\\rtf1 " + QString("word ").repeated(40) + "\\par second paragraph}";
    QFile f(dir.filePath("rich.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Column 2, 150 wide, holds "/v1" and "/v2", which FakeContent answers with RTF from values 1
    // and 2. The third row has no rich cell.
    f.write(QString(R"({"columns": [100, 150], "rows": [
        {"height": 20, "cells": [{"text": "a"}, {"text": "/v1"}]},
        {"height": 60, "cells": [{"text": "b"}, {"text": "/v2"}]},
        {"height": 20, "cells": [{"text": "plain"}]}]})")
                .toUtf8());
    f.close();
    FakeContent content;
    content.values[1] = long_;
    content.values[2] = "{\\rtf1 short}";
    CPrnGridView view(content, dir.path(), dir.path());
    ASSERT_TRUE(view.AppendTemplate("rich.ogl"));
    // Row indices here start at 0: the two rows with an RTF value.
    EXPECT_EQ(view.RichTextRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view.Rows()[0].cells[1].style.control, kRichTextControlId);
    view.FitRichTextRows();
    EXPECT_GT(view.Rows()[0].height, 100); // 200 characters in 144 units: many lines
    // Row 1 starts at 60, so fitting can also make a row lower.
    EXPECT_LT(view.Rows()[1].height, 30);  // one short line
    EXPECT_EQ(view.Rows()[2].height, 20);  // not rich: untouched

    const QString pdf = dir.filePath("rich.pdf");
    ASSERT_TRUE(view.PrintToPdf(pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Fails if pdftotext is not found or takes longer than 20 seconds.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("second paragraph")) << text.toStdString();
    EXPECT_TRUE(text.contains("short"));
    // The printed page must show the formatted text, not the RTF source.
    EXPECT_FALSE(text.contains("rtf1"));
}

} // namespace
