// The KULI fan file written from project values of any kind: the input gives
// the fan's result values (diameter, speed, altitude, humidity, temperature,
// tip clearance, inlet kind, density ratio), the document's density and the
// flow unit's factor as doubles, then its hub geometry and description as
// text. Every export writes a file of the same lines, whatever the values.
#include "TestCurve.h"

#include "document/TARVIKDoc.h"
#include "export/ExportKuliFanFile.h"
#include "export/KuliFilePrompt.h"
#include "fandata/FanCurveMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kResultSlots[] = {FMR_DIAMETER,    FMR_SPEED,         FMR_ALTITUDE,   FMR_HUMIDITY,
                                FMR_TEMPERATURE, FMR_TIP_CLEARANCE, FMR_INLET_KIND, FMR_DENSITY_RATIO};
constexpr size_t kDoubles = std::size(kResultSlots) + 2;

class FixedPrompt : public KuliFilePrompt {
public:
    explicit FixedPrompt(QString path) : m_path(std::move(path)) {}
    QString AskSaveFileName(const QString&, const QString&, const QString&) override { return m_path; }

private:
    QString m_path;
};

struct Input {
    double numbers[kDoubles] = {};
    QString geometry, description;
};

Input Decode(const uint8_t* data, size_t size) {
    Input in;
    const size_t head = std::min(size, sizeof in.numbers);
    if (head > 0)
        std::memcpy(in.numbers, data, head);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + head, static_cast<qsizetype>(size - head));
    const qsizetype nl = text.indexOf(QLatin1Char('\n'));
    in.geometry = nl < 0 ? text : text.left(nl);
    in.description = nl < 0 ? QString() : text.mid(nl + 1);
    return in;
}

// The exported file's bytes; empty when none was written.
QByteArray Export(const Input& in) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fan.kuliMfan"));
    QFile::remove(path);

    g_mapDatFan.clear();
    ParametriSerie row = TestCurveRow();
    row.strGeometria = in.geometry;
    g_mapDatFan.insert(row.strKey, TestCurve());
    CTARVIKDoc doc;
    PLXFan series;
    series.m_arrParam.push_back(row);
    doc.m_arrSerie.push_back(series);
    doc.m_arrSerie[0].SetKey(row.strKey, 0, 0, 0);
    doc.m_nSerieIndex = 0;
    doc.m_nParamIndex = 0;
    FANMULTIRESULT fan;
    for (size_t i = 0; i < std::size(kResultSlots); ++i)
        fan[kResultSlots[i]] = in.numbers[i];
    doc.m_arrResults.push_back(fan);
    doc.m_arrResultNames.push_back(in.description);
    doc.m_shown.SetCurrent(0);
    doc.m_dDensity = in.numbers[std::size(kResultSlots)];
    doc.m_unitsB.Unit(2).dEquivalentValue = in.numbers[std::size(kResultSlots) + 1];

    FixedPrompt prompt(path);
    ExportKuliFanFile(doc, 0, prompt);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qsizetype LineCount(const QByteArray& bytes) {
    return bytes.count("\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const qsizetype lines = [] {
        Input ordinary;
        const double values[kDoubles] = {800, 1450, 0, 50, 20, 0, 0, 1, 1.2, 3600};
        std::memcpy(ordinary.numbers, values, sizeof values);
        ordinary.geometry = QStringLiteral("6-8");
        ordinary.description = QStringLiteral("AX / 800 / 25 / 6-8");
        return LineCount(Export(ordinary));
    }();
    const QByteArray file = Export(Decode(data, size));
    if (lines == 0 || LineCount(file) != lines)
        std::abort();
    return 0;
}
