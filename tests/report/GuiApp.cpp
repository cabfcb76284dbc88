#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// One QGuiApplication for the whole test program: fonts and PDF output need it.
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_report";
        static char* argv[] = {name, nullptr};
        m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QGuiApplication* m_app = nullptr;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

} // namespace
