/*
 * Runs start-up with the program's real project template in place of the recording one.
 * MakeProjectApp builds an application only to copy its environment, drops it, and rebuilds with a
 * template factory. That factory's open hook records whether the main window existed and each
 * document's path. The tests cover a project named on the command line, a damaged file that ends
 * start-up, and a new project whose closing depends on its modified flag.
 */
#include "AppFixture.h"

#include "app/ProjectDocTemplate.h"
#include "document/TARVIKDoc.h"

#include <QFile>

namespace {

// The fixture with the program's own project template, whose hook records
// whether the main window existed when each document opened.
class ProjectTemplateTest : public AppFixture {
protected:
    CTARVIKApp& MakeProjectApp(const QStringList& args) {
        // Without the recording template, the first build serves only to fill the environment:
        // folders, collaborators and factories.
        m_registerTemplate = false;
        CTARVIKApp& app = MakeApp(args);
        AppEnvironment env = app.Environment();
        m_app.reset();
        env.documentTemplateFactory = [this](CTARVIKApp& a) -> std::unique_ptr<CDocTemplate> {
            auto t = std::make_unique<CProjectDocTemplate>(a, nullptr, [this, &a](CTARVIKDoc& doc) {
                m_openedWithWindow.push_back(a.MainWindow() != nullptr);
                m_titles << doc.GetPathName();
            });
            m_projectTemplate = t.get();
            return t;
        };
        // m_argc and m_argv still point into the unchanged m_argStore from the first build, so the
        // rebuilt application gets the same arguments.
        m_app = std::make_unique<CTARVIKApp>(m_argc, m_argv.data(), env);
        return *m_app;
    }

    QString WriteProject(const QString& customer) {
        // A file named like a numbered project under the documents folder, saved directly by a
        // document with only the customer text set.
        const QString path = Path("docs/Local-2026-42.txp");
        CTARVIKDoc doc;
        doc.m_strTexts[ProjectFields::m_strCliente] = customer;
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    CProjectDocTemplate* m_projectTemplate = nullptr;
    std::vector<bool> m_openedWithWindow;
    QStringList m_titles;
};

} // namespace

TEST_F(ProjectTemplateTest, ProjectOnTheCommandLineOpensIntoADocument) {
    const QString path = WriteProject("ACME Ventilation");
    CTARVIKApp& app = MakeProjectApp({path});
    ASSERT_TRUE(app.InitInstance()) << m_messages.Texts().join(u'|').toStdString();
    ASSERT_NE(m_projectTemplate, nullptr);
    ASSERT_EQ(m_projectTemplate->Documents().size(), 1u);
    const CTARVIKDoc& doc = *m_projectTemplate->Documents()[0];
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(doc.m_strTexts[ProjectFields::m_strCliente], "ACME Ventilation");
    EXPECT_EQ(m_openedWithWindow, std::vector<bool>{true});
    EXPECT_TRUE(app.SaveAllModified());
}

TEST_F(ProjectTemplateTest, DamagedProjectEndsTheStartUpWithItsMessage) {
    const QString path = Path("docs/broken.txp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Six bytes that cannot be read as a saved project.
    f.write("\xff\xff\xff\xff\xff\xff", 6);
    f.close();
    CTARVIKApp& app = MakeProjectApp({path});
    // Only messages that arrive during start-up are counted.
    const size_t before = m_messages.Messages().size();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_GT(m_messages.Messages().size(), before);
    EXPECT_TRUE(m_projectTemplate->Documents().empty());
}

TEST_F(ProjectTemplateTest, NoArgumentStartsANewProject) {
    CTARVIKApp& app = MakeProjectApp({});
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(m_projectTemplate->Documents().size(), 1u);
    EXPECT_TRUE(m_projectTemplate->Documents()[0]->GetPathName().isEmpty());
    // A modified project without anyone to ask stays open.
    CTARVIKDoc* doc = m_projectTemplate->Documents()[0].get();
    // With the document modified and nobody to ask, both save-all and close refuse, and the
    // document stays in the list.
    doc->SetModifiedFlag(true);
    EXPECT_FALSE(app.SaveAllModified());
    EXPECT_FALSE(m_projectTemplate->CloseDocument(doc));
    doc->SetModifiedFlag(false);
    // Once the flag is cleared, the close succeeds and empties the template's list.
    EXPECT_TRUE(m_projectTemplate->CloseDocument(doc));
    EXPECT_TRUE(m_projectTemplate->Documents().empty());
}
