// The comparison page's noise spectra and impeller data sheet of the
// selected kept result, and their hand-over to printing.
#include "document/ComparisonList.h"
#include "document/Datasheet.h"
#include "document/NoiseDistance.h"
#include "document/NoiseSpectrum.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/FanQuantities.h"
#include "fandata/CurveColors.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/TipClearance.h"
#include "platform/Format.h"
#include "platform/MessageSink.h"
#include "ui/ChartImage.h"
#include "ui/ComparisonTableModel.h"
#include "ui/DocViewTexts.h"
#include "ui/EditHNum.h"
#include "ui/NoiseChart.h"
#include "ui/ResultDatasheetRows.h"
#include "ui/ResultGridColumns.h"
#include "ui/ResultTabView.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTime>

#include <algorithm>
#include <array>

namespace {

// The printed noise pictures: the shape of their cells on the report's
// noise picture sheet, at about 1.2 times that size (wider when a band
// label needs it).
constexpr QSize kNoisePrintSize(450, 302);

// The two spectra of the noise view, sound power and sound pressure: the
// sound option each is computed with and the texts of its chart.
struct NoiseChartDef {
    int option, title, totalLabel;
};

NoiseChartDef NoiseChartOf(int which, bool weighted) {
    if (which == 0)
        return {weighted ? 10 : 0, weighted ? 5001 : 5002, weighted ? 5003 : 5004};
    return {weighted ? 11 : 1, weighted ? 5005 : 5006, weighted ? 5007 : 5008};
}

// Both spectra of a kept result at `flow`, from the series it was reloaded
// into; false without one.
bool ComputeNoiseSpectra(CTARVIKDoc& doc, const KeptResultParams& p, double flow, bool weighted,
                         std::array<NoiseSpectrum, 2>& spectra) {
    if (doc.m_arrSerie.empty())
        return false;
    PLXFan& fan = doc.m_arrSerie.front();
    for (int c = 0; c < 2; ++c)
        spectra[static_cast<size_t>(c)] = ComputeNoiseSpectrum(fan, p, flow, NoiseChartOf(c, weighted).option,
                                                               doc.m_dNoiseDistance, doc.m_dWalls);
    return true;
}

// A noise chart high enough for the title of its value axis to stand whole
// beside the plot: the title's length, and around the plot the chart's
// margins, the band labels below and half a value label above.
void FitHeightToAxisTitle(QChartView* view, const QAbstractAxis& axis, int leastHeight) {
    const QFontMetrics title(axis.titleFont());
    const QFontMetrics labels(axis.labelsFont());
    const QMargins margins = view->chart()->margins();
    const int around = margins.top() + margins.bottom() + 4 * labels.height();
    view->setMinimumHeight(std::max(leastHeight, title.horizontalAdvance(axis.titleText()) + around));
}

} // namespace

QChart* CResultTabView::GetNoiseChart(int which) const {
    return m_pNoiseView[which]->chart();
}

void CResultTabView::RefuseMode(short mode, int messageId) {
    ShowMessageId(messageId);
    // The page shows no other fan's spectra or data sheet: a refused view
    // that was shown gives way to the performance chart, and a refused
    // click leaves the view (and its radio) as it was.
    SetViewMode(m_nViewMode == mode ? static_cast<short>(kModePerformance) : m_nViewMode);
    if (m_nViewMode == kModePerformance)
        RefreshPerformanceChart();
}

std::optional<double> CResultTabView::SelectedFanFlow(short mode) {
    const int k = SelectedRecord();
    if (k < 0) {
        RefuseMode(mode, kTextNoSelection);
        return std::nullopt;
    }
    const double flow = Num(m_pDoc->m_arrResults[static_cast<size_t>(k)][FMR_FLOW]);
    if (flow <= 0) {
        RefuseMode(mode, kTextNoFlow);
        return std::nullopt;
    }
    return flow;
}

void CResultTabView::OnShowNoise() {
    const std::optional<double> flow = SelectedFanFlow(kModeNoise);
    if (!flow)
        return;
    m_pTitle->setText(m_pModel->RowAt(SelectedModelRow()).cells[CComparisonTableModel::kColDescription].text);
    SetViewMode(kModeNoise);
    KeptResultParams p;
    if (!GetSelectedResultParams(p))
        return;
    DrawNoiseSpectra(p, *flow);
    ShowNoiseDistance();
}

void CResultTabView::ShowNoiseDistance() {
    const CTARVIKDoc& doc = *m_pDoc;
    // The distance the levels are worked out at, not rounded to the unit's
    // decimals; a distance typed comes back as typed, with its exact value.
    const double shown = doc.ToDisplayUnit(doc.m_dNoiseDistance, Quantity::Distance, false);
    m_pDistance->ShowValue(shown, FormatNumber(shown, false));
    m_pDistanceUnit->setText(UnitLabel(Quantity::Distance));
}

void CResultTabView::OnRecalcLevels() {
    CTARVIKDoc& doc = *m_pDoc;
    // A distance that is no number, or none a listener can stand at, is
    // said and nothing is recomputed: the levels shown would otherwise be
    // those of the distance before, under the one typed. The field then
    // shows the distance the levels (and a print) use, selected for the
    // next key.
    const std::optional<double> distance = m_pDistance->Value();
    if (!distance || !NoiseDistance::IsPossible(doc.FromDisplayUnit(*distance, Quantity::Distance))) {
        ShowMessageTo(doc.Context().messages,
                      distance ? TextOrEnglish(doc.Context().language, NoiseDistance::kTextNotPositive,
                                               "The distance must be greater than 0.")
                               : CEditHNum::RefusedText());
        ShowNoiseDistance();
        m_pDistance->setFocus();
        m_pDistance->selectAll();
        return;
    }
    doc.SetNoiseConditions(doc.FromDisplayUnit(*distance, Quantity::Distance),
                           std::max(m_pWalls->currentIndex(), 0));
    // The grid's pressure levels and the chart's sound curves are those at
    // the distance and walls now.
    FollowKeptSound();
    RefreshPerformanceChart();
    OnShowNoise();
}

bool CResultTabView::DrawNoiseSpectra(const KeptResultParams& p, double flow) {
    const bool weighted = AWeighted(m_pDoc->Context().settings);
    std::array<NoiseSpectrum, 2> spectra;
    if (!ComputeNoiseSpectra(*m_pDoc, p, flow, weighted, spectra))
        return false;
    for (int c = 0; c < 2; ++c) {
        const NoiseChartDef def = NoiseChartOf(c, weighted);
        FillNoiseChart(GetNoiseChart(c), spectra[static_cast<size_t>(c)],
                       {Text(def.title), Text(def.totalLabel)},
                       c == 1 ? ResultColour(CurveColors::kNoiseBars) : QColor());
        const QList<QAbstractAxis*> values = GetNoiseChart(c)->axes(Qt::Vertical);
        if (!values.isEmpty())
            FitHeightToAxisTitle(m_pNoiseView[c], *values.front(), kNoiseChartMinHeight);
    }
    // The pane shows its bar and at least one whole chart; the other scrolls into sight.
    const int spacing = m_pNoisePane->widget()->layout()->spacing();
    const int tallest = std::max(m_pNoiseView[0]->minimumHeight(), m_pNoiseView[1]->minimumHeight());
    m_pNoisePane->setMinimumHeight(m_pRecalc->sizeHint().height() + spacing + tallest);
    OnChartAfterRecalcLayout();
    return true;
}

void CResultTabView::OnShowDatasheet() {
    // The computed values belong to the fan they were computed for.
    m_bDatasheetValid = false;
    const std::optional<double> flow = SelectedFanFlow(kModeDatasheet);
    if (!flow)
        return;
    const QString description =
        m_pModel->RowAt(SelectedModelRow()).cells[CComparisonTableModel::kColDescription].text;
    m_pTitle->setText(description);
    SetViewMode(kModeDatasheet);
    KeptResultParams p;
    if (!GetSelectedResultParams(p)) {
        ShowSelectedValues();
        return;
    }
    ComputeDatasheet(p, *flow, DescriptionMaterial(description));
    for (int f = 0; f < kDatasheetFields; ++f)
        if (kDatasheetDefs[f].unitType > 0)
            m_pDsUnit[f]->setText(UnitLabel(kDatasheetDefs[f].unitType));
    m_pDsUnit[kDsSound]->setText(SoundUnit(m_pDoc->Context().settings));
    ShowSelectedValues();
}

bool CResultTabView::ComputeDatasheet(const KeptResultParams& p, double flow, const QString& material) {
    m_bDatasheetValid = Datasheet::Compute(*m_pDoc, p, flow, material, m_datasheet);
    return m_bDatasheetValid;
}

QString CResultTabView::DatasheetText(int field) const {
    return field >= 0 && field < kDatasheetFields ? m_pDs[field]->text() : QString();
}

QString CResultTabView::DatasheetUnit(int field) const {
    return field >= 0 && field < kDatasheetFields ? m_pDsUnit[field]->text() : QString();
}

void CResultTabView::ShowSelectedValues() {
    CTARVIKDoc& doc = *m_pDoc;
    const int k = SelectedRecord();
    if (k < 0 || static_cast<size_t>(k) >= doc.m_arrResults.size()) {
        for (QLineEdit* edit : m_pDs)
            edit->clear();
        return;
    }
    const FANMULTIRESULT& r = doc.m_arrResults[static_cast<size_t>(k)];
    auto set = [&](int field, const QString& text) { m_pDs[field]->setText(text); };
    auto slot = [&](int field, int s, int type) {
        set(field, FormatNumber(type > 0 ? doc.ToDisplayUnit(Num(r[s]), type, false) : Num(r[s]), false));
    };
    slot(kDsTemperature, FMR_TEMPERATURE, Quantity::Temperature);
    slot(kDsAltitude, FMR_ALTITUDE, Quantity::Altitude);
    slot(kDsHumidity, FMR_HUMIDITY, 0);
    slot(kDsDensity, FMR_DENSITY, Quantity::Density);
    slot(kDsDiameter, FMR_DIAMETER, Quantity::Length);
    slot(kDsSpeed, FMR_SPEED, Quantity::Speed);
    set(kDsTipClearance, QString::number(TipClearanceNumber(Num(r[FMR_TIP_CLEARANCE]))));
    set(kDsInlet, r[FMR_INLET_KIND].toInt() != 0 ? QStringLiteral("OP") : QStringLiteral("STD"));
    const QString name = static_cast<size_t>(k) < doc.m_arrResultNames.size()
                             ? doc.m_arrResultNames[static_cast<size_t>(k)]
                             : QString();
    set(kDsHub, DescriptionPart(name, 1));
    const QString angle = DescriptionPart(name, 2);
    set(kDsAngle, angle.isEmpty() ? QString() : angle + QStringLiteral("°"));
    set(kDsBladeType, DescriptionPart(name, 3));
    set(kDsMaterial, DescriptionPart(name, 4));
    const double total = Num(r[FMR_TOTAL_PRESSURE]);
    const double dynamic = Num(r[FMR_DYNAMIC_PRESSURE]);
    const double eff = Num(r[FMR_EFFICIENCY]);
    slot(kDsFlow, FMR_FLOW, Quantity::Flow);
    set(kDsStatic, FormatNumber(doc.ToDisplayUnit(total - dynamic, Quantity::Pressure, false), false));
    slot(kDsDynamic, FMR_DYNAMIC_PRESSURE, Quantity::Pressure);
    slot(kDsTotal, FMR_TOTAL_PRESSURE, Quantity::Pressure);
    slot(kDsPower, FMR_SHAFT_POWER, Quantity::Power);
    set(kDsEfficiency, FormatNumber(eff * 100.0, false));
    set(kDsStaticEfficiency, FormatNumber(StaticEfficiency(eff, total - dynamic, total) * 100.0, false));
    slot(kDsSound, FMR_SOUND_LEVEL, 0);

    if (!m_bDatasheetValid) {
        for (int f = kDsPeripheralSpeed; f < kDatasheetFields; ++f)
            m_pDs[f]->clear();
        return;
    }
    const Datasheet::Values& v = m_datasheet;
    auto shown = [&](int field, double value) {
        set(field, FormatNumber(doc.ToDisplayUnit(value, kDatasheetDefs[field].unitType, false), false));
    };
    shown(kDsPeripheralSpeed, v.mechanical.peripheralSpeed);
    shown(kDsAxialVelocity, v.mechanical.axialVelocity);
    shown(kDsTorque, v.mechanical.torque);
    shown(kDsAxialThrust, v.mechanical.axialThrust);
    shown(kDsThrustPerBlade, v.mechanical.thrustPerBlade);
    shown(kDsPowerPerBlade, v.mechanical.powerPerBlade);
    shown(kDsMaxDiameter, v.maxDiameter);
    shown(kDsMaxPower, v.maxPower);
    if (v.material.found) {
        shown(kDsAllowedSpeed, v.allowedPeripheralSpeed);
        set(kDsTemperatureRange, v.temperatureRange);
    } else {
        m_pDs[kDsAllowedSpeed]->clear();
        m_pDs[kDsTemperatureRange]->clear();
    }
    set(kDsTipClearance, QString::number(v.tipClearance));
}

// --- printing -------------------------------------------------------------

void CResultTabView::SelectPrintedResult() {
    CTARVIKDoc& doc = *m_pDoc;
    // The sheets print each level under the caption of the options now.
    ComparisonList::FollowSoundConditions(doc, DocumentSoundConditions(doc), m_pCoeffs);
    const int cur = doc.m_shown.Current();
    for (int r = 0; r < m_pModel->Count(); ++r) {
        const CComparisonTableModel::Row& row = m_pModel->RowAt(r);
        if (!row.checked || row.record != cur)
            continue;
        KeptResultParams p;
        if (Reload(row.record, p)) {
            doc.SetPrintedResult(p);
        }
        return;
    }
}

bool CResultTabView::SaveNoiseChartImages() {
    CTARVIKDoc& doc = *m_pDoc;
    doc.SetPrintImage(CTARVIKDoc::PrintImage::Noise1, QString());
    doc.SetPrintImage(CTARVIKDoc::PrintImage::Noise2, QString());
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size())
        return false;
    const double flow = Num(doc.m_arrResults[static_cast<size_t>(cur)][FMR_FLOW]);
    if (flow <= 0)
        return false;
    const bool weighted = AWeighted(m_pDoc->Context().settings);
    KeptResultParams p;
    std::array<NoiseSpectrum, 2> spectra;
    if (!Reload(cur, p) || !ComputeNoiseSpectra(doc, p, flow, weighted, spectra))
        return false;
    const QTime now = QTime::currentTime();
    const char* const stems[2] = {"graficonoise%d-%d-%d-%d-", "graficonoise2%d-%d-%d-%d-"};
    const char* const failures[2] = {"Errore nel salvataggio del file bmp del grafico rumore",
                                     "Errore nel salvataggio del file bmp del grafico rumore 2"};
    const CTARVIKDoc::PrintImage names[2] = {CTARVIKDoc::PrintImage::Noise1, CTARVIKDoc::PrintImage::Noise2};
    bool ok = true;
    for (int c = 0; c < 2; ++c) {
        // Each picture is a chart of its own, drawn once in the print
        // language, whatever the noise view on screen shows.
        QGraphicsScene scene;
        auto* chart = new QChart;
        scene.addItem(chart);
        const NoiseChartDef def = NoiseChartOf(c, weighted);
        FillNoiseChart(chart, spectra[static_cast<size_t>(c)],
                       {DocPrintText(&doc, def.title), DocPrintText(&doc, def.totalLabel)},
                       c == 1 ? ResultColour(CurveColors::kNoiseBars) : QColor());
        // In the shape of the report's picture cells, wide enough that no
        // band label is shortened.
        BreakCategoryLabels(chart);
        const QImage image = RenderChartImage(chart, SizeForWholeLabels(chart, kNoisePrintSize));
        const ChartPictures::Saved saved =
            m_pictures.Save(QFormat(stems[c], now.hour(), now.minute(), now.second(), cur), image,
                            doc.Context().messages, QString::fromLatin1(failures[c]));
        doc.SetPrintImage(names[c], saved.path);
        ok = ok && saved.written;
    }
    return ok;
}

void CResultTabView::PrintDatasheet() {
    CTARVIKDoc& doc = *m_pDoc;
    const int cur = doc.m_shown.Current();
    if (cur < 0 || static_cast<size_t>(cur) >= doc.m_arrResults.size())
        return;
    const double flow = Num(doc.m_arrResults[static_cast<size_t>(cur)][FMR_FLOW]);
    if (flow <= 0)
        return;
    // The data sheet describes this result, so its own fan is reloaded.
    KeptResultParams p;
    if (!Reload(cur, p))
        return;
    const QString name = static_cast<size_t>(cur) < doc.m_arrResultNames.size()
                             ? doc.m_arrResultNames[static_cast<size_t>(cur)]
                             : QString();
    // Into the record for the sheet; the page keeps the values it shows.
    Datasheet::Values printed;
    Datasheet::Compute(doc, p, flow, DescriptionMaterial(name), printed);
}
