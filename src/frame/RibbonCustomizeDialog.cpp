/*
 * Builds a two-tab sheet over a RibbonBar. The quick-access tab edits a list of shown command ids;
 * the ribbon tab only displays a command list and the current ribbon as a tree. Both tabs fill
 * their left-hand list through Commands, which reads the ribbon's model and the ids given at
 * construction. Only OK writes back, passing EditedQuickAccess to the ribbon's SetQuickAccess;
 * Cancel discards every edit.
 */
#include "frame/RibbonCustomizeDialog.h"

#include "frame/RibbonBar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

RibbonCustomizeDialog::RibbonCustomizeDialog(RibbonBar* ribbon, const QString& title,
                                             const std::vector<int>& commandIds, Page startPage,
                                             QWidget* parent)
    : QDialog(parent), m_pRibbon(ribbon), m_commandIds(commandIds) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_pPages = new QTabWidget(this);
    // The quick-access page is the sheet's first page, the ribbon page its second.
    m_pPages->addTab(MakeQuickAccessPage(), tr("Quick Access Toolbar"));
    m_pPages->addTab(MakeRibbonPage(), tr("Customize"));
    // Any start page other than QuickAccessPage opens the ribbon tab.
    m_pPages->setCurrentIndex(startPage == QuickAccessPage ? 0 : 1);
    layout->addWidget(m_pPages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The ribbon is updated before accept(), so the bar is rebuilt and QuickAccessChanged has
        // fired before exec returns.
        m_pRibbon->SetQuickAccess(EditedQuickAccess());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

// The order must match the CommandList values, because each combo-box index is cast straight to
// CommandList.
QStringList RibbonCustomizeDialog::ListNames() const {
    return {QStringLiteral("Popular Commands"), QStringLiteral("Commands not in the Ribbon"),
            QStringLiteral("All Commands")};
}

// Popular returns the model's list unchanged, and NotInRibbon keeps the given order. AllCommands
// sorts a copy by displayed label, locale-aware, so labels "Save" and "Open" list Open first.
std::vector<int> RibbonCustomizeDialog::Commands(CommandList list) const {
    const RibbonModel& model = m_pRibbon->Model();
    switch (list) {
    case Popular:
        return model.popularCommands;
    case NotInRibbon: {
        std::vector<int> out;
        for (int id : m_commandIds)
            if (!model.HasButton(id))
                out.push_back(id);
        return out;
    }
    case AllCommands:
        break;
    }
    std::vector<int> all = m_commandIds;
    std::sort(all.begin(), all.end(), [this](int a, int b) {
        // Labels are rebuilt on every comparison, and duplicate ids are kept.
        return m_pRibbon->CommandLabel(a).localeAwareCompare(m_pRibbon->CommandLabel(b)) < 0;
    });
    return all;
}

void RibbonCustomizeDialog::FillList(QListWidget* list, CommandList which) const {
    list->clear();
    for (int id : Commands(which)) {
        auto* item = new QListWidgetItem(m_pRibbon->CommandLabel(id), list);
        item->setData(Qt::UserRole, id);
    }
}

QWidget* RibbonCustomizeDialog::MakeRibbonPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Choose commands from:")));
    auto* choice = new QComboBox(page);
    choice->setObjectName(QStringLiteral("RibbonCommandList"));
    choice->addItems(ListNames());
    left->addWidget(choice);
    auto* list = new QListWidget(page);
    left->addWidget(list);
    connect(choice, &QComboBox::currentIndexChanged, this,
            [this, list](int index) { FillList(list, static_cast<CommandList>(index)); });
    // The first fill matches the combo box's first entry, Popular, which is shown before any index
    // change.
    FillList(list, Popular);
    row->addLayout(left);

    // The ribbon as it stands: the main panel, then each category and panel.
    auto* tree = new QTreeWidget(page);
    tree->setHeaderHidden(true);
    const RibbonModel& model = m_pRibbon->Model();
    // A panel with an empty label is listed under the category's name. Separators are skipped, and
    // bottom elements are not listed.
    auto addCategory = [this, tree](const RibbonCategory& c, const QString& name) {
        auto* top = new QTreeWidgetItem(tree, {name});
        for (const RibbonPanel& p : c.panels) {
            auto* panel = new QTreeWidgetItem(top, {p.label.isEmpty() ? name : p.label});
            for (const RibbonElement& e : p.elements)
                if (!e.separator)
                    new QTreeWidgetItem(panel, {m_pRibbon->CommandLabel(e.id)});
        }
        top->setExpanded(true);
    };
    addCategory(model.mainCategory, model.mainCategory.label);
    // The home category is named by its first tab's text, so it appears only when that tab exists.
    if (model.hasHomeCategory && m_pRibbon->CategoryTabs()->count() > 0)
        addCategory(model.homeCategory, m_pRibbon->CategoryTabs()->tabText(0));
    // setExpanded opens only the category level; expandAll opens the panel level as well.
    tree->expandAll();
    row->addWidget(tree);
    return page;
}

QWidget* RibbonCustomizeDialog::MakeQuickAccessPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Choose commands from:")));
    auto* choice = new QComboBox(page);
    choice->setObjectName(QStringLiteral("QuickAccessCommandList"));
    choice->addItems(ListNames());
    left->addWidget(choice);
    m_pQatSource = new QListWidget(page);
    left->addWidget(m_pQatSource);
    connect(choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { FillList(m_pQatSource, static_cast<CommandList>(index)); });
    FillList(m_pQatSource, Popular);
    row->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    auto* add = new QPushButton(tr("Add >>"), page);
    auto* remove = new QPushButton(tr("<< Remove"), page);
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch(1);
    row->addLayout(middle);
    connect(add, &QPushButton::clicked, this, &RibbonCustomizeDialog::AddSelectedToQuickAccess);
    connect(remove, &QPushButton::clicked, this, &RibbonCustomizeDialog::RemoveSelectedFromQuickAccess);

    m_pQuickAccess = new QListWidget(page);
    // Only shown entries are listed; EditedQuickAccess brings back the hidden ones.
    for (const QuickAccessEntry& e : m_pRibbon->QuickAccess()) {
        if (!e.visible)
            continue;
        auto* item = new QListWidgetItem(m_pRibbon->CommandLabel(e.id), m_pQuickAccess);
        item->setData(Qt::UserRole, e.id);
    }
    row->addWidget(m_pQuickAccess);
    return page;
}

void RibbonCustomizeDialog::AddSelectedToQuickAccess() {
    QListWidgetItem* current = m_pQatSource->currentItem();
    if (!current)
        return;
    const int id = current->data(Qt::UserRole).toInt();
    // A command already in the right-hand list is not added a second time.
    for (int i = 0; i < m_pQuickAccess->count(); ++i)
        if (m_pQuickAccess->item(i)->data(Qt::UserRole).toInt() == id)
            return;
    auto* item = new QListWidgetItem(current->text(), m_pQuickAccess);
    item->setData(Qt::UserRole, id);
}

void RibbonCustomizeDialog::RemoveSelectedFromQuickAccess() {
    // Deleting the item takes it out of the list. With no current item, this deletes null and does
    // nothing.
    delete m_pQuickAccess->currentItem();
}

// Bar entries missing from the edited list come first, hidden, in their bar order; the edited list
// follows, shown. For example, a bar [A shown, B hidden, C shown] and a list [C, D] give [A
// hidden, B hidden, C shown, D shown], so C moves behind the hidden entries.
std::vector<QuickAccessEntry> RibbonCustomizeDialog::EditedQuickAccess() const {
    // Default entries that are not shown stay in the bar's menu, hidden.
    std::vector<QuickAccessEntry> out;
    std::vector<int> shown;
    for (int i = 0; i < m_pQuickAccess->count(); ++i)
        shown.push_back(m_pQuickAccess->item(i)->data(Qt::UserRole).toInt());
    for (const QuickAccessEntry& e : m_pRibbon->QuickAccess())
        if (std::find(shown.begin(), shown.end(), e.id) == shown.end())
            out.push_back({e.id, false});
    for (int id : shown)
        out.push_back({id, true});
    return out;
}
