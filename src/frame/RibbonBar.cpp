#include "frame/RibbonBar.h"

#include "frame/CommandIds.h"
#include "frame/RibbonIcons.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a stand-in's enabled state with its command's.
void Mirror(QAction* standIn, QAction* command) {
    if (!command) {
        standIn->setEnabled(false);
        return;
    }
    standIn->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::changed, standIn,
                     [standIn, command] { standIn->setEnabled(command->isEnabled()); });
    QObject::connect(standIn, &QAction::triggered, command, [command] { command->trigger(); });
}

} // namespace

RibbonBar::RibbonBar(RibbonModel model, TextLookup text, ActionLookup commandAction, QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_text(std::move(text)),
      m_commandAction(std::move(commandAction)) {
    setObjectName(QStringLiteral("RibbonBar"));
    // A plain QWidget paints a style-sheet background only with this attribute, so the #RibbonBar
    // gradient needs it.
    setAttribute(Qt::WA_StyledBackground);
    // A light band above the project tabs; the application button stands out in blue.
    setStyleSheet(QStringLiteral(
        "#RibbonBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #dfe7f1); }"
        "#ApplicationButton { background: #2a63a8; color: white; border-radius: 4px; font-weight: bold; }"
        "#ApplicationButton:hover { background: #3a78c2; }"
        "#ApplicationButton::menu-indicator { image: none; }"
        "QFrame#RibbonPanel { border: 1px solid #b7c4d6; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e9eff6); }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);

    // Quick-access bar.
    m_pQuickAccessBar = new QWidget(this);
    m_pQuickAccessLayout = new QHBoxLayout(m_pQuickAccessBar);
    m_pQuickAccessLayout->setContentsMargins(48, 0, 0, 0);
    m_pQuickAccessLayout->setSpacing(1);
    outer->addWidget(m_pQuickAccessBar);

    // Application button, category tabs and the About button.
    auto* tabRow = new QHBoxLayout;
    m_pTabRow = tabRow;
    tabRow->setSpacing(4);
    m_pAppButton = new QToolButton(this);
    m_pAppButton->setObjectName(QStringLiteral("ApplicationButton"));
    m_pAppButton->setText(m_model.mainButtonLabel);
    m_pAppButton->setToolTip(m_model.mainButtonLabel);
    // The "keyTip" property is what ShowKeyTips and PressKeyTip read on each button.
    m_pAppButton->setProperty("keyTip", m_model.mainButtonKeyTip);
    m_pAppButton->setIcon(RibbonIcons::ApplicationButton());
    m_pAppButton->setIconSize(QSize(22, 22));
    m_pAppButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pAppButton->setFixedSize(m_model.mainButtonSize, m_model.mainButtonSize);
    // InstantPopup opens the menu on press, so the application button has no click action of its
    // own.
    m_pAppButton->setPopupMode(QToolButton::InstantPopup);
    m_pAppButton->setAutoRaise(true);
    m_pAppMenu = new QMenu(m_pAppButton);
    m_pAppMenu->setObjectName(QStringLiteral("ApplicationMenu"));
    // Each main-category panel becomes one stretch of menu entries. Element separators become menu
    // separators, and the bottom elements follow, set off by one separator when there are any.
    for (const RibbonPanel& panel : m_model.mainCategory.panels) {
        for (const RibbonElement& e : panel.elements) {
            if (e.separator) {
                m_pAppMenu->addSeparator();
                continue;
            }
            QAction* a = MakeElementAction(e, true);
            // The action is created with the ribbon as its parent; reparenting it ties its
            // lifetime to the menu.
            a->setParent(m_pAppMenu);
            m_pAppMenu->addAction(a);
            // This is a multi-hash, so an id placed twice yields two items from MenuItems.
            m_menuItems.insert(e.id, a);
        }
        if (!panel.bottomElements.empty())
            m_pAppMenu->addSeparator();
        for (const RibbonElement& e : panel.bottomElements) {
            QAction* a = MakeElementAction(e, true);
            a->setParent(m_pAppMenu);
            m_pAppMenu->addAction(a);
            m_menuItems.insert(e.id, a);
        }
    }
    m_pAppButton->setMenu(m_pAppMenu);
    tabRow->addWidget(m_pAppButton);

    m_pTabs = new QTabBar(this);
    m_pTabs->setDrawBase(false);
    m_pTabs->setExpanding(false);
    m_pPages = new QStackedWidget(this);
    // Only the home category produces a tab and a page. Tab index 0 then matches stack page 0,
    // which the currentChanged connection below relies on.
    if (m_model.hasHomeCategory) {
        const RibbonCategory& c = m_model.homeCategory;
        // A non-zero textId selects the looked-up text; otherwise the model's literal label is
        // used.
        m_pTabs->addTab(c.textId ? m_text(c.textId) : c.label);
        auto* page = new QWidget(m_pPages);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        for (const RibbonPanel& panel : c.panels)
            row->addWidget(MakePanel(panel));
        row->addStretch(1);
        m_pPages->addWidget(page);
    }
    connect(m_pTabs, &QTabBar::currentChanged, m_pPages, &QStackedWidget::setCurrentIndex);
    tabRow->addWidget(m_pTabs, 0, Qt::AlignBottom);
    tabRow->addStretch(1);

    m_pAbout = new QToolButton(this);
    m_pAbout->setObjectName(QStringLiteral("AboutButton"));
    // The About label is formatted with empty text, and only its key tip is kept.
    const RibbonLabel about = FormatRibbonLabel(m_model.aboutButton.format, QString());
    m_pAbout->setProperty("keyTip", about.keyTip);
    m_pAbout->setProperty("commandId", m_model.aboutButton.id);
    m_pAbout->setIcon(RibbonIcons::About());
    m_pAbout->setAutoRaise(true);
    // Without a command action the About button has no tooltip and a click does nothing.
    if (QAction* cmd = m_commandAction(m_model.aboutButton.id)) {
        m_pAbout->setToolTip(cmd->text());
        connect(m_pAbout, &QToolButton::clicked, cmd, [cmd] { cmd->trigger(); });
    }
    tabRow->addWidget(m_pAbout, 0, Qt::AlignBottom);
    outer->addLayout(tabRow);

    if (m_model.hasHomeCategory) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        outer->addWidget(line);
        outer->addWidget(m_pPages);
    } else {
        // Without a home category the page stack stays hidden and outside the layout, so only the
        // tab row shows.
        m_pPages->hide();
    }

    // The bar starts from the model's default entries, until SetQuickAccess replaces them.
    m_quickAccess = m_model.quickAccess;
    RebuildQuickAccess();
}

QAction* RibbonBar::MakeElementAction(const RibbonElement& e, bool largeImage) {
    const RibbonLabel label = FormatRibbonLabel(e.format, m_text(e.textId));
    auto* a = new QAction(label.label, this);
    // The large image is used only when asked for and present (index >= 0). For example, with
    // largeImage -1 and smallImage 3, the icon is image 3; if both are negative there is no icon.
    const int image = largeImage && e.largeImage >= 0 ? e.largeImage : e.smallImage;
    if (image >= 0)
        a->setIcon(RibbonIcons::Icon(image));
    QString plain = label.label;
    // The '&' mnemonic markers are stripped for the tooltip, so "&Open" shows as "Open".
    plain.remove(QLatin1Char('&'));
    a->setToolTip(plain);
    a->setStatusTip(m_text(e.descriptionId));
    a->setProperty("keyTip", label.keyTip);
    a->setProperty("commandId", e.id);
    a->setProperty("textId", e.textId);
    Mirror(a, m_commandAction(e.id));
    m_elementActions.push_back(a);
    return a;
}

QWidget* RibbonBar::MakePanel(const RibbonPanel& panel) {
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("RibbonPanel"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(3, 3, 3, 1);
    column->setSpacing(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (const RibbonElement& e : panel.elements) {
        if (e.separator) {
            auto* sep = new QFrame(box);
            sep->setFrameShape(QFrame::VLine);
            sep->setFrameShadow(QFrame::Sunken);
            buttons->addWidget(sep);
            continue;
        }
        QAction* a = MakeElementAction(e, true);
        auto* b = new QToolButton(box);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        b->setMinimumWidth(56);
        // The key tip is copied onto the button because the key-tip code reads buttons, not
        // actions.
        b->setProperty("keyTip", a->property("keyTip"));
        b->setProperty("commandId", e.id);
        buttons->addWidget(b);
        m_panelButtons.insert(e.id, b);
    }
    column->addLayout(buttons);
    auto* caption = new QLabel(panel.textId ? m_text(panel.textId) : panel.label, box);
    caption->setAlignment(Qt::AlignCenter);
    // A disabled label is drawn in the palette's greyed colour.
    caption->setEnabled(false);
    // The panel image is only stored as a property; nothing here draws it.
    if (panel.iconImage >= 0)
        box->setProperty("panelImage", panel.iconImage);
    column->addWidget(caption);
    return box;
}

QList<QToolButton*> RibbonBar::PanelButtons(int id) const {
    return m_panelButtons.values(id);
}

QList<QAction*> RibbonBar::MenuItems(int id) const {
    return m_menuItems.values(id);
}

// There are three fallbacks: the model element's formatted label, the command action's text, and
// finally the id printed as a number, each with '&' removed.
QString RibbonBar::CommandLabel(int id) const {
    if (const RibbonElement* e = m_model.FindButton(id)) {
        QString label = FormatRibbonLabel(e->format, m_text(e->textId)).label;
        return label.remove(QLatin1Char('&'));
    }
    if (QAction* cmd = m_commandAction(id))
        return cmd->text().remove(QLatin1Char('&'));
    return QString::number(id);
}

void RibbonBar::SetQuickAccess(const std::vector<QuickAccessEntry>& entries) {
    m_quickAccess = entries;
    RebuildQuickAccess();
    // The signal follows the rebuild; it fires both for the customisation sheet and for the bar's
    // own toggle menu.
    emit QuickAccessChanged();
}

QToolButton* RibbonBar::AddTabRowMenu(const QString& text, QMenu* menu) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    // Each new button goes directly before About, so repeated calls line up left to right in call
    // order.
    m_pTabRow->insertWidget(m_pTabRow->indexOf(m_pAbout), button, 0, Qt::AlignBottom);
    return button;
}

QList<QToolButton*> RibbonBar::QuickAccessButtons() const {
    QList<QToolButton*> out;
    // Only buttons carrying a commandId count, which leaves out the drop-down arrow button and the
    // stretch.
    for (int i = 0; i < m_pQuickAccessLayout->count(); ++i)
        if (auto* b = qobject_cast<QToolButton*>(m_pQuickAccessLayout->itemAt(i)->widget()))
            if (b->property("commandId").isValid())
                out << b;
    return out;
}

void RibbonBar::RebuildQuickAccess() {
    // Emptying the layout deletes the old command buttons and the old arrow button, along with its
    // menu as a child. The stretch item has no widget, so only the item itself is deleted.
    while (QLayoutItem* item = m_pQuickAccessLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QuickAccessEntry& entry : m_quickAccess) {
        // Hidden entries get no button, but they still appear as unchecked items in the menu built
        // below.
        if (!entry.visible)
            continue;
        QAction* cmd = m_commandAction(entry.id);
        auto* b = new QToolButton(m_pQuickAccessBar);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setProperty("commandId", entry.id);
        const RibbonElement* e = m_model.FindButton(entry.id);
        // Icon choice: the model's small image first, then the command action's icon, else none.
        if (e && e->smallImage >= 0)
            b->setIcon(RibbonIcons::Icon(e->smallImage));
        else if (cmd)
            b->setIcon(cmd->icon());
        b->setToolTip(CommandLabel(entry.id));
        if (cmd) {
            b->setEnabled(cmd->isEnabled());
            connect(cmd, &QAction::changed, b, [b, cmd] { b->setEnabled(cmd->isEnabled()); });
            connect(b, &QToolButton::clicked, cmd, [cmd] { cmd->trigger(); });
        } else {
            // With no command action the button stays disabled for good.
            b->setEnabled(false);
        }
        m_pQuickAccessLayout->addWidget(b);
    }
    // The bar's own menu: show or hide each default command, or customise.
    auto* more = new QToolButton(m_pQuickAccessBar);
    more->setAutoRaise(true);
    more->setArrowType(Qt::DownArrow);
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    // Menu items follow the order of m_quickAccess, hidden entries included. Each lambda captures
    // its index i, copies the current entries at toggle time and flips only entry i.
    for (size_t i = 0; i < m_quickAccess.size(); ++i) {
        QAction* toggle = menu->addAction(CommandLabel(m_quickAccess[i].id));
        toggle->setCheckable(true);
        toggle->setChecked(m_quickAccess[i].visible);
        connect(toggle, &QAction::toggled, this, [this, i](bool on) {
            auto entries = m_quickAccess;
            entries[i].visible = on;
            // Rebuilding deletes this menu: do it once the toggle has returned.
            QMetaObject::invokeMethod(
                this, [this, entries] { SetQuickAccess(entries); }, Qt::QueuedConnection);
        });
    }
    menu->addSeparator();
    // "More Commands..." asks for page 0, the quick-access page.
    connect(menu->addAction(tr("More Commands...")), &QAction::triggered, this,
            [this] { emit CustomizeRequested(0); });
    more->setMenu(menu);
    m_pQuickAccessLayout->addWidget(more);
    m_pQuickAccessLayout->addStretch(1);
}

// The menu lives on the stack because exec blocks until it closes. Page 1 requests the ribbon
// page.
void RibbonBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    connect(menu.addAction(tr("Customize Quick Access Toolbar...")), &QAction::triggered, this,
            [this] { emit CustomizeRequested(0); });
    connect(menu.addAction(tr("Customize the Ribbon...")), &QAction::triggered, this,
            [this] { emit CustomizeRequested(1); });
    menu.exec(event->globalPos());
}

void RibbonBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Alt pressed and released alone anywhere in the window shows the key tips.
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

// An Alt press sets m_bAltAlone and any other key press clears it. A release of Alt while the flag
// is still set toggles the tips: Alt, Alt-release shows them, while Alt, F, Alt-release does not.
// An auto-repeated Alt press fails the first test and clears the flag, so holding Alt long enough
// shows nothing.
bool RibbonBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            m_bAltAlone = true;
            return false;
        }
        m_bAltAlone = false;
        if (m_bKeyTips) {
            if (key->key() == Qt::Key_Escape) {
                ShowKeyTips(false);
                return true;
            }
            // While tips show, any key that produces text is consumed and handed on lowercased.
            // Keys without text, such as arrows, pass through.
            if (!key->text().isEmpty()) {
                PressKeyTip(key->text().toLower());
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && m_bAltAlone) {
            m_bAltAlone = false;
            ShowKeyTips(!m_bKeyTips);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::WindowDeactivate) {
        // A mouse press or the window losing activation hides the badges.
        if (m_bKeyTips)
            ShowKeyTips(false);
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::ShowKeyTips(bool show) {
    // Old badges are deleted first, so ShowKeyTips(true) twice rebuilds them and
    // ShowKeyTips(false) only clears them.
    qDeleteAll(m_keyTipBadges);
    m_keyTipBadges.clear();
    m_bKeyTips = show;
    if (!show)
        return;
    // Badges go only on the application button, About and the panel buttons; quick-access buttons,
    // menu items and tab-row menus get none.
    QList<QToolButton*> buttons{m_pAppButton, m_pAbout};
    for (QToolButton* b : m_panelButtons)
        buttons << b;
    for (QToolButton* b : buttons) {
        const QString tip = b->property("keyTip").toString();
        // Buttons with no tip, or not visible (for example on a hidden page), are skipped.
        if (tip.isEmpty() || !b->isVisible())
            continue;
        auto* badge = new QLabel(tip.toUpper(), this);
        badge->setObjectName(QStringLiteral("KeyTip"));
        badge->setStyleSheet(QStringLiteral("#KeyTip { background: #30343a; color: white; border-radius: "
                                            "3px; padding: 0px 3px; font-size: 8pt; }"));
        badge->adjustSize();
        const QPoint bottom = b->mapTo(this, QPoint(b->width() / 2, b->height()));
        // The badge is centred on the button's bottom edge and sits just above it. For example, a
        // 56x60 button at (100, 30) gives a bottom centre of (128, 90), so a 14x12 badge lands at
        // (121, 80).
        badge->move(bottom.x() - badge->width() / 2, bottom.y() - badge->height() + 2);
        badge->show();
        badge->raise();
        m_keyTipBadges << badge;
    }
}

bool RibbonBar::PressKeyTip(const QString& key) {
    // Tips are hidden whether or not a button matches.
    ShowKeyTips(false);
    QList<QToolButton*> buttons{m_pAppButton};
    // The search order is the application button, then the home category's panel buttons in model
    // order, then About. The contains check drops repeats, because values(e.id) returns every
    // button of an id each time that id recurs.
    for (const RibbonCategory* c : {&m_model.homeCategory})
        for (const RibbonPanel& p : c->panels)
            for (const RibbonElement& e : p.elements)
                for (QToolButton* b : m_panelButtons.values(e.id))
                    if (!buttons.contains(b))
                        buttons << b;
    buttons << m_pAbout;
    // The first enabled button with the tip, in ribbon order.
    for (QToolButton* b : buttons) {
        // The tip is compared exactly against the key, which the event filter passes lowercased.
        if (b->property("keyTip").toString() == key && b->isEnabled() && b->isVisible()) {
            // The application button opens its menu, because it has no click action of its own.
            if (b == m_pAppButton)
                b->showMenu();
            else
                b->click();
            return true;
        }
    }
    return false;
}
