/*
 * Runs the remote-projects dialog: filter fields, a grid of matching cloud projects, and buttons
 * to open one or to open a local file instead. Every cloud call goes through a RemoteProjectSource
 * and blocks under a wait cursor. The first show loads the branches and fills the agency combo.
 * Each agency change refills the user combo, and Find and the browse load run searches that fill
 * the grid. Opening a row checks and takes its cloud lock, asks for confirmation, and on yes
 * copies the project into m_result before accepting.
 */
#include "cloud/widgets/DlgRemoteProject.h"

#include "cloud/widgets/RemoteGridCtrl.h"
#include "cloud/widgets/RemoteProjectSource.h"
#include "fandata/Language.h"
#include "platform/ConfigMaps.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Keeps the wait cursor up while a blocking cloud call runs.
class WaitCursor {
public:
    // Qt stacks override cursors, so each instance pushes one and its destructor pops it,
    // including when the scope is left by an early return.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// An integer filter edit; empty means "any" (-1).
int32_t FilterValue(const QLineEdit* edit) {
    // toInt fails on empty or non-numeric text. For example, " 2024 " trims to 2024, while ""
    // gives -1.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : -1;
}

// Column titles (text ids, or fixed texts where the id is 0) and widths.
struct ColumnInfo {
    int textId;
    const char* fixed;
    int width;
};
// The order here is the grid's column order. SetTexts turns each entry into a title, using the
// fixed text only where textId is 0, and passes the widths, 0 included, to SetColumns unchanged.
const ColumnInfo kColumns[] = {
    {190070, "", 80},     {190080, "", 35},  {190090, "", 45},     {190100, "", 70},   {190110, "", 130},
    {190120, "", 130},    {190125, "", 70},  {190130, "", 70},     {190140, "", 80},   {190150, "", 0},
    {190160, "", 0},      {0, "ID", 35},     {0, "IDLockedby", 0}, {0, "User ID", 40}, {0, "Locked by", 80},
    {0, "Last User", 80}, {0, "Status", 40},
};

} // namespace

CDlgRemoteProject::CDlgRemoteProject(RemoteProjectSource& source, const Settings& settings,
                                     const CLanguage* language, MessageSink* messages, QWidget* parent)
    : QDialog(parent), m_source(source), m_settings(settings), m_pLanguage(language), m_pMessages(messages),
      m_identity(CloudIdentity::FromSettings(settings)), m_nYear(QDate::currentDate().year()),
      m_strAgency(m_identity.agency) {
    // Missing COMPANY gives -1; otherwise the value is truncated toward zero, so 1234.9 selects
    // branch 1234.
    const double company = g_cfgNumbers.value(QStringLiteral("COMPANY"), -1.0);
    m_source.SetBranch(static_cast<int32_t>(std::trunc(company)));
    // Controls get their built-in captions here; translated texts wait for SetTexts on the first
    // show.
    BuildControls();
}

CDlgRemoteProject::~CDlgRemoteProject() = default;

void CDlgRemoteProject::BuildControls() {
    // Each label is recorded with its text id and fallback, so SetTexts can translate it later;
    // the fallback shows until then.
    auto label = [this](int id, const char* fallback) {
        auto* l = new QLabel(QString::fromUtf8(fallback), this);
        m_labels.push_back({l, {id, QString::fromUtf8(fallback)}});
        return l;
    };
    m_pYear = new QLineEdit(QString::number(m_nYear), this);
    // The validators keep typed text to numbers within 0–9999 and 0–999999. An emptied edit still
    // reads as -1 through FilterValue.
    m_pYear->setValidator(new QIntValidator(0, 9999, m_pYear));
    m_pNumber = new QLineEdit(this);
    m_pNumber->setValidator(new QIntValidator(0, 999999, m_pNumber));
    m_pReference = new QLineEdit(this);
    m_pCustomer = new QLineEdit(this);
    m_pAgency = new QComboBox(this);
    m_pUser = new QComboBox(this);
    m_pAgency->setMinimumContentsLength(24);
    m_pUser->setMinimumContentsLength(20);
    m_pFind = new QPushButton(QStringLiteral("Trova"), this);
    m_pClearAgency = new QPushButton(QStringLiteral("X"), this);
    m_pClearUser = new QPushButton(QStringLiteral("X"), this);
    for (QPushButton* b : {m_pClearAgency, m_pClearUser})
        b->setMaximumWidth(28);
    // Shows "N.A." until OnAgencyChanged or a search writes an agency code.
    m_pAgencyCode = new QLabel(QStringLiteral("N.A."), this);
    m_pCount = new QLabel(QStringLiteral("0"), this);

    auto* filters = new QGroupBox(this);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(label(190000, "Anno"), 0, 0);
    grid->addWidget(m_pYear, 0, 1);
    grid->addWidget(label(190190, "Offer N°"), 0, 2);
    grid->addWidget(m_pNumber, 0, 3);
    grid->addWidget(m_pFind, 0, 4);
    grid->addWidget(label(190010, "Agenzia"), 1, 0);
    auto* agencyRow = new QHBoxLayout;
    agencyRow->addWidget(m_pAgency, 1);
    agencyRow->addWidget(m_pClearAgency);
    agencyRow->addWidget(m_pAgencyCode);
    grid->addLayout(agencyRow, 1, 1);
    grid->addWidget(label(190030, "Utente"), 1, 2);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(m_pUser, 1);
    userRow->addWidget(m_pClearUser);
    grid->addLayout(userRow, 1, 3);
    grid->addWidget(label(190120, "Project"), 2, 0);
    grid->addWidget(m_pReference, 2, 1);
    grid->addWidget(label(190110, "Customer"), 2, 2);
    grid->addWidget(m_pCustomer, 2, 3);
    grid->addWidget(label(190025, "Numero offerte"), 3, 2);
    grid->addWidget(m_pCount, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_pGrid = new CRemoteGridCtrl(this);

    m_pOpenLocal = new QPushButton(QStringLiteral("Apri progetto locale..."), this);
    m_pOpen = new QPushButton(QStringLiteral("Apri progetto"), this);
    m_pCancel = new QPushButton(QStringLiteral("Annulla"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pOpenLocal);
    buttons->addStretch(1);
    buttons->addWidget(m_pOpen);
    buttons->addWidget(m_pCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(m_pGrid, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // Return in a filter runs Find, not the open button.
    m_pFind->setDefault(true);
    m_pOpen->setAutoDefault(false);
    m_pOpenLocal->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);

    connect(m_pFind, &QPushButton::clicked, this, &CDlgRemoteProject::OnFind);
    connect(m_pClearAgency, &QPushButton::clicked, this, &CDlgRemoteProject::OnClearAgency);
    connect(m_pClearUser, &QPushButton::clicked, this, &CDlgRemoteProject::OnClearUser);
    connect(m_pOpen, &QPushButton::clicked, this, &CDlgRemoteProject::OnOpenProject);
    connect(m_pOpenLocal, &QPushButton::clicked, this, &CDlgRemoteProject::OnOpenLocalFile);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pGrid, &CRemoteGridCtrl::OpenRequested, this, &CDlgRemoteProject::OnOpenProject);
    // "Open project" opens the chosen row: without one it is disabled. A new
    // list (a reset of the model) chooses nothing.
    const auto openFollowsChoice = [this] { m_pOpen->setEnabled(m_pGrid->SelectedRow() >= 0); };
    connect(m_pGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this, openFollowsChoice);
    connect(&m_pGrid->Model(), &QAbstractItemModel::modelReset, this, openFollowsChoice);
    // Called once here so the open button starts disabled, before any selection exists.
    openFollowsChoice();
    // These fire only when the combo is not blocked. OnInitDialog and OnClearAgency block the
    // agency combo, and SelectUserById and OnAgencyChanged block the user combo, so changes made
    // by code there trigger no reload or search.
    connect(m_pAgency, &QComboBox::currentIndexChanged, this, [this] { OnAgencyChanged(); });
    connect(m_pUser, &QComboBox::currentIndexChanged, this, [this] { OnUserChanged(); });
}

// The fallback is used when there is no language object or when it returns empty text for the id.
QString CDlgRemoteProject::Text(int id, const QString& fallback) const {
    const QString text = m_pLanguage ? m_pLanguage->GetText(id) : QString();
    return text.isEmpty() ? fallback : text;
}

void CDlgRemoteProject::Message(const QString& text) const {
    ShowMessageTo(m_pMessages, text);
}

// When m_ask is set it answers in place of the message box; otherwise only Yes counts as consent.
bool CDlgRemoteProject::Ask(const QString& text) {
    if (m_ask)
        return m_ask(text);
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// Buttons pass their current caption as fallback, so a missing translation leaves the built-in
// text in place.
void CDlgRemoteProject::SetTexts() {
    setWindowTitle(Text(kTextCaption, QStringLiteral("Dialog")));
    for (auto& [label, text] : m_labels)
        label->setText(Text(text.first, text.second));
    m_pFind->setText(Text(kTextFind, m_pFind->text()));
    m_pOpen->setText(Text(190115, m_pOpen->text()));
    m_pOpenLocal->setText(Text(kTextOpenLocal, m_pOpenLocal->text()));
    m_pCancel->setText(Text(190060, m_pCancel->text()));
    QStringList titles;
    std::vector<int> widths;
    for (const ColumnInfo& c : kColumns) {
        titles << (c.textId ? Text(c.textId) : QString::fromLatin1(c.fixed));
        widths.push_back(c.width);
    }
    m_pGrid->SetColumns(titles, widths);
}

// Initialisation waits for the first show rather than the constructor, so the blocking cloud calls
// run with the dialog on screen; later shows add nothing.
void CDlgRemoteProject::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_bInitialised)
        OnInitDialog();
}

void CDlgRemoteProject::OnInitDialog() {
    if (m_bInitialised)
        return;
    // Set before any work, so a second call returns at once even while this one is still running.
    m_bInitialised = true;
    m_bAllAgencies = SeesAllAgencies(m_settings);
    {
        WaitCursor wait;
        if (m_source.IsCloudAvailable()) {
            m_bBranchesLoaded = m_source.LoadBranches();
            // A service that did not answer is not asked again for the
            // projects: the open waits once, then says so.
            if (!m_bBranchesLoaded && m_source.LastFailureIsUnreachable()) {
                m_strSilentAtOpen = m_source.LastError().trimmed();
                // With the cloud marked unavailable, OnAgencyChanged skips the user list, and a
                // failed browse load reports the reason saved here.
                m_source.SetCloudUnavailable();
            }
        }
        if (m_bBranchesLoaded) {
            std::vector<RemoteBranchInfo> branches;
            m_source.ListBranches(branches, m_strAgency, m_bAllAgencies);
            // The combo lists the branches by name; item data is the position
            // in the agency-code list.
            std::vector<int> order(branches.size());
            for (size_t j = 0; j < branches.size(); ++j) {
                order[j] = static_cast<int>(j);
                m_agencyCodes << branches[j].AgencyCode;
            }
            // stable_sort keeps list order among equal names. Example: codes A, B, C named Zeta,
            // Alfa, Beta give combo items Alfa(1), Beta(2), Zeta(0), and item data 1 maps back to
            // code B.
            std::stable_sort(order.begin(), order.end(), [&branches](int a, int b) {
                return QString::localeAwareCompare(branches[size_t(a)].Cliente, branches[size_t(b)].Cliente) <
                       0;
            });
            // Blocked so no OnAgencyChanged runs for each added item; it runs once at the end of
            // initialisation instead.
            const QSignalBlocker block(m_pAgency);
            for (int j : order)
                m_pAgency->addItem(branches[size_t(j)].Cliente, j);
            // The clear button shows only when there is more than one branch to choose from.
            m_pClearAgency->setVisible(branches.size() > 1);
            // The signed-in agency is chosen when it is listed; otherwise list position 0 is
            // chosen, which need not be the first item shown.
            int selected = m_agencyCodes.indexOf(m_strAgency);
            if (selected < 0 && !branches.empty())
                selected = 0;
            m_pAgency->setCurrentIndex(m_pAgency->findData(selected));
            const int data = m_pAgency->currentData().isValid() ? m_pAgency->currentData().toInt() : -1;
            // With no branches there is no current item, so data is -1 and the agency falls back
            // to the identity's agency.
            m_strAgency = data >= 0 && data < m_agencyCodes.size() ? m_agencyCodes[data] : m_identity.agency;
        }
    }
    // Texts are set after the branch load but before OnAgencyChanged, so any first search fills a
    // grid that already has its column titles.
    SetTexts();
    m_pNumber->setEnabled(true);
    // Called directly because the combo's signal was blocked during the fill.
    OnAgencyChanged();
}

int32_t CDlgRemoteProject::SelectedUser() const {
    // With no user chosen, for example after the clear button, the search gets -1.
    return m_pUser->currentIndex() >= 0 ? m_pUser->currentData().toInt() : -1;
}

void CDlgRemoteProject::SelectUserById(int32_t id) {
    // Blocked so choosing the user from code starts no OnUserChanged search. An id that is not
    // listed leaves the current selection unchanged.
    const QSignalBlocker block(m_pUser);
    const int index = m_pUser->findData(id);
    if (index >= 0)
        m_pUser->setCurrentIndex(index);
}

void CDlgRemoteProject::OnAgencyChanged() {
    if (m_source.IsCloudAvailable()) {
        const QSignalBlocker block(m_pUser);
        // The user list is rebuilt from scratch, and m_strAgency falls back to the identity's
        // agency while no agency is chosen.
        m_pUser->clear();
        m_users.clear();
        m_strAgency = m_identity.agency;
        if (m_pAgency->currentIndex() >= 0) {
            const int data = m_pAgency->currentData().toInt();
            const QString agency =
                data >= 0 && data < m_agencyCodes.size() ? m_agencyCodes[data] : m_identity.agency;
            // Codes the source cannot resolve to a user are dropped.
            for (const QString& code : m_source.GetBranchUsers(agency)) {
                RemoteUserInfo user;
                if (m_source.FindUser(code, user) && user.IdUtente != -1)
                    m_users.push_back(user);
            }
            // m_users keeps branch order; only this copy is sorted by name for the combo.
            std::vector<RemoteUserInfo> sorted = m_users;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const RemoteUserInfo& a, const RemoteUserInfo& b) {
                                 return QString::localeAwareCompare(a.Name, b.Name) < 0;
                             });
            for (const RemoteUserInfo& user : sorted)
                m_pUser->addItem(user.Name, user.IdUtente);
            m_strAgency = agency;
            // The signed-in user in the own agency, else the first listed.
            const int32_t preselect = agency == m_identity.agency ? m_identity.userId
                                      : sorted.empty()            ? -1
                                                                  : sorted.front().IdUtente;
            // Adding the first item made index 0 current. Resetting to -1 means a preselect id
            // that is not listed leaves no user chosen, rather than the first one.
            m_pUser->setCurrentIndex(-1);
            if (preselect >= 0)
                SelectUserById(preselect);
        }
        m_pAgencyCode->setText(m_strAgency);
    }
    // The user combo was blocked above, so an agency change leads to this one search at most.
    if (m_bAutoLoad)
        OnBrowseLoad();
}

// Clearing the user also resets the offer number that the browse load searches on.
void CDlgRemoteProject::OnUserChanged() {
    if (m_pUser->currentIndex() < 0)
        m_nOfferNumber = 0;
    if (m_bAutoLoad)
        OnBrowseLoad();
}

void CDlgRemoteProject::UpdateData() {
    m_nYear = FilterValue(m_pYear);
    m_nProjectNumber = FilterValue(m_pNumber);
    m_strReference = m_pReference->text().trimmed();
    m_strCustomer = m_pCustomer->text().trimmed();
}

void CDlgRemoteProject::OnBrowseLoad() {
    UpdateData();
    // Emptied first, so a failed search leaves the grid empty.
    m_pGrid->Model().Clear();
    const int32_t user = SelectedUser();
    WaitCursor wait;
    // A user who sees every agency searches the chosen one; the others
    // always search their own.
    const QString agency = m_bAllAgencies ? m_strAgency : m_identity.agency;
    m_pAgencyCode->setText(agency);
    // m_bSearching is true only while the blocking search call runs.
    m_bSearching = true;
    const int count = m_source.SearchProjects(agency, user, m_nYear, m_bShared, m_nOfferNumber,
                                              m_strReference, m_strCustomer);
    m_bSearching = false;
    if (count == -1) {
        // The search refused for a cloud the open found silent gives that reason.
        const QString reason = !m_strSilentAtOpen.isEmpty() && !m_source.IsCloudAvailable()
                                   ? m_strSilentAtOpen
                                   : m_source.LastError().trimmed();
        Message(Text(kTextSearchFailed, QStringLiteral("The projects could not be searched in the cloud.")) +
                QStringLiteral("\n") + reason);
        // After an unreachable failure the cloud is marked unavailable, so later agency changes
        // skip the user reload.
        if (m_source.LastFailureIsUnreachable())
            m_source.SetCloudUnavailable();
        return;
    }
    // A browse highlights no number; Find highlights the number it searched for.
    m_pGrid->SetHighlightedNumber(-1);
    FillProjectGrid(count);
    m_pCount->setText(QString::number(count));
}

void CDlgRemoteProject::OnFind() {
    // With no agency listed, because the branches were not loaded, Find does nothing.
    if (m_pAgency->count() == 0)
        return;
    UpdateData();
    WaitCursor wait;
    m_pGrid->Model().Clear();
    // Users who see every agency find a project number in all of them; the
    // others search an agency the dialog lists for them, their own when they
    // cleared the choice (an empty agency would search every agency).
    QString agency;
    // Example: a user who sees all agencies and enters number 15 searches with an empty agency.
    // Without a number, that user searches the chosen agency, which is empty after the clear
    // button.
    if (!m_bAllAgencies)
        agency =
            m_agencyCodes.contains(m_strAgency) && !m_strAgency.isEmpty() ? m_strAgency : m_identity.agency;
    else if (m_nProjectNumber == -1)
        agency = m_strAgency;
    const int32_t user = SelectedUser();
    m_bSearching = true;
    const int count = m_source.SearchProjects(agency, user, m_nYear, m_bShared, m_nProjectNumber,
                                              m_strReference, m_strCustomer);
    m_bSearching = false;
    // Only a positive count fills the grid. A failed search shows its -1 in the count label with
    // no message.
    if (count > 0) {
        m_pGrid->SetHighlightedNumber(m_nProjectNumber);
        FillProjectGrid(count);
    }
    m_pCount->setText(QString::number(count));
}

// A count of 0 or less empties the grid. Otherwise the model takes the source's current project
// list and a freshly built id-to-name map.
void CDlgRemoteProject::FillProjectGrid(int count) {
    if (count <= 0) {
        m_pGrid->Model().Clear();
        return;
    }
    m_pGrid->Model().SetProjects(m_source.ProjectList(), m_source.UserNames());
    // Years, numbers and dates readable whatever the font.
    m_pGrid->resizeColumnsToContents();
}

void CDlgRemoteProject::OnOpenProject() {
    const int row = m_pGrid->SelectedRow();
    if (row < 0)
        return;
    const RemoteProjectInfo project = m_pGrid->Model().Project(row);
    // The holder the grid showed, kept to fall back on when the lock check itself fails.
    const int32_t gridHolder = project.LockHolder;
    const int32_t user = m_identity.userId;
    int32_t holder = -1;
    bool ok = false;
    bool taken = false;
    {
        WaitCursor wait;
        // holder receives the cloud's current lock holder, and taken is true only when this check
        // set the lock.
        ok = m_source.CheckAndSetProjectLock(project.Key, user, holder);
        taken = ok && m_source.LastCheckTookLock();
    }
    // A failed check aborts only when the grid's holder does not count under IsLockHolder;
    // otherwise the grid's holder decides below.
    if (!ok && !IsLockHolder(gridHolder)) {
        Message(QStringLiteral("Unable to lock project.\nOperation aborted."));
        return;
    }
    // A lock taken just now is this user's whatever the grid showed; one the
    // user held already is opened unless a window has the project open (a
    // close whose release did not reach the cloud leaves such a lock).
    if (!taken && !(ok && !IsLockHolder(holder))) {
        // Example: the user is 5 and the grid showed 12. A check returning 12 gives the "locked by
        // other" text naming 12, while a check returning 30 gives the "locked meanwhile" text
        // naming 30.
        if (holder != user) {
            // When the check gave no valid holder, the grid's holder is named instead.
            const int32_t named = IsLockHolder(holder) ? holder : gridHolder;
            const LockHolderTexts words{
                Text(LockHolderTexts::kLockedById, QString::fromUtf8(LockHolderTexts::kLockedBy)),
                Text(LockHolderTexts::kUnknownUserId, QString::fromUtf8(LockHolderTexts::kUnknownUser))};
            Message(WithLockHolder(
                Text(holder == gridHolder || holder < 0 ? kTextLockedByOther : kTextLockedMeanwhile), named,
                m_source.UserNames().value(named), words));
            return;
        }
        // With an m_isOpen callback, the user's own lock blocks opening only while a window has
        // the project open. Without the callback, a lock the grid already showed blocks it.
        if (m_isOpen ? m_isOpen(project.Year, project.ProjectNumber) : IsLockHolder(gridHolder)) {
            Message(m_isOpen
                        ? Text(kTextOpenInAnotherRun,
                               QStringLiteral("The project is open in another main window of the program "
                                              "on this computer: close it there to open it here."))
                        : Text(kTextAlreadyYours));
            return;
        }
    }
    if (!Ask(Text(kTextOpenQuestion))) {
        // Only a lock taken just now for this question is given back; a
        // release that does not get through is handed to the caller.
        if (taken && !m_source.UnlockProject(project.Key, user))
            m_unsentReleases << project.Key;
        return;
    }
    // Starts from a default record, so fields not copied keep their defaults. LockHolder is the
    // holder the check returned, not the one the grid showed.
    m_result = RemoteProjectInfo();
    m_result.UserId = project.UserId;
    m_result.Year = project.Year;
    m_result.ProjectNumber = project.ProjectNumber;
    m_result.Revision = project.Revision;
    m_result.BlobName = project.BlobName;
    m_result.OfferId = project.OfferId;
    m_result.LockHolder = holder;
    m_result.Key = project.Key.trimmed();
    // The agency code is the first four characters of the trimmed key; a key "AG01-2024-15" gives
    // "AG01".
    m_result.AgencyCode = m_result.Key.left(4);
    m_result.OrderStatus = project.OrderStatus;
    accept();
}

// The combo is blocked, so clearing it starts no user reload or search. The empty m_strAgency
// makes Find fall back as described there.
void CDlgRemoteProject::OnClearAgency() {
    {
        const QSignalBlocker block(m_pAgency);
        m_pAgency->setCurrentIndex(-1);
    }
    m_strAgency.clear();
    m_pAgencyCode->clear();
}

// Not blocked, so OnUserChanged runs: the offer number resets, and auto load searches.
void CDlgRemoteProject::OnClearUser() {
    m_pUser->setCurrentIndex(-1);
}

// The dialog still closes as rejected, so this flag is what tells an open-local request apart from
// Annulla.
void CDlgRemoteProject::OnOpenLocalFile() {
    m_bOpenLocalFile = true;
    reject();
}

QString CDlgRemoteProject::CountText() const {
    return m_pCount->text();
}

QString CDlgRemoteProject::AgencyCodeText() const {
    return m_pAgencyCode->text();
}

// isHidden, not isVisible, so the answer does not depend on whether the dialog itself is on
// screen.
bool CDlgRemoteProject::ClearAgencyVisible() const {
    return !m_pClearAgency->isHidden();
}
