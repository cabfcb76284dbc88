/*
 * Builds one CTARVIKDoc per test inside a temporary folder. Its settings point DocPath there, and
 * a temporary database holds an English text table and unit rows, which back the language table.
 * MakeDocument wires these, a recording message sink, FakeCounter and ScriptedPrompts into a
 * DocumentContext, records every UpdateHint and ProjectMessage, and calls OnNewDocument. Tests
 * queue counter answers and script the prompts beforehand, then inspect what was asked, shown and
 * saved.
 */
#pragma once

#include "TempDatabase.h"

#include "document/DocumentPrompts.h"
#include "document/ProjectCounter.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"

#include <QDate>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

// A counter service whose switches and answers a test sets.
class FakeCounter : public ProjectCounter {
public:
    bool switchedOn = true;
    bool client = true;
    bool cloud = true;
    std::deque<int> answers;
    std::vector<int> years; // years asked for

    bool CounterSwitchedOn() const override { return switchedOn; }
    bool HasCounterClient() const override { return client; }
    bool CloudAvailable() const override { return cloud; }
    // Records the year, then hands out queued answers front first. Once answers runs out, it
    // returns -1.
    int GetCounter(int year) override {
        years.push_back(year);
        if (answers.empty())
            return -1;
        const int v = answers.front();
        answers.pop_front();
        return v;
    }
};

// The user, answering from a script and noting what was asked.
class ScriptedPrompts : public DocumentPrompts {
public:
    bool saveInDialog = true;
    QString customer = QStringLiteral("Customer");
    Answer answer = Answer::Cancel;
    QString fileName; // answer of the file dialog; empty = cancel

    int dialogs = 0;
    std::vector<QString> numbersShown;
    std::vector<QString> questions;
    std::vector<QString> proposedFiles;
    std::vector<QString> recent;

    // Records the number text the dialog would show. With saveInDialog off it answers as a
    // cancelled dialog; otherwise it writes customer into the document's customer text and
    // confirms.
    bool ChiediSave(CTARVIKDoc& doc) override {
        ++dialogs;
        numbersShown.push_back(doc.SaveInfoNumberText());
        if (!saveInDialog)
            return false;
        doc.m_strTexts[ProjectFields::m_strCliente] = customer;
        return true;
    }
    Answer AskYesNoCancel(const QString& text) override {
        questions.push_back(text);
        return answer;
    }
    QString AskSaveFileName(const QString& proposed) override {
        proposedFiles.push_back(proposed);
        return fileName;
    }
    void AddToRecentFileList(const QString& path) override { recent.push_back(path); }
};

// Settings, a language table, unit rows, a counter and prompts around one
// document, with every hint and project message it sends.
class DocumentFixture : public ::testing::Test {
protected:
    // Seeded into the temporary database: texts 601 and 602 of the English table, and unit rows
    // whose EquivalentValue converts to the type's base unit, for example kW at 1000 W.
    static constexpr const char* kCatalogue = R"sql(
CREATE TABLE English (ID INTEGER, IDDESCR INTEGER, TESTO TEXT);
INSERT INTO English VALUES (1, 601, 'No project number: standard save.'), (2, 602, 'Save changes to ');
CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, UNIT TEXT, EquivalentValue REAL, OFFSET REAL,
                                         DECIMAL INTEGER, TYPE INTEGER, UK INTEGER, PREDEFINITA INTEGER);
INSERT INTO [UNITA DI MISURA - DETAIL] VALUES
  (62, 'W', 1, 0, 0, 10, 0, 1), (63, 'kW', 1000, 0, 2, 10, 0, 0),
  (108, 'kg/m3', 1, 0, 3, 17, 0, 1), (134, 'N', 1, 0, 0, 21, 0, 1), (136, 'N m', 1, 0, 1, 22, 0, 1),
  (36, 'm/s', 1, 0, 1, 7, 0, 1), (138, 'm', 1, 0, 1, 24, 0, 1),
  (8, 'm3/h', 1, 0, 0, 2, 0, 1), (13, 'kg/h', 9999999991, 0, 0, 2, 0, 0);
)sql";

    // The settings must point DocPath at the temporary folder, and the language must be open,
    // before MakeDocument builds the first document.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = std::make_unique<Settings>(m_dir.filePath("config"), m_dir.path());
        m_settings->WriteProfileString("Path", "DocPath", DocFolder());
        ASSERT_TRUE(m_connection.Open(m_db.Path()));
        ASSERT_TRUE(m_language.Open("English", &m_connection));
        m_doc = MakeDocument();
    }

    // A given counter replaces m_counter. m_pOpenProjects is copied into the context at this
    // moment, so a test must set it before calling. The hint and message lambdas capture this, so
    // a document must not outlive the fixture.
    std::unique_ptr<CTARVIKDoc> MakeDocument(ProjectCounter* counter = nullptr) {
        DocumentContext context;
        context.settings = m_settings.get();
        context.machines = &m_connection;
        context.language = &m_language;
        context.messages = &m_sink;
        context.counter = counter ? counter : &m_counter;
        context.prompts = &m_prompts;
        context.openProjects = m_pOpenProjects;
        auto doc = std::make_unique<CTARVIKDoc>(context);
        QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) { m_hints.push_back(hint); });
        QObject::connect(doc.get(), &CTARVIKDoc::ProjectMessage,
                         [this](int w, int l) { m_projectMessages.emplace_back(w, l); });
        doc->OnNewDocument();
        return doc;
    }

    QString DocFolder() const { return m_dir.filePath("docs") + "/"; }
    static int Year() { return QDate::currentDate().year(); }
    // Gives where a local save of a project number lands: for 7, DocFolder() followed by
    // Project/Local-<current year>-7.txp.
    QString Local(int number) const {
        return DocFolder() + QStringLiteral("Project/Local-%1-%2.txp").arg(Year()).arg(number);
    }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty one
    // read the same.
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    TempDatabase m_db{kCatalogue};
    std::unique_ptr<Settings> m_settings;
    RecordingMessageSink m_sink;
    // Declared after m_sink, which it receives at construction, so the sink is built first.
    CAdoConnection m_connection{&m_sink};
    CLanguage m_language;
    FakeCounter m_counter;
    ScriptedPrompts m_prompts;
    // Declared after everything its context points at, so it is destroyed before them.
    std::unique_ptr<CTARVIKDoc> m_doc;
    std::vector<int> m_hints;
    std::vector<std::pair<int, int>> m_projectMessages;
    const OpenProjects* m_pOpenProjects = nullptr; // the projects a save asks about
};
