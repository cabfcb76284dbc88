/*
 * Builds the preferences dialog from the stored PreferenceOptions and writes them back on OK. The
 * constructor loads the options once, fills both language lists from the language tables and the
 * unit lists from the machines tables, and sets every control from that copy. Series colours take
 * a separate path: the series number edit and the colour button store each colour into m_colours
 * and the settings at once through SeriesColors, while every other choice reaches the settings
 * only in OnOK. OnOK reads all controls into a fresh PreferenceOptions, saves it, and compares the
 * languages with the values saved before.
 */
#include "ui/DlgOption1.h"

#include "document/TARVIKDoc.h"
#include "fandata/CatalogueLists.h"
#include "fandata/Language.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"
#include "platform/Settings.h"
#include "ui/DAOCombo.h"
#include "ui/EditHNum.h"
#include "ui/FlatComboBox.h"
#include "ui/SelectByText.h"
#include "ui/UOMCombo.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

// Caption text ids of the chart switches (PreferenceOptions order) and of the unit lists.
constexpr int kChartTextIds[PreferenceOptions::kChartSwitches] = {1420, 1430, 1431, 1432, 1433,
                                                                  1434, 1435, 1436, 1437};
// Both tables are indexed like p.chart and p.unitIds, so their lengths follow the
// PreferenceOptions counts and each switch or unit list takes its caption from the same position.
constexpr int kUnitTextIds[PreferenceOptions::kUnits] = {1533, 1541, 1542, 1543, 1544, 1545};

// Told when a language was changed; the language tables are opened at start-up.
constexpr int kTextLanguageAtNextStart = 1538;
constexpr const char* kLanguageAtNextStart =
    "The chosen language takes effect at the next start of the program.";

} // namespace

// m_ownColours is declared before m_colours in the class, so it is already constructed when
// m_colours binds to it for a document whose context has no curve colours.
DlgOption1::DlgOption1(CTARVIKDoc& doc, Settings& settings, CAdoConnection* languageDb,
                       CAdoConnection* machinesDb, const CLanguage& lang, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_settings(settings),
      m_colours(doc.Context().curveColors ? *doc.Context().curveColors : m_ownColours), m_texts(lang),
      m_language(new CDAOCombo(this)), m_printLanguage(new CDAOCombo(this)),
      m_ribbon(new QCheckBox(lang.GetText(5369), this)), m_noiseType(new CFlatComboBox(this)),
      m_noiseScale(new CFlatComboBox(this)), m_seriesNumber(new CEditHNum(this)),
      m_colorButton(new QPushButton(this)) {
    // Loaded once; every control below is set from this copy.
    const PreferenceOptions p = PreferenceOptions::Load(settings);
    setWindowTitle(lang.GetText(1536));

    auto* general = new QFormLayout;
    const std::vector<CatalogueLists::Item> languages = CatalogueLists::Languages(languageDb);
    // Only a language the tables hold can be chosen: a name they do not hold
    // would leave every text empty at the next start. A stored one they do
    // not hold shows the default language, which the start-up uses for it.
    for (CDAOCombo* combo : {m_language, m_printLanguage})
        for (const CatalogueLists::Item& language : languages)
            combo->addItem(language.text, language.id);
    for (const auto& [combo, name] :
         {std::pair{m_language, p.language}, std::pair{m_printLanguage, p.printLanguage}}) {
        SelectByText(combo, name);
        if (combo->currentText() != name)
            SelectByText(combo, QString::fromLatin1(ProfileKeys::kLanguageWhenEmpty));
    }
    general->addRow(lang.GetText(1531), m_language);
    general->addRow(lang.GetText(1532), m_printLanguage);

    auto* charts = new QGroupBox(lang.GetText(1410), this);
    auto* chartLayout = new QVBoxLayout(charts);
    for (int i = 0; i < PreferenceOptions::kChartSwitches; ++i) {
        auto* check = new QCheckBox(lang.GetText(kChartTextIds[i]), charts);
        check->setChecked(p.chart[static_cast<size_t>(i)] != 0);
        m_chart[static_cast<size_t>(i)] = check;
        chartLayout->addWidget(check);
    }
    m_ribbon->setChecked(p.showRibbon != 0);
    chartLayout->addWidget(m_ribbon);

    auto* units = new QGroupBox(lang.GetText(1537), this);
    auto* unitLayout = new QFormLayout(units);
    for (int i = 0; i < PreferenceOptions::kUnits; ++i) {
        auto* combo = new CUOMCombo(units);
        combo->InitRecordset(machinesDb, 0, 1);
        combo->LoadUnits(PreferenceOptions::kUnitOptions[static_cast<size_t>(i)].type,
                         p.unitIds[static_cast<size_t>(i)]);
        m_units[static_cast<size_t>(i)] = combo;
        unitLayout->addRow(lang.GetText(kUnitTextIds[i]), combo);
    }
    m_noiseType->addItems({QStringLiteral("dB"), QStringLiteral("dB(A)")});
    // A stored value outside 0..1 gives index -1, no selection; OnOK then saves -1 unless the user
    // picks an item.
    m_noiseType->setCurrentIndex(p.db >= 0 && p.db < 2 ? p.db : -1);
    m_noiseScale->addItems({lang.GetText(1502), lang.GetText(1506)});
    m_noiseScale->setCurrentIndex(p.soundP >= 0 && p.soundP < 2 ? p.soundP : -1);
    unitLayout->addRow(lang.GetText(1534), m_noiseType);
    unitLayout->addRow(lang.GetText(1535), m_noiseScale);

    m_seriesNumber->SetDecimalsAllowed(false);
    // Set before the textChanged connection below, so this first text does not run
    // OnSeriesNumberChange and store a colour.
    m_seriesNumber->setText(QStringLiteral("1"));
    ShowButtonColor(SeriesColors::ButtonColor(m_colours, settings, 1));
    connect(m_seriesNumber, &QLineEdit::textChanged, this, &DlgOption1::OnSeriesNumberChange);
    connect(m_colorButton, &QPushButton::clicked, this, &DlgOption1::OnColorButton);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(lang.GetText(1555), this));
    colorRow->addWidget(m_seriesNumber);
    colorRow->addWidget(m_colorButton);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(lang.GetText(2070), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &DlgOption1::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addWidget(charts);
    columns->addWidget(units);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(general);
    layout->addLayout(columns);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

// m_color is the colour the chooser opens with and the one OnSeriesNumberChange stores for the
// series being left.
void DlgOption1::ShowButtonColor(RgbColor c) {
    m_color = c;
    m_colorButton->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}

void DlgOption1::SetChosenColor(RgbColor color) {
    ShowButtonColor(color);
    // Stored at once under m_nSeries, so Cancel does not undo it.
    SeriesColors::Store(m_colours, m_settings, m_nSeries, color);
}

void DlgOption1::OnColorButton() {
    const QColor chosen = QColorDialog::getColor(QColor(m_color.r, m_color.g, m_color.b), this);
    // QColorDialog gives an invalid colour when its dialog is cancelled; nothing changes then.
    if (chosen.isValid())
        SetChosenColor({static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                        static_cast<uint8_t>(chosen.blue())});
}

void DlgOption1::OnSeriesNumberChange() {
    // Text that is no whole number is marked by the field and waits to be
    // mended; an empty field or a number below 1 is put back at once.
    if (m_seriesNumber->IsRefused())
        return;
    const std::optional<double> value = m_seriesNumber->Value();
    // A value above the int range becomes 0 instead of overflowing the cast, and decimals are off,
    // so the cast drops nothing. Typing 3 gives n = 3; an empty field gives no value, so n = 0 and
    // the old number returns.
    const int n = value && *value <= std::numeric_limits<int>::max() ? static_cast<int>(*value) : 0;
    if (n <= 0) {
        // Put the previous number back, selected so that typing replaces it.
        const QSignalBlocker block(m_seriesNumber);
        m_seriesNumber->setText(QString::number(m_nSeries));
        m_seriesNumber->selectAll();
        return;
    }
    // The colour shown belongs to the old series, so it is stored under m_nSeries before the
    // number changes; going from 1 to 2 stores m_color for series 1, then shows what ButtonColor
    // gives for series 2.
    SeriesColors::Store(m_colours, m_settings, m_nSeries, m_color);
    m_nSeries = n;
    ShowButtonColor(SeriesColors::ButtonColor(m_colours, m_settings, n));
}

void DlgOption1::OnOK() {
    PreferenceOptions p;
    p.language = m_language->currentText();
    p.printLanguage = m_printLanguage->currentText();
    for (int i = 0; i < PreferenceOptions::kChartSwitches; ++i)
        p.chart[static_cast<size_t>(i)] = m_chart[static_cast<size_t>(i)]->isChecked() ? 1 : 0;
    p.showRibbon = m_ribbon->isChecked() ? 1 : 0;
    for (int i = 0; i < PreferenceOptions::kUnits; ++i) {
        CUOMCombo* combo = m_units[static_cast<size_t>(i)];
        p.unitIds[static_cast<size_t>(i)] = combo->ItemKey(combo->currentIndex());
    }
    p.db = m_noiseType->currentIndex();
    p.soundP = m_noiseScale->currentIndex();
    // Read before Save, so the comparison below sees the languages as they were before this OK.
    const PreferenceOptions before = PreferenceOptions::Load(m_settings);
    p.Save(m_settings);
    // The shown results keep the units of their run, on screen and on paper;
    // the next run shows and prints in the new ones.
    if (p.language != before.language || p.printLanguage != before.printLanguage) {
        QString text = m_texts.GetText(kTextLanguageAtNextStart);
        // A table that holds no text for the id, or only blanks, gets the English text.
        if (text.trimmed().isEmpty())
            text = QString::fromLatin1(kLanguageAtNextStart);
        ShowMessageTo(m_doc.Context().messages, text);
    }
    accept();
}
