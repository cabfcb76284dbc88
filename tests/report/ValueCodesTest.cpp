// The report templates the program ships ask only for value codes the
// program knows: a code missing from the list prints an empty cell on paper
// without any other sign.
#include "report/ValueCodes.h"
#include "report/TemplateReader.h"
#include "report/TokenizeSemicolon.h"

#include <QDir>
#include <gtest/gtest.h>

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
