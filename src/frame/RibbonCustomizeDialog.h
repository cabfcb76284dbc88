#pragma once

#include "frame/RibbonModel.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QTabWidget;
class RibbonBar;

// The ribbon's customisation sheet: a ribbon page and a quick-access page,
// each offering the lists "Popular Commands", "Commands not in the Ribbon"
// and "All Commands". OK applies the quick-access bar to the ribbon.
class RibbonCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { QuickAccessPage = 0, RibbonPage = 1 };
    enum CommandList { Popular = 0, NotInRibbon = 1, AllCommands = 2 };

    // commandIds: every command of the main window.
    RibbonCustomizeDialog(RibbonBar* ribbon, const QString& title, const std::vector<int>& commandIds,
                          Page startPage, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return m_pPages; }
    // The ids a list offers.
    std::vector<int> Commands(CommandList list) const;
    QStringList ListNames() const;
    // The quick-access entries as edited.
    std::vector<QuickAccessEntry> EditedQuickAccess() const;
    QListWidget* QuickAccessList() const { return m_pQuickAccess; }
    QListWidget* QuickAccessSource() const { return m_pQatSource; }
    void AddSelectedToQuickAccess();
    void RemoveSelectedFromQuickAccess();

private:
    void FillList(QListWidget* list, CommandList which) const;
    QWidget* MakeRibbonPage();
    QWidget* MakeQuickAccessPage();

    RibbonBar* m_pRibbon;
    std::vector<int> m_commandIds;
    QTabWidget* m_pPages = nullptr;
    QListWidget* m_pQatSource = nullptr;
    QListWidget* m_pQuickAccess = nullptr;
};
