#pragma once

#include "cloud/CloudIdentity.h"
#include "cloud/RemoteInfo.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class CLanguage;
class CRemoteGridCtrl;
class MessageSink;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RemoteProjectSource;
class Settings;

// The remote-projects dialog: the user picks an agency and a user, narrows
// the search by year, project number, reference and customer, sees the
// projects found (locked ones coloured) and takes one for editing. Opening a
// row locks the project for the signed-in user and, once the user confirms,
// ends the dialog with the project's data (Result) for the main window to
// download and open.
class CDlgRemoteProject : public QDialog {
    Q_OBJECT
public:
    // Texts of the interface language.
    static constexpr int kTextCaption = 190040;
    static constexpr int kTextOpenQuestion = 190160;
    static constexpr int kTextLockedByOther = 190180;
    static constexpr int kTextLockedMeanwhile = 190181;
    static constexpr int kTextAlreadyYours = 190260;
    static constexpr int kTextOpenInAnotherRun = 190840;
    static constexpr int kTextOpenLocal = 2563;
    static constexpr int kTextFind = 190468;
    static constexpr int kTextSearchFailed = 190469;

    CDlgRemoteProject(RemoteProjectSource& source, const Settings& settings, const CLanguage* language,
                      MessageSink* messages, QWidget* parent = nullptr);
    ~CDlgRemoteProject() override;

    // The Yes/No question before a project is opened (a message box unless
    // a test answers).
    void SetQuestion(std::function<bool(const QString&)> ask) { m_ask = std::move(ask); }
    // Whether a window of another run of the program on this computer has
    // the project of that year and number open (one of the caller's own is
    // shown by it instead); none is unless set.
    void SetProjectOpen(std::function<bool(int32_t year, int32_t number)> isOpen) {
        m_isOpen = std::move(isOpen);
    }

    // Lists the agencies and loads the projects of the selected one; runs
    // once, when the dialog is first shown.
    void OnInitDialog();

    void OnAgencyChanged();
    void OnUserChanged();
    void OnBrowseLoad();
    void OnFind();
    void OnOpenProject();
    void OnClearAgency();
    void OnClearUser();
    void OnOpenLocalFile();

    // The chosen project after Accepted: key, agency code, owner, year,
    // number, revision, blob name, offer id, order status and lock holder.
    const RemoteProjectInfo& Result() const { return m_result; }
    // The user asked for the ordinary File Open instead (the dialog was
    // rejected).
    bool OpenLocalFileChosen() const { return m_bOpenLocalFile; }
    // The releases of locks this dialog took and gave back that did not get
    // through, handed over once: the caller sends them when the cloud answers.
    QStringList TakeUnsentReleases() { return std::exchange(m_unsentReleases, QStringList()); }

    // For tests and the main window.
    CRemoteGridCtrl& Grid() { return *m_pGrid; }
    QComboBox& AgencyCombo() { return *m_pAgency; }
    QComboBox& UserCombo() { return *m_pUser; }
    QLineEdit& YearEdit() { return *m_pYear; }
    QLineEdit& NumberEdit() { return *m_pNumber; }
    QLineEdit& ReferenceEdit() { return *m_pReference; }
    QLineEdit& CustomerEdit() { return *m_pCustomer; }
    QString CountText() const;
    QString AgencyCodeText() const;
    const QString& SelectedAgency() const { return m_strAgency; }
    bool ClearAgencyVisible() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void SetTexts();
    QString Text(int id, const QString& fallback = QString()) const;
    void Message(const QString& text) const;
    // The filters from the controls.
    void UpdateData();
    int32_t SelectedUser() const;
    void FillProjectGrid(int count);
    void SelectUserById(int32_t id);
    bool Ask(const QString& text);

    RemoteProjectSource& m_source;
    const Settings& m_settings;
    const CLanguage* m_pLanguage;
    MessageSink* m_pMessages;
    std::function<bool(const QString&)> m_ask;
    std::function<bool(int32_t, int32_t)> m_isOpen;
    QStringList m_unsentReleases;
    CloudIdentity m_identity;
    bool m_bAllAgencies = false;

    QComboBox* m_pAgency = nullptr;
    QComboBox* m_pUser = nullptr;
    QLineEdit* m_pYear = nullptr;
    QLineEdit* m_pNumber = nullptr;
    QLineEdit* m_pReference = nullptr;
    QLineEdit* m_pCustomer = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pClearAgency = nullptr;
    QPushButton* m_pClearUser = nullptr;
    QPushButton* m_pOpen = nullptr;
    QPushButton* m_pOpenLocal = nullptr;
    QPushButton* m_pCancel = nullptr;
    QLabel* m_pAgencyCode = nullptr;
    QLabel* m_pCount = nullptr;
    std::vector<std::pair<QLabel*, std::pair<int, QString>>> m_labels; // label, text id, default
    CRemoteGridCtrl* m_pGrid = nullptr;

    int32_t m_nYear;
    QString m_strAgency;
    QStringList m_agencyCodes;
    int32_t m_nOfferNumber = 0;
    QString m_strReference;
    QString m_strCustomer;
    int32_t m_nProjectNumber = -1;
    bool m_bBranchesLoaded = false;
    // Why the cloud went off at the open (the branches got no answer): the
    // search that follows is not sent, and its message gives this reason.
    QString m_strSilentAtOpen;
    RemoteProjectInfo m_result;
    bool m_bShared = false;
    bool m_bAutoLoad = true;
    bool m_bSearching = false;
    bool m_bInitialised = false;
    bool m_bOpenLocalFile = false;
    std::vector<RemoteUserInfo> m_users; // the users of the selected agency
};
