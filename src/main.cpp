#include "app/ProjectDocTemplate.h"
#include "app/TARVIKApp.h"

#include <QLabel>
#include <QMainWindow>

namespace {

// The main frame until the ribbon frame takes its place: an empty window
// with the program's title.
QWidget* CreatePlainMainFrame(CTARVIKApp& app) {
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Brisanto - ") + app.m_strManufacturer);
    auto* label = new QLabel(QStringLiteral("Brisanto"), window);
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->resize(1024, 700);
    return window;
}

} // namespace

int main(int argc, char* argv[]) {
    AppEnvironment environment;
    environment.mainFrameFactory = CreatePlainMainFrame;
    environment.documentTemplateFactory = [](CTARVIKApp& app) -> std::unique_ptr<CDocTemplate> {
        return std::make_unique<CProjectDocTemplate>(app);
    };
    CTARVIKApp app(argc, argv, environment);
    return app.Run();
}
