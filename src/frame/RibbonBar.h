#pragma once

#include "frame/RibbonModel.h"

#include <QAction>
#include <QHash>
#include <QWidget>
#include <functional>

class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QHBoxLayout;

// The ribbon: the application button with the main panel as its menu, the
// quick-access bar, a row of category tabs with the About button at its
// right end, and the tool panels of the current category.
//
// Buttons do not own commands: every button and menu item stands for the
// command action of its id (given by commandAction), triggers it and shows
// its enabled state, with its own label, key tip and picture.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    using TextLookup = std::function<QString(int)>;
    using ActionLookup = std::function<QAction*(int)>;

    RibbonBar(RibbonModel model, TextLookup text, ActionLookup commandAction, QWidget* parent = nullptr);

    const RibbonModel& Model() const { return m_model; }

    QToolButton* ApplicationButton() const { return m_pAppButton; }
    QMenu* ApplicationMenu() const { return m_pAppMenu; }
    QTabBar* CategoryTabs() const { return m_pTabs; }
    QToolButton* AboutButton() const { return m_pAbout; }

    // The buttons of a command on the category panels (not the menu).
    QList<QToolButton*> PanelButtons(int id) const;
    // The menu items (application menu) of a command.
    QList<QAction*> MenuItems(int id) const;
    // Every element's stand-in action, in model order.
    const QList<QAction*>& ElementActions() const { return m_elementActions; }

    // The quick-access bar: the entries and which of them show.
    const std::vector<QuickAccessEntry>& QuickAccess() const { return m_quickAccess; }
    void SetQuickAccess(const std::vector<QuickAccessEntry>& entries);
    QList<QToolButton*> QuickAccessButtons() const;

    // Key tips: Alt shows a letter on each button; typing it runs the button.
    void ShowKeyTips(bool show);
    bool KeyTipsShown() const { return m_bKeyTips; }
    // Runs the shown button whose key tip is key; false when none has it.
    bool PressKeyTip(const QString& key);

    // Label of a command as the customisation lists show it.
    QString CommandLabel(int id) const;

    // A drop-down button on the tab row, left of the About button.
    QToolButton* AddTabRowMenu(const QString& text, QMenu* menu);

signals:
    // The quick-access bar was changed (customisation sheet or its own menu).
    void QuickAccessChanged();
    // The customisation sheet is asked for: page 0 quick access, else the ribbon.
    void CustomizeRequested(int page);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* MakeElementAction(const RibbonElement& element, bool largeImage);
    QWidget* MakePanel(const RibbonPanel& panel);
    void RebuildQuickAccess();

    RibbonModel m_model;
    TextLookup m_text;
    ActionLookup m_commandAction;
    QToolButton* m_pAppButton = nullptr;
    QMenu* m_pAppMenu = nullptr;
    QTabBar* m_pTabs = nullptr;
    QStackedWidget* m_pPages = nullptr;
    QToolButton* m_pAbout = nullptr;
    QHBoxLayout* m_pTabRow = nullptr;
    QWidget* m_pQuickAccessBar = nullptr;
    QHBoxLayout* m_pQuickAccessLayout = nullptr;
    std::vector<QuickAccessEntry> m_quickAccess;
    QList<QAction*> m_elementActions;
    QMultiHash<int, QToolButton*> m_panelButtons;
    QMultiHash<int, QAction*> m_menuItems;
    bool m_bKeyTips = false;
    bool m_bAltAlone = false;
    QList<QWidget*> m_keyTipBadges;
};
