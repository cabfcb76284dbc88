#include "ui/DlgOption.h"

#include "document/NoiseDistance.h"
#include "document/SelectionLimits.h"
#include "document/SoundOption.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/ReflectingWalls.h"
#include "platform/MessageSink.h"
#include "platform/ProfileKeys.h"
#include "ui/EditHNum.h"
#include "ui/FlatComboBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct FieldInfo {
    int textId;
    const char* defaultText;
    int unitType;          // 0: exchanged without a unit
    const char* emptyText; // what an emptied edit becomes
};

// Texts, quantity types and empty values of the eight edits, in field order.
constexpr FieldInfo kFieldInfo[DlgOption::kFields] = {
    {1460, "Efficienza minima ventilatore", 0, "0"},
    {1600, "Max shaft power", 10, "0"},
    {1601, "massimo diametro", 13, "0"},
    {1602, "massima vel per", 7, "0"},
    {1603, "max RPM", 20, "0"},
    {1604, "min RPM", 20, "0"},
    {1605, "Max Lwt", 0, "0"},
    {1607, "Distance", 24, "1"},
};

// Limit slots of the fields that live in m_dLimits (the distance does not).
constexpr int kLimitSlot[DlgOption::kFields] = {0, 1, 2, 3, 4, 5, 6, -1};

// "%1" must be between %2 and %3.
constexpr int kTextOutsideRange = 190800;

} // namespace

QString DlgOption::NotANumberText() {
    return CEditHNum::RefusedText();
}

DlgOption::DlgOption(CTARVIKDoc& doc, const CLanguage& language, Settings* settings, MessageSink* messages,
                     QWidget* parent)
    : QDialog(parent), m_doc(doc), m_language(language), m_messages(messages) {
    const int soundP = ProfileKeys::kSoundPressure.Get(settings);
    setWindowTitle(language.GetText(1609));

    auto* search = new QGroupBox(TextOrEnglish(&language, 1450, "Citerio ricerca"), this);
    auto* searchGrid = new QGridLayout(search);
    auto* sound = new QGroupBox(TextOrEnglish(&language, 1606, "Calcola pressione sonora"), this);
    auto* soundGrid = new QGridLayout(sound);

    for (int f = 0; f < kFields; ++f) {
        const FieldInfo& info = kFieldInfo[f];
        QString caption = TextOrEnglish(&language, info.textId, info.defaultText);
        QString unit;
        if (f == MinEfficiency)
            unit = QStringLiteral("%");
        else if (f == MaxSound) {
            if (soundP == 1)
                caption.replace(QStringLiteral("Lwt"), QStringLiteral("Lpt"));
            unit = SoundUnit(settings);
        } else
            unit = doc.m_unitsA.Label(info.unitType);

        auto* edit = new CEditHNum(this);
        edit->SetDecimalsAllowed(true);
        auto* label = new QLabel(caption, this);
        auto* unitLabel = new QLabel(unit, this);
        m_edits[static_cast<size_t>(f)] = edit;
        m_labels[static_cast<size_t>(f)] = label;
        m_units[static_cast<size_t>(f)] = unitLabel;

        // Shown rounded to the unit's decimals, kept exactly: OK on a value
        // the user did not touch stores it as it was.
        const double stored = f == Distance ? doc.m_dNoiseDistance : doc.m_dLimits[kLimitSlot[f]];
        const double exact = info.unitType == 0 ? stored : doc.ToDisplayUnit(stored, info.unitType, false);
        const double rounded = info.unitType == 0 ? stored : doc.ToDisplayUnit(stored, info.unitType, true);
        edit->ShowValue(exact, TypedNumber::PlainText(rounded));
        connect(edit, &QLineEdit::textChanged, this, [this, f] { OnEditUpdate(static_cast<Field>(f)); });

        QGridLayout* grid = f == Distance ? soundGrid : searchGrid;
        const int row = f == Distance ? 0 : f;
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unitLabel, row, 2);
    }

    m_walls = new CFlatComboBox(this);
    for (int id = 16080; id <= 16083; ++id)
        m_walls->addItem(language.GetText(id));
    m_walls->setCurrentIndex(ReflectingWalls::Count(doc.m_dWalls));
    soundGrid->addWidget(new QLabel(TextOrEnglish(&language, 1608, "Numbero of reflaction face"), this), 1,
                         0);
    soundGrid->addWidget(m_walls, 1, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(TextOrEnglish(&language, 2070, "Annulla"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &DlgOption::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(sound);
    layout->addWidget(buttons);
}

void DlgOption::OnEditUpdate(Field f) {
    CEditHNum* edit = Edit(f);
    // Never empty: 0 switches a limit off, and the distance is at least 1.
    // The value put in is selected, so the next key replaces it.
    if (edit->text().isEmpty()) {
        edit->setText(QString::fromLatin1(kFieldInfo[f].emptyText));
        edit->selectAll();
    }
}

void DlgOption::OnOK() {
    std::array<double, kFields> values{};
    for (int f = 0; f < kFields; ++f) {
        // Typed or pasted, a text is a number of the field's rules or refused
        // ("nan", "inf", "1,2,3" never reach the limits).
        const std::optional<double> value = Edit(static_cast<Field>(f))->Value();
        values[static_cast<size_t>(f)] = value.value_or(0);
        if (!value) {
            ShowMessageTo(m_messages, NotANumberText());
            Edit(static_cast<Field>(f))->setFocus();
            Edit(static_cast<Field>(f))->selectAll();
            return;
        }
    }
    // A limit no fan could be held to is refused with its range, as a
    // project file's is (one range for both).
    for (int f = 0; f < kFields; ++f) {
        const int slot = kLimitSlot[f];
        const int type = kFieldInfo[f].unitType;
        const double v = values[static_cast<size_t>(f)];
        if (slot < 0 || SelectionLimits::IsPossible(slot, type == 0 ? v : m_doc.FromDisplayUnit(v, type)))
            continue;
        const SelectionLimits::Range range = SelectionLimits::kRanges[static_cast<size_t>(slot)];
        const auto shown = [&](double base) {
            const double value = type == 0 ? base : m_doc.ToDisplayUnit(base, type, false);
            return FormatNumber(value, false) + QLatin1Char(' ') + UnitLabel(static_cast<Field>(f))->text();
        };
        ShowMessageTo(
            m_messages,
            TextOrEnglish(&m_language, kTextOutsideRange, "\"%1\" must be between %2 and %3.")
                .arg(Label(static_cast<Field>(f))->text(), shown(range.lowest), shown(range.highest)));
        Edit(static_cast<Field>(f))->setFocus();
        Edit(static_cast<Field>(f))->selectAll();
        return;
    }
    // The comparison page's levels take no other distance.
    if (!NoiseDistance::IsPossible(m_doc.FromDisplayUnit(values[Distance], kFieldInfo[Distance].unitType))) {
        ShowMessageTo(m_messages, TextOrEnglish(&m_language, NoiseDistance::kTextNotPositive,
                                                "The distance must be greater than 0."));
        Edit(Distance)->setFocus();
        Edit(Distance)->selectAll();
        return;
    }
    SelectionOptions options = m_doc.CurrentSelectionOptions();
    for (int f = 0; f < kFields; ++f) {
        const double v = values[static_cast<size_t>(f)];
        const int type = kFieldInfo[f].unitType;
        if (f == Distance)
            options.noiseDistance = m_doc.FromDisplayUnit(v, type);
        else
            options.limits[static_cast<size_t>(kLimitSlot[f])] =
                type == 0 ? v : m_doc.FromDisplayUnit(v, type);
    }
    options.walls = std::max(m_walls->currentIndex(), 0);
    // Checked above field by field, so the user was told; the document
    // holds the same rules.
    if (!m_doc.SetSelectionOptions(options))
        return;
    accept();
}
