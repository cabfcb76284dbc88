/*
 * Drives CDlgRemoteProject against FakeProjectSource and checks what the dialog searched for, what
 * its grid shows, and how it takes, keeps or gives back project locks. The RemoteDialog fixture
 * keeps the settings in a temporary folder, loads the English texts from the stage's language
 * database, and records every message and question. Open writes the signed-in agency, user and
 * all-agencies flag into the settings it hands the dialog, then builds and initialises the dialog.
 * Tests call its handlers or click its buttons, then read the fake's recorded searches, lock
 * holders and unlocks.
 */
#include "FakeProjectSource.h"

#include "cloud/widgets/DlgRemoteProject.h"
#include "cloud/widgets/RemoteGridCtrl.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/ConfigMaps.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RemoteDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            languageDb.Open(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI/") + DatabaseFiles::kLanguage));
        ASSERT_TRUE(english.Open(QStringLiteral("English"), &languageDb));
        // COMPANY is removed from the shared global map at every start, so a test sees no branch
        // configured (the fake's branch stays -1) unless it sets one itself.
        g_cfgNumbers.remove(QStringLiteral("COMPANY"));
    }

    // The dialog of a signed-in user, opened on the year 2026.
    std::unique_ptr<CDlgRemoteProject> Open(const QString& agency, int user, bool allAgencies = false) {
        // OPSECT is 1 only for allAgencies, the case where the tests expect every agency in the
        // combo and the clear-agency button.
        settings.WriteProfileString("Options", "AGENZIA", agency);
        settings.WriteProfileInt("Options", "IDUTENTE", user);
        settings.WriteProfileInt("Options", "OPSECT", allAgencies ? 1 : 0);
        auto dlg = std::make_unique<CDlgRemoteProject>(source, settings, language, &messages);
        // The year is set before OnInitDialog, so the first load already searches 2026.
        dlg->YearEdit().setText(QStringLiteral("2026"));
        // The callback records every question and answers with answerYes as it stands when asked,
        // so a test may still change answerYes after Open.
        dlg->SetQuestion([this](const QString& q) {
            questions << q;
            return answerYes;
        });
        dlg->OnInitDialog();
        return dlg;
    }

    // Rows are found by project number because sorting and reloads move them; the result is -1
    // when no row has the number.
    static int RowOf(CDlgRemoteProject& dlg, int number) {
        const RemoteProjectModel& m = dlg.Grid().Model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.Project(r).ProjectNumber == number)
                return r;
        return -1;
    }
    static void Select(CDlgRemoteProject& dlg, int number) {
        const int row = RowOf(dlg, number);
        // A fatal assertion in a helper only leaves the helper; the test goes on with nothing
        // selected, and the failure is recorded.
        ASSERT_GE(row, 0) << number;
        dlg.Grid().selectRow(row);
    }
    static QStringList Items(const QComboBox& combo) {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
    QString Text(int id) const { return english.GetText(id); }
    // The dialog's n-th button with the text, in the order they were made.
    static QPushButton* Button(CDlgRemoteProject& dlg, const char* text, int n = 0) {
        // n counts down over the buttons with that text, so n = 1 picks the second one. When none
        // is found, a failure is recorded and nullptr is returned.
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QLatin1String(text) && n-- == 0)
                return b;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }
    const FakeProjectSource::Search& LastSearch() const { return source.searches.back(); }

    // Members are built in declaration order, so dir exists before settings takes its path.
    QTemporaryDir dir;
    Settings settings{dir.path(), dir.path()};
    FakeProjectSource source;
    RecordingMessageSink messages;
    // languageDb is declared before english and so outlives it, since english is opened on it.
    CAdoConnection languageDb;
    CLanguage english;
    // A test may point this at another language before Open; the dialog is built with whatever it
    // points to at that moment.
    const CLanguage* language = &english; // the dialog's interface language
    QStringList questions;
    bool answerYes = true;
};

TEST_F(RemoteDialog, RestrictedUserSeesTheOwnAgencyWithItsUsers) {
    auto dlg = Open("A001", 1);
    // SetUp removed COMPANY, so the fake was asked with no branch.
    EXPECT_EQ(source.branch, -1) << "no COMPANY configured";
    EXPECT_EQ(Items(dlg->AgencyCombo()), QStringList{"North Fans"});
    EXPECT_FALSE(dlg->ClearAgencyVisible());
    EXPECT_EQ(Items(dlg->UserCombo()), (QStringList{"Anna", "Bruno"}));
    EXPECT_EQ(dlg->UserCombo().currentText(), "Anna") << "the signed-in user";
    EXPECT_EQ(dlg->AgencyCodeText(), "A001");
    EXPECT_EQ(dlg->windowTitle(), Text(CDlgRemoteProject::kTextCaption));

    const auto& s = LastSearch();
    EXPECT_EQ(s.agency, "A001");
    EXPECT_EQ(s.user, 1);
    EXPECT_EQ(s.year, 2026);
    EXPECT_EQ(s.number, 0) << "the load ignores the project-number filter";
    EXPECT_EQ(dlg->Grid().Model().rowCount(), 1);
    EXPECT_EQ(dlg->CountText(), "1");

    // Without a user every user's projects of the agency are listed.
    dlg->OnClearUser();
    // OnClearUser reloads at once: the search carries user -1, and Bruno's project 102 joins the
    // signed-in user's.
    EXPECT_EQ(LastSearch().user, -1);
    EXPECT_EQ(dlg->Grid().Model().rowCount(), 2);
    const int bolt = RowOf(*dlg, 102);
    const auto& m = dlg->Grid().Model();
    EXPECT_EQ(m.data(m.index(bolt, RemoteProjectModel::kOwner), Qt::DisplayRole).toString(), "Bruno");
    EXPECT_EQ(m.data(m.index(bolt, RemoteProjectModel::kLockedBy), Qt::DisplayRole).toString(), "Bruno");
    // Project 102 is held by Bruno, so its first cell takes the locked colour.
    EXPECT_EQ(m.data(m.index(bolt, 0), Qt::BackgroundRole).value<QColor>(),
              RemoteProjectModel::kLockedColour);
}

TEST_F(RemoteDialog, ClickingTheOwnerTitleSortsByNameLookingNamesUpOncePerLoad) {
    // Anna renamed so that the owners' names sort against their ids.
    source.users["A00100001"].Name = "Zoe";
    auto dlg = Open("A001", 1);
    dlg->OnClearUser();
    dlg->show();
    // The header must be on screen so that the section positions, and the click on them, are real.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    const int loads = source.nameLookups;
    // Lookups equal loads so far: one name lookup per load.
    EXPECT_EQ(loads, static_cast<int>(source.searches.size())) << "one lookup for each load";

    QHeaderView* header = dlg->Grid().horizontalHeader();
    // The click lands in the middle of the owner section, as a user's click would; x is worked out
    // from the section's position plus half its size.
    auto clickOwner = [&] {
        const int x = header->sectionViewportPosition(RemoteProjectModel::kOwner) +
                      header->sectionSize(RemoteProjectModel::kOwner) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const RemoteProjectModel& m = dlg->Grid().Model();
    auto owners = [&] {
        QStringList names;
        for (int r = 0; r < m.rowCount(); ++r)
            names << m.data(m.index(r, RemoteProjectModel::kOwner), Qt::DisplayRole).toString();
        return names;
    };
    // Before any click, the rows keep the search's order: user 1 (Zoe) then Bruno. Sorting by user
    // id would also give this order; only a sort by names puts Bruno first.
    EXPECT_EQ(owners(), (QStringList{"Zoe", "Bruno"})) << "the search's order";
    clickOwner();
    EXPECT_EQ(owners(), (QStringList{"Bruno", "Zoe"}));
    // A second click on the same title reverses the order.
    clickOwner();
    EXPECT_EQ(owners(), (QStringList{"Zoe", "Bruno"}));
    EXPECT_EQ(source.nameLookups, loads) << "sorting looks no name up";

    // A new load takes the names as they are now.
    source.users["A00100002"].Name = "Ada";
    dlg->OnBrowseLoad();
    EXPECT_EQ(source.nameLookups, loads + 1);
    EXPECT_TRUE(owners().contains("Ada"));
}

// The columns that show user names sort by the names shown.
TEST_F(RemoteDialog, NameColumnsSortByTheNamesShown) {
    source.users["A00100001"].Name = "Zoe";
    // By ids, 1 before 2 would put Zoe first. By the names shown, Bruno comes first, which is what
    // both columns must give.
    source.projects[0].LastUser = 1; // Zoe
    source.projects[1].LastUser = 2; // Bruno
    source.projects[0].LockHolder = 1;
    source.projects[1].LockHolder = 2;
    auto dlg = Open("A001", 1);
    dlg->OnClearUser();
    RemoteProjectModel& m = dlg->Grid().Model();
    for (int column : {int(RemoteProjectModel::kLastUser), int(RemoteProjectModel::kLockedBy)}) {
        // The model is sorted directly, without the header, so the rule is held by the model
        // itself.
        m.sort(column, Qt::AscendingOrder);
        QStringList shown;
        for (int r = 0; r < m.rowCount(); ++r)
            shown << m.data(m.index(r, column), Qt::DisplayRole).toString();
        EXPECT_EQ(shown, (QStringList{"Bruno", "Zoe"})) << column;
    }
}

TEST_F(RemoteDialog, FiltersNarrowTheLoad) {
    auto dlg = Open("A001", 1);
    dlg->OnClearUser();
    // The customer text is sent as typed; of the agency's projects, only Bolt matches "bo".
    dlg->CustomerEdit().setText(QStringLiteral("bo"));
    dlg->OnBrowseLoad();
    EXPECT_EQ(LastSearch().customer, "bo");
    ASSERT_EQ(dlg->Grid().Model().rowCount(), 1);
    EXPECT_EQ(dlg->Grid().Model().Project(0).Customer, "Bolt");
    dlg->CustomerEdit().clear();
    // With the customer and year cleared, every project of the agency is listed: three in the
    // fake.
    dlg->YearEdit().clear();
    dlg->OnBrowseLoad();
    EXPECT_EQ(LastSearch().year, -1) << "an empty year is any year";
    EXPECT_EQ(dlg->CountText(), "3");
}

TEST_F(RemoteDialog, AllAgencyUserPicksAnAgencyAndItsUsers) {
    auto dlg = Open("A001", 1, true);
    EXPECT_EQ(Items(dlg->AgencyCombo()), (QStringList{"North Fans", "South Air"}));
    EXPECT_TRUE(dlg->ClearAgencyVisible());
    // Choosing an agency in the combo refills the users and reloads by itself, with no Find.
    dlg->AgencyCombo().setCurrentIndex(dlg->AgencyCombo().findText("South Air"));
    EXPECT_EQ(Items(dlg->UserCombo()), QStringList{"Carla"});
    EXPECT_EQ(dlg->UserCombo().currentText(), "Carla") << "another agency: its first user";
    EXPECT_EQ(LastSearch().agency, "B002");
    EXPECT_EQ(LastSearch().user, 3);
    ASSERT_EQ(dlg->Grid().Model().rowCount(), 1);
    EXPECT_EQ(dlg->Grid().Model().Project(0).Customer, "Cobalt");
}

TEST_F(RemoteDialog, FindANumberInEveryAgencyAndHighlightIt) {
    auto dlg = Open("A001", 1, true);
    dlg->OnClearUser();
    dlg->NumberEdit().setText(QStringLiteral("101"));
    dlg->OnFind();
    EXPECT_EQ(LastSearch().agency, "") << "a number is looked for in all agencies";
    EXPECT_EQ(LastSearch().number, 101);
    EXPECT_EQ(dlg->CountText(), "2");
    const auto& m = dlg->Grid().Model();
    ASSERT_EQ(m.rowCount(), 2);
    // Column 3 of both found rows takes the highlight colour.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(m.data(m.index(r, 3), Qt::BackgroundRole).value<QColor>(),
                  RemoteProjectModel::kHighlightColour);

    // A restricted user's Find stays in the chosen agency.
    auto restricted = Open("A001", 1);
    // A second dialog, for a restricted user, is built after Open has rewritten the same settings.
    restricted->NumberEdit().setText(QStringLiteral("101"));
    restricted->OnFind();
    EXPECT_EQ(LastSearch().agency, "A001");
}

// A user who does not see every agency clears the agency with "X" and
// presses Find, with and without texts: the search stays in their own
// agency and lists nothing of another one. A branch under their own, which
// the dialog lists for them, can still be chosen.
TEST_F(RemoteDialog, RestrictedFindAfterClearingTheAgencyStaysInTheOwnAgency) {
    // The sub-branch C003 under A001 brings user 4 and a project for customer Delta, so there is
    // one agency besides A001 the user may pick.
    source.AddSubBranch("C003", "East Vents", "A001", 4, "Dino", "Delta");
    auto dlg = Open("A001", 1);
    dlg->show();
    ASSERT_EQ(Items(dlg->AgencyCombo()), (QStringList{"East Vents", "North Fans"}));
    ASSERT_TRUE(dlg->ClearAgencyVisible());
    QPushButton* find = Button(*dlg, "Find");
    // The first X button clears the agency and the second clears the user; they are told apart
    // only by the order in which they were made.
    QPushButton* clearAgency = Button(*dlg, "X", 0);
    QTest::mouseClick(Button(*dlg, "X", 1), Qt::LeftButton); // every user's projects
    ASSERT_EQ(LastSearch().user, -1);

    struct Case {
        const char* name;
        const char* number;
        const char* reference;
        const char* customer;
    };
    // Each case tries to reach projects outside A001: texts that match only there, a number other
    // agencies use too, or a prefix every agency matches.
    const Case cases[] = {
        {"no texts", "", "", ""},
        {"a customer of another agency", "", "", "Cobalt"},
        {"a reference of another agency", "", "Mall", ""},
        {"a number that other agencies use too", "101", "", ""},
        {"a customer prefix that every agency matches", "", "", "C"},
    };
    for (const Case& c : cases) {
        // Each pass starts from a cleared agency (index -1) and retypes all three edits, empty
        // ones included.
        QTest::mouseClick(clearAgency, Qt::LeftButton);
        ASSERT_EQ(dlg->AgencyCombo().currentIndex(), -1) << c.name;
        for (auto [edit, text] : {std::pair{&dlg->NumberEdit(), c.number},
                                  {&dlg->ReferenceEdit(), c.reference},
                                  {&dlg->CustomerEdit(), c.customer}}) {
            edit->clear();
            // keyClicks sends key events, so the edits change as they would under typing, unlike
            // setText.
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        QTest::mouseClick(find, Qt::LeftButton);
        // Whatever was typed, the search goes to the user's own agency, and every listed row
        // belongs to it.
        EXPECT_EQ(LastSearch().agency, "A001") << c.name;
        const RemoteProjectModel& m = dlg->Grid().Model();
        for (int r = 0; r < m.rowCount(); ++r)
            EXPECT_EQ(m.Project(r).AgencyCode, "A001")
                << c.name << ": " << m.Project(r).Customer.toStdString();
    }

    // The branch under the own one is searched when chosen.
    for (QLineEdit* edit : {&dlg->NumberEdit(), &dlg->ReferenceEdit(), &dlg->CustomerEdit()})
        edit->clear();
    // Choosing the sub-branch in the combo is the way out of A001 that stays open.
    dlg->AgencyCombo().setCurrentIndex(dlg->AgencyCombo().findText("East Vents"));
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(LastSearch().agency, "C003");
    ASSERT_EQ(dlg->Grid().Model().rowCount(), 1);
    EXPECT_EQ(dlg->Grid().Model().Project(0).Customer, "Delta");
}

TEST_F(RemoteDialog, RowColourRule) {
    struct Case {
        // Each case gives a holder, an offer id and an order status; RowColour is always asked
        // with 7 as its second argument.
        int32_t holder, offerId, status;
        QColor colour;
    } cases[] = {
        {2, 7, 4, RemoteProjectModel::kLockedColour}, // a lock comes first
        {-1, 7, 4, RemoteProjectModel::kHighlightColour},
        {0, 8, 4, RemoteProjectModel::kOrderColour}, // holder 0 is nobody
        {-1, 8, 3, QColor()},
    };
    // Read together: holder 2 wins even on offer 7. Otherwise, an offer id equal to 7 gives the
    // highlight, and status 4 gives the order colour. Holder 0 counts as no holder, and -1 with
    // offer 8 and status 3 gives an invalid QColor, meaning no colour.
    for (const auto& c : cases) {
        RemoteProjectInfo p;
        p.LockHolder = c.holder;
        p.OfferId = c.offerId;
        p.OrderStatus = c.status;
        EXPECT_EQ(RemoteProjectModel::RowColour(p, 7), c.colour) << c.holder << " " << c.offerId;
    }
}

// "Open project" acts on the chosen row: with none chosen (a row coloured
// for its lock is not a chosen one) it is disabled rather than doing nothing.
TEST_F(RemoteDialog, OpenProjectIsEnabledOnlyWithARowChosen) {
    auto dlg = Open("A001", 1);
    QPushButton* open = Button(*dlg, "Open project");
    ASSERT_NE(open, nullptr);
    ASSERT_GT(dlg->Grid().Model().rowCount(), 0);
    // Rows are listed but none is chosen yet, so the button starts disabled.
    EXPECT_FALSE(open->isEnabled());
    Select(*dlg, 101);
    EXPECT_TRUE(open->isEnabled());
    QTest::mouseClick(Button(*dlg, "Find"), Qt::LeftButton); // a new list chooses nothing
    EXPECT_FALSE(open->isEnabled());
    Select(*dlg, 101);
    // With answerYes true, a click on the enabled button opens the chosen project and accepts the
    // dialog.
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(RemoteDialog, OpeningAFreeProjectLocksItAfterYes) {
    auto dlg = Open("A001", 1);
    Select(*dlg, 101);
    // Project 101 is free at load. The dialog locks it for user 1 and asks the open question once;
    // on Yes it accepts, with the lock both in its result and in the fake.
    dlg->OnOpenProject();
    EXPECT_EQ(questions, QStringList{Text(CDlgRemoteProject::kTextOpenQuestion)});
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const RemoteProjectInfo& r = dlg->Result();
    EXPECT_EQ(r.ProjectNumber, 101);
    EXPECT_EQ(r.Year, 2026);
    EXPECT_EQ(r.LockHolder, 1);
    EXPECT_EQ(r.AgencyCode, "A001");
    EXPECT_EQ(r.Key, source.projects[0].Key);
    EXPECT_EQ(source.projects[0].LockHolder, 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RemoteDialog, NoGivesTheNewLockBack) {
    answerYes = false;
    auto dlg = Open("A001", 1);
    Select(*dlg, 101);
    // The lock is taken before the question, so No sends exactly one unlock, leaving the holder at
    // -1.
    dlg->OnOpenProject();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(source.unlocks.size(), 1u);
    EXPECT_EQ(source.projects[0].LockHolder, -1);
}

// No gives the new lock back; when that release does not get through, the
// dialog keeps it for its caller to send later, once.
TEST_F(RemoteDialog, NoWhoseReleaseFailsKeepsItForLater) {
    answerYes = false;
    source.failUnlock = true;
    auto dlg = Open("A001", 1);
    Select(*dlg, 101);
    dlg->OnOpenProject();
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(source.unlocks.size(), 1u);
    // TakeUnsentReleases hands over the kept key and empties the list, so the second call gets
    // nothing.
    EXPECT_EQ(dlg->TakeUnsentReleases(), QStringList{source.projects[0].Key});
    EXPECT_TRUE(dlg->TakeUnsentReleases().isEmpty());
}

TEST_F(RemoteDialog, LockConflictsAreExplained) {
    struct Case {
        const char* what;
        int32_t holderAtLoad; // shown in the grid
        int32_t holderAtOpen; // found by the lock
        bool failLock;
        int textId; // 0: the fixed text
    } cases[] = {
        {"locked by another, shown locked", 2, 2, false, CDlgRemoteProject::kTextLockedByOther},
        {"shown free, locked meanwhile", -1, 2, false, CDlgRemoteProject::kTextLockedMeanwhile},
        {"already mine and open in another run", 1, 1, false, CDlgRemoteProject::kTextOpenInAnotherRun},
        {"failed lock of a free project", -1, -1, true, 0},
        {"failed check of a locked project", 2, 2, true, CDlgRemoteProject::kTextLockedByOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake is reset in place, and the dialog built below is given this same object, so
        // every case starts from the same data.
        source = FakeProjectSource();
        messages.Clear();
        questions.clear();
        source.projects[0].LockHolder = c.holderAtLoad;
        auto dlg = Open("A001", 1);
        // The holder changes between the load and the open, which is how the "locked meanwhile"
        // and "shown locked" cases differ from what the grid shows.
        source.projects[0].LockHolder = c.holderAtOpen;
        source.failLock = c.failLock;
        // Every project is reported open in a window; this changes the outcome only for the case
        // of a lock the user already holds.
        dlg->SetProjectOpen([](int32_t, int32_t) { return true; });
        Select(*dlg, 101);
        dlg->OnOpenProject();
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        EXPECT_TRUE(questions.isEmpty());
        QString expected =
            c.textId ? Text(c.textId) : QStringLiteral("Unable to lock project.\nOperation aborted.");
        // A project another user holds is refused with that user's name.
        if (c.textId == CDlgRemoteProject::kTextLockedByOther ||
            c.textId == CDlgRemoteProject::kTextLockedMeanwhile)
            expected += QStringLiteral("\nLocked by: Bruno");
        EXPECT_FALSE(expected.isEmpty());
        // textId 0 stands for the fixed text shown when the lock itself fails; the texts for
        // another holder get the line naming Bruno.
        EXPECT_EQ(messages.Texts(), QStringList{expected});
        // Neither a refusal nor a failed lock changes the holder or sends an unlock.
        EXPECT_EQ(source.projects[0].LockHolder, c.holderAtOpen) << "nothing changed hands";
        EXPECT_TRUE(source.unlocks.empty());
    }
}

// An Italian interface names the holder in Italian.
TEST_F(RemoteDialog, TheHolderLineIsInTheInterfaceLanguage) {
    CLanguage italian;
    ASSERT_TRUE(italian.Open(QStringLiteral("Italiano"), &languageDb));
    // Swapped before Open so that the dialog is built in Italian; italian is declared before dlg
    // and so outlives it.
    language = &italian;
    source.projects[0].LockHolder = 2;
    auto dlg = Open("A001", 1);
    Select(*dlg, 101);
    dlg->OnOpenProject();
    // Both the text from the language database and the holder line come out in Italian.
    EXPECT_EQ(messages.Texts(), QStringList{italian.GetText(CDlgRemoteProject::kTextLockedByOther) +
                                            QStringLiteral("\nBloccato da: Bruno")});
}

TEST_F(RemoteDialog, WithoutAUserAFreeProjectOpensWithoutALock) {
    // With user -1, the dialog accepts without taking a lock: the holder stays -1 both in the
    // result and in the fake.
    auto dlg = Open("A001", -1);
    dlg->OnClearUser();
    Select(*dlg, 101);
    dlg->OnOpenProject();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Result().LockHolder, -1);
    EXPECT_EQ(source.projects[0].LockHolder, -1);
}

TEST_F(RemoteDialog, AFailedLoadShowsTheErrorAndAnUnreachableCloudGoesOff) {
    auto dlg = Open("A001", 1);
    source.failSearch = true;
    // The trailing newline of the error does not reach the message; the expected text ends at
    // "forbidden".
    source.error = QStringLiteral("Error [403]: forbidden\n");
    dlg->OnBrowseLoad();
    EXPECT_EQ(messages.Texts(),
              QStringList{"The projects could not be searched in the cloud.\nError [403]: forbidden"});
    // An error reply leaves the cloud available; only an unreachable source turns it off.
    EXPECT_TRUE(source.available);
    source.unreachable = true;
    dlg->OnBrowseLoad();
    EXPECT_FALSE(source.available);
}

// The Find button speaks the interface language.
TEST_F(RemoteDialog, TheFindButtonIsInTheInterfaceLanguage) {
    auto dlg = Open("A001", 1);
    EXPECT_NE(dlg->findChildren<QPushButton*>().size(), 0);
    // The button is found by its English text, which comes from the fixture's English language.
    EXPECT_NE(Button(*dlg, "Find"), nullptr);
}

TEST_F(RemoteDialog, OpenLocalFileEndsTheDialogForTheFileOpen) {
    auto dlg = Open("A001", 1);
    // Open local file ends the dialog as rejected, and the flag tells the caller to open a file
    // instead.
    dlg->OnOpenLocalFile();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(dlg->OpenLocalFileChosen());
}

// A lock the user holds is opened when no window has the project open (a
// close whose release could not be sent left it), and a lock the check takes
// just now for a project the grid showed held opens as any free project; No
// gives back exactly the lock taken now.
TEST_F(RemoteDialog, ALockTheUserHoldsWithoutAWindowOpensAndNoGivesBackOnlyANewLock) {
    struct Case {
        const char* what;
        int32_t holderAtLoad; // shown in the grid
        int32_t holderAtOpen; // found by the lock
        bool openInAWindow;
        bool answerYes;
        bool asked;
        int32_t holderAfter;
    } cases[] = {
        {"mine, no window has it: opened", 1, 1, false, true, true, 1},
        {"mine, no window has it, No: the old lock stays", 1, 1, false, false, true, 1},
        {"shown held by Bruno, freed since: locked now and opened", 2, -1, false, true, true, 1},
        {"shown held by Bruno, freed since, No: the new lock goes back", 2, -1, false, false, true, -1},
        {"mine and open in a window of another run: said so", 1, 1, true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source = FakeProjectSource();
        messages.Clear();
        questions.clear();
        answerYes = c.answerYes;
        source.projects[0].LockHolder = c.holderAtLoad;
        auto dlg = Open("A001", 1);
        source.projects[0].LockHolder = c.holderAtOpen;
        std::vector<std::pair<int, int>> asked;
        // The lambda records each year and number it is asked about and answers with the case's
        // value, copied in as open.
        dlg->SetProjectOpen([&, open = c.openInAWindow](int32_t year, int32_t number) {
            asked.emplace_back(year, number);
            return open;
        });
        Select(*dlg, 101);
        // Only a lock the user holds on a project open in a window is refused without a question;
        // every other case asks, and the outcome follows the answer.
        dlg->OnOpenProject();
        EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.asked && c.answerYes);
        // No gives back only a lock taken during this open: user 1's old lock stays, while the one
        // taken after Bruno's was freed goes back to -1.
        EXPECT_EQ(source.projects[0].LockHolder, c.holderAfter);
        if (c.asked) {
            EXPECT_TRUE(messages.Texts().isEmpty());
        } else {
            EXPECT_EQ(messages.Texts(), QStringList{Text(CDlgRemoteProject::kTextOpenInAnotherRun)});
        }
        if (c.asked && c.answerYes) {
            EXPECT_EQ(dlg->Result().LockHolder, 1);
        }
    }
}

} // namespace
