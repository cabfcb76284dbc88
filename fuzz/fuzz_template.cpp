// Template bytes of any kind are read, and a template that reads is filled,
// without fault.
#include "report/ReportContent.h"
#include "report/TemplateFiller.h"
#include "report/TemplateReader.h"

#include <cstddef>
#include <cstdint>

namespace {

// Answers every code, some with empty texts, so tables, blank rows and row
// pairs all take their turns.
class FuzzContent : public ReportContent {
public:
    QString PrintLabel(int id) const override { return id % 2 ? QStringLiteral("label") : QString(); }
    QString DocumentValue(int code) override { return code % 7 ? QString::number(code) : QString(); }
    QString TableCell(int quantity, int row) override {
        return QString::number(static_cast<long long>(quantity) * row);
    }
    int FanCount() const override { return 3; }
    bool IsPlotted(int fan) const override { return fan != 1; }
    QColor CurveColor(int fan) const override { return QColor::fromHsv((fan * 40) % 360, 200, 200); }
    QString ChartImage(const QString& name) const override { return name == QLatin1String("Graph") ? QStringLiteral("/nonexistent/g.png") : QString(); }
    double CurrentFanFlow() const override { return 1; }
    bool IsSwitchedOn(PrintSwitch) const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CGridTemplate grid;
    if (ReadGridTemplate(bytes, grid)) {
        FuzzContent content;
        QStringList charts;
        TemplateFiller(content, QStringLiteral("/nonexistent/"), charts).Fill(grid);
    }
    return 0;
}
