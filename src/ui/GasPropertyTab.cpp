/*
 * Builds a dialog that lists each gas of GasMixture::kGasTable in a three-column grid: name and
 * density are read-only, and the percent share is editable and starts at 0. A radio group picks
 * volumetric or by-mass mixing. On Ok the shares are read back and passed to GasMixture::Density.
 * A sum other than 100 shows the refusal text through the message sink and keeps the dialog open.
 * Otherwise the density goes to the document and the dialog is accepted.
 */
#include "ui/GasPropertyTab.h"

#include "document/TARVIKDoc.h"
#include "platform/MessageSink.h"
#include "ui/GasMixture.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

CGasPropertyTab::CGasPropertyTab(CTARVIKDoc& doc, MessageSink* messages, QWidget* parent)
    : QDialog(parent), m_grid(new QTableWidget(GasMixture::kGases, 3, this)), m_rule(new QButtonGroup(this)),
      m_doc(doc), m_messages(messages) {
    setWindowTitle(QStringLiteral("Gas"));

    auto* group = new QGroupBox(QStringLiteral("Tipo calcolo"), this);
    auto* volumetric = new QRadioButton(QStringLiteral("Volumetrico"), group);
    auto* byMass = new QRadioButton(QStringLiteral("Ponderale"), group);
    // Button ids equal the Rule values, so checkedId in MixingRule maps straight onto the enum;
    // checking one button below keeps it from returning -1.
    m_rule->addButton(volumetric, GasMixture::Volumetric);
    m_rule->addButton(byMass, GasMixture::ByMass);
    volumetric->setChecked(true);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(volumetric);
    groupLayout->addWidget(byMass);

    m_grid->setHorizontalHeaderLabels({QStringLiteral("GAS"), QStringLiteral("kg/m3"), QStringLiteral("%")});
    m_grid->setColumnWidth(0, 300);
    m_grid->setColumnWidth(1, 110);
    m_grid->setColumnWidth(2, 50);
    m_grid->verticalHeader()->hide();
    for (int i = 0; i < GasMixture::kGases; ++i) {
        const GasMixture::Gas& gas = GasMixture::kGasTable[static_cast<size_t>(i)];
        auto* name = new QTableWidgetItem(QString::fromUtf8(gas.name));
        // Clearing the editable flag leaves the share column as the only one the user can edit.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        auto* density = new QTableWidgetItem;
        // The density is stored as a double under EditRole, so the grid holds a number rather than
        // text.
        density->setData(Qt::EditRole, gas.density);
        density->setFlags(density->flags() & ~Qt::ItemIsEditable);
        auto* share = new QTableWidgetItem;
        share->setData(Qt::EditRole, 0.0);
        m_grid->setItem(i, 0, name);
        m_grid->setItem(i, 1, density);
        m_grid->setItem(i, 2, share);
    }
    m_grid->setMinimumSize(530, 460);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &CGasPropertyTab::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CGasPropertyTab::OnCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

int CGasPropertyTab::MixingRule() const {
    return m_rule->checkedId();
}

void CGasPropertyTab::SetMixingRule(int rule) {
    // An id with no button, anything but 0 or 1, leaves the current choice as it is.
    if (auto* b = m_rule->button(rule))
        b->setChecked(true);
}

void CGasPropertyTab::OnOK() {
    std::array<double, GasMixture::kGases> shares{};
    for (int i = 0; i < GasMixture::kGases; ++i) {
        const QTableWidgetItem* item = m_grid->item(i, 2);
        // A missing item counts as 0, and a share of 0 or less takes no part in the mixture.
        shares[static_cast<size_t>(i)] = item ? item->data(Qt::EditRole).toDouble() : 0.0;
    }
    double density = 0, total = 0;
    // Any id but ByMass, including -1, is computed as volumetric.
    const auto rule = MixingRule() == GasMixture::ByMass ? GasMixture::ByMass : GasMixture::Volumetric;
    if (!GasMixture::Density(shares, rule, density, total)) {
        // For example, shares of 50 and 49.5 sum to 99.5, which shows "Tot. gas = 99.50" and
        // leaves the grid open for correction.
        ShowMessageTo(m_messages, GasMixture::TotalMessage(total));
        return;
    }
    // Shares that add up to 100 % of the listed gases always give a density
    // the document takes.
    if (!m_doc.SetGasDensity(density))
        return;
    accept();
}

void CGasPropertyTab::OnCancel() {
    // Closing with 0 gives the same result code as QDialog::Rejected.
    done(0);
}
