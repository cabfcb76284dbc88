// The report templates the program ships ask only for value codes the
// program knows: a code missing from the list prints an empty cell on paper
// without any other sign.
#include "report/ValueCodes.h"
#include "report/TemplateReader.h"
#include "report/TokenizeSemicolon.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

const QString kTemplateDir = QStringLiteral(BRISANTO_SOURCE_DIR "/res/report");

// The code of each "/v" cell of a template, as the filler reads it.
std::vector<int> ValueCodesOf(const CGridTemplate& grid) {
    std::vector<int> codes;
    for (int row = 1; row <= grid.RowCount(); ++row)
        for (int col = 1; col <= grid.ColCount(); ++col) {
            const QString& text = grid.Cell(row, col).value;
            if (const qsizetype at = text.indexOf(QLatin1String("/v")); at >= 0)
                codes.push_back(LeadingInt(QStringView(text).mid(at + 2)));
        }
    return codes;
}

TEST(ValueCodes, EveryCodeOfTheShippedTemplatesIsKnown) {
    const QStringList files = QDir(kTemplateDir).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << kTemplateDir.toStdString();
    std::set<int> seen;
    for (const QString& file : files) {
        CGridTemplate grid;
        QString error;
        ASSERT_TRUE(LoadGridTemplate(kTemplateDir + QLatin1Char('/') + file, grid, &error))
            << file.toStdString() << ": " << error.toStdString();
        for (int code : ValueCodesOf(grid)) {
            EXPECT_TRUE(IsValueCode(code)) << file.toStdString() << " asks for /v" << code;
            seen.insert(code);
        }
    }
    // The scan found the codes of the working point and of the fan list.
    EXPECT_TRUE(seen.count(static_cast<int>(ValueCode::Flow)));
    EXPECT_TRUE(seen.count(static_cast<int>(ValueCode::LastFan)));
}

// Every code the enum names is on the list, and the list holds nothing
// else: a named code left off the list would print an empty cell. C++ gives
// no list of an enum's values, so the test reads the enum from its header.
TEST(ValueCodes, TheListHoldsEveryCodeOfTheEnum) {
    QFile header(QStringLiteral(BRISANTO_SOURCE_DIR "/src/report/ValueCodes.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(header.readAll());
    const qsizetype start = text.indexOf(QLatin1String("enum class ValueCode"));
    const qsizetype open = text.indexOf(QLatin1Char('{'), start);
    const qsizetype close = text.indexOf(QLatin1String("};"), open);
    ASSERT_TRUE(start >= 0 && open > start && close > open);
    QString body = text.mid(open + 1, close - open - 1);
    body.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    const QRegularExpression enumerator(QStringLiteral(R"(^\s*([A-Za-z_]\w*)\s*=\s*(\d+)\s*$)"));
    size_t named = 0;
    for (const QString& item : body.split(QLatin1Char(','))) {
        if (item.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = enumerator.match(item);
        ASSERT_TRUE(m.hasMatch()) << "a code without its number: " << item.trimmed().toStdString();
        const ValueCode code = static_cast<ValueCode>(m.captured(2).toInt());
        EXPECT_TRUE(std::binary_search(std::begin(kValueCodes), std::end(kValueCodes), code))
            << m.captured(1).toStdString() << " = " << m.captured(2).toStdString()
            << " is not in kValueCodes";
        ++named;
    }
    EXPECT_EQ(named, std::size(kValueCodes));
}

TEST(ValueCodes, FanCodesAreARangeOtherCodesAreListed) {
    const std::map<int, bool> cases = {
        {0, false},    {1, true},      {42, false},    {151, true},    {7999, false},
        {8011, false}, {8048, true},   {10000, false}, {10001, true},  {10008, true},
        {10015, true}, {10016, false}, {80034, true},  {80035, false}, {-1, false},
    };
    for (auto [code, known] : cases)
        EXPECT_EQ(IsValueCode(code), known) << code;
}

} // namespace
