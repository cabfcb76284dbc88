/*
 * Tests the print options dialog against a document and settings kept in a temporary folder: what
 * it shows when opened, what accept writes back to the document and the stored margins, and what
 * reject leaves untouched. The dialog reads the document when it is built, so a test changes the
 * document first and then builds the dialog. Only accept writes. The checks after it read document
 * fields, the modified flag and the margins read back from settings. The last test adds a question
 * callback that accept asks before writing anything.
 */
#include "ui/print/DlgPrintOptions.h"
#include "document/TARVIKDoc.h"
#include "platform/Settings.h"
#include "report/PrintMargins.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PrintOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<Settings>(dir.path(), dir.path());
        // Panoramic starts off and noise starts on. The first test reads these states from switch
        // boxes 1 and 3, and later tests flip them.
        doc.m_nPrintGraphPanoramic = 0;
        doc.m_nPrintNoise = 1;
        doc.m_strTexts[ProjectFields::m_strCliente] = "Acme";
        doc.m_strTexts[ProjectFields::m_strNote] = "old note";
        // As the tests read them back, the first value is the top margin, the second the left and
        // the fourth the right.
        WritePrintMargins(*settings, PrintMargins{1, 2, 3, 4});
    }
    // Turns an id into "T" plus the id, so a caption such as "T6009" shows which text the dialog
    // asked for.
    static QString Text(int id) { return QStringLiteral("T%1").arg(id); }
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    CTARVIKDoc doc;
};

TEST_F(PrintOptions, ShowsDocumentAndProfileWithInterfaceTexts) {
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    EXPECT_EQ(dlg.windowTitle(), "T6009");
    EXPECT_EQ(dlg.SwitchBox(1)->text(), "T6000");
    EXPECT_FALSE(dlg.SwitchBox(1)->isChecked());
    EXPECT_TRUE(dlg.SwitchBox(3)->isChecked());
    EXPECT_EQ(dlg.CustomerEdit()->text(), "Acme");
    EXPECT_EQ(dlg.CustomerEdit()->maxLength(), 50);
    EXPECT_EQ(dlg.PhoneEdit()->maxLength(), 20);
    EXPECT_EQ(dlg.TopMargin()->value(), 1);
    EXPECT_EQ(dlg.RightMargin()->value(), 4);
    // A single-fan print has nothing to compare.
    EXPECT_TRUE(dlg.SwitchBox(6)->isHidden());
    // The fixture leaves this flag at the document's default, and under that default the compare
    // switch (box 6) was hidden. Clearing the flag and building a second dialog shows that switch.
    doc.m_bSingleResultPrint = 0;
    DlgPrintOptions list(doc, *settings, &PrintOptions::Text);
    EXPECT_FALSE(list.SwitchBox(6)->isHidden());
}

TEST_F(PrintOptions, OkWritesDocumentAndMargins) {
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    dlg.SwitchBox(1)->setChecked(true);
    dlg.SwitchBox(3)->setChecked(false);
    dlg.SwitchBox(5)->setChecked(true);
    dlg.PhoneEdit()->setText("0123");
    // Four hundred characters set this way come back from accept as three hundred, unlike the
    // stored long note in the test below.
    dlg.NoteEdit()->setPlainText(QString(400, 'n'));
    dlg.LeftMargin()->setValue(45);
    // accept is called directly, without an event loop, and the document and settings already hold
    // the new values when it returns.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(doc.m_nPrintGraphPanoramic, 1);
    EXPECT_EQ(doc.m_nPrintNoise, 0);
    EXPECT_EQ(doc.m_nPrintTable, 1);
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strTelefono], "0123");
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strNote], QString(300, 'n'));
    EXPECT_EQ(ReadPrintMargins(*settings), (PrintMargins{1, 45, 3, 4}));
}

TEST_F(PrintOptions, CancelChangesNothing) {
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    dlg.SwitchBox(1)->setChecked(true);
    dlg.CustomerEdit()->setText("Other");
    dlg.TopMargin()->setValue(99);
    dlg.reject();
    EXPECT_EQ(doc.m_nPrintGraphPanoramic, 0);
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], "Acme");
    EXPECT_EQ(ReadPrintMargins(*settings), (PrintMargins{1, 2, 3, 4}));
}

// Texts stored longer than the typing limits (typed in the save dialog, read
// from a project file or the cloud) are shown and written back whole; only
// typing stops at the limits.
TEST_F(PrintOptions, StoredTextsLongerThanTheLimitsStayWhole) {
    const QString customer = "Acme Cooling Towers and Industrial Ventilation Systems Ltd., Dept. 7";
    const QString phone = "+44 20 7946 0000 ext. 1234";
    const QString note = QString(340, 'n');
    ASSERT_GT(customer.size(), DlgPrintOptions::kCustomerLength);
    ASSERT_GT(phone.size(), DlgPrintOptions::kPhoneLength);
    doc.m_strTexts[ProjectFields::m_strCliente] = customer;
    doc.m_strTexts[ProjectFields::m_strTelefono] = phone;
    doc.m_strTexts[ProjectFields::m_strNote] = note;
    doc.SetModifiedFlag(false);
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    EXPECT_EQ(dlg.CustomerEdit()->text(), customer);
    EXPECT_EQ(dlg.PhoneEdit()->text(), phone);
    EXPECT_EQ(dlg.NoteEdit()->toPlainText(), note);
    // Typing at the end of the long customer adds nothing.
    dlg.CustomerEdit()->setFocus();
    // end(false) moves the cursor to the end without selecting, so the typed keys would be added
    // after the text rather than replace it.
    dlg.CustomerEdit()->end(false);
    QTest::keyClicks(dlg.CustomerEdit(), "XYZ");
    EXPECT_EQ(dlg.CustomerEdit()->text(), customer);
    dlg.accept();
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], customer);
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strTelefono], phone);
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strNote], note);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(PrintOptions, TypingStopsAtTheLimitsAndMarksTheProjectModified) {
    // The customer starts empty, so every typed character goes in until the limit is reached;
    // sixty 'c' and twenty-five '1' both run past their limits.
    doc.m_strTexts[ProjectFields::m_strCliente].clear();
    doc.SetModifiedFlag(false);
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    QTest::keyClicks(dlg.CustomerEdit(), QString(60, 'c'));
    QTest::keyClicks(dlg.PhoneEdit(), QString(25, '1'));
    EXPECT_EQ(dlg.CustomerEdit()->text(), QString(DlgPrintOptions::kCustomerLength, 'c'));
    EXPECT_EQ(dlg.PhoneEdit()->text(), QString(DlgPrintOptions::kPhoneLength, '1'));
    dlg.accept();
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], QString(DlgPrintOptions::kCustomerLength, 'c'));
    // The customer text now differs from the stored one, so accept marks the project modified.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PrintOptions, SwitchesAloneLeaveTheProjectUnmodified) {
    doc.SetModifiedFlag(false);
    DlgPrintOptions dlg(doc, *settings, &PrintOptions::Text);
    dlg.SwitchBox(1)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(doc.m_nPrintGraphPanoramic, 1);
    EXPECT_FALSE(doc.IsModified());
}

// Ticked fans beyond the fifteen the comparison sheet names are named in a
// question before anything is written: Cancel there ends the print as the
// dialog's Cancel does, OK prints. No question without such fans, without
// the comparison sheet or for a single fan.
TEST_F(PrintOptions, FansTheComparisonSheetLeavesOutAreAskedAbout) {
    // Seventeen fans, all ticked except Fan 3. Even so, the expected question names both Fan 15
    // and Fan 16 as left out, so the fifteen the sheet names are taken by position, not by
    // counting ticked fans.
    for (int i = 0; i < 17; ++i) {
        FANMULTIRESULT r;
        r[FMR_PLOTTED] = i == 3 ? 0 : 1;
        doc.m_arrResults.push_back(r);
        doc.m_arrResultNames.push_back(QStringLiteral("Fan %1").arg(i));
    }
    // Gives the left-out text a template holding the count and the newline-joined names, so the
    // whole question can be compared; every other id uses Text.
    const auto text = [](int id) {
        return id == DlgPrintOptions::kTextFansLeftOut ? QStringLiteral("%1 named; left out:\n%2") : Text(id);
    };
    const struct Case {
        const char* name;
        bool single, compare, lastTwoTicked, answer;
        const char* question; // nullptr: none asked
        bool printed;
    } cases[] = {
        {"Cancel at the question", false, true, true, false, "15 named; left out:\nFan 15\nFan 16", false},
        {"OK at the question", false, true, true, true, "15 named; left out:\nFan 15\nFan 16", true},
        {"no comparison sheet", false, false, true, false, nullptr, true},
        {"every ticked fan named", false, true, false, false, nullptr, true},
        {"a single fan", true, true, true, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field a printed case writes is reset here, since one case's accept would otherwise
        // change the next case's starting state.
        doc.m_bSingleResultPrint = c.single ? 1 : 0;
        doc.m_nPrintCompare = 0;
        doc.m_nPrintGraphPanoramic = 0;
        doc.m_strTexts[ProjectFields::m_strCliente] = "Acme";
        doc.SetModifiedFlag(false);
        for (int i : {15, 16})
            doc.m_arrResults[static_cast<size_t>(i)][FMR_PLOTTED] = c.lastTwoTicked ? 1 : 0;
        DlgPrintOptions dlg(doc, *settings, text);
        QStringList asked;
        // Replaces the real OK/Cancel box. It records each question and answers with the case's
        // choice, so no window opens.
        dlg.SetAskOkCancel([&](const QString& question) {
            asked << question;
            return c.answer;
        });
        dlg.SwitchBox(1)->setChecked(true);
        dlg.SwitchBox(6)->setChecked(c.compare);
        dlg.CustomerEdit()->setText("Other");
        dlg.TopMargin()->setValue(99);
        dlg.accept();
        EXPECT_EQ(asked, c.question ? QStringList{QString::fromLatin1(c.question)} : QStringList());
        EXPECT_EQ(dlg.result(), c.printed ? QDialog::Accepted : QDialog::Rejected);
        // Stopped at the question, the print wrote nothing.
        EXPECT_EQ(doc.m_nPrintGraphPanoramic, c.printed ? 1 : 0);
        EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], c.printed ? "Other" : "Acme");
        EXPECT_EQ(doc.IsModified(), c.printed);
        EXPECT_EQ(ReadPrintMargins(*settings).top, c.printed ? 99 : 1);
        // Puts the stored margins back, since a printed case wrote top margin 99 into the settings
        // the next case reads.
        WritePrintMargins(*settings, PrintMargins{1, 2, 3, 4});
    }
}

} // namespace
