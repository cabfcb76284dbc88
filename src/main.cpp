#include "app/TARVIKApp.h"

// The ribbon main frame and its project template come from the frame
// library; without it the program runs with a plain window and documents
// without windows.
#if __has_include("frame/project/AppFrame.h")
#include "frame/project/AppFrame.h"
#define BRISANTO_HAS_FRAME 1
#else
#include "app/ProjectDocTemplate.h"

#include <QLabel>
#include <QMainWindow>
#endif

namespace {

#ifndef BRISANTO_HAS_FRAME
QWidget* CreatePlainMainFrame(CTARVIKApp& app) {
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Brisanto - ") + app.m_strManufacturer);
    auto* label = new QLabel(QStringLiteral("Brisanto"), window);
    label->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(label);
    window->resize(1024, 700);
    return window;
}
#endif

} // namespace

int main(int argc, char* argv[]) {
    AppEnvironment environment;
#ifdef BRISANTO_HAS_FRAME
    environment.mainFrameFactory = CreateMainFrame;
    environment.documentTemplateFactory = CreateProjectDocTemplate;
#else
    environment.mainFrameFactory = CreatePlainMainFrame;
    environment.documentTemplateFactory = [](CTARVIKApp& app) -> std::unique_ptr<CDocTemplate> {
        return std::make_unique<CProjectDocTemplate>(app);
    };
#endif
    CTARVIKApp app(argc, argv, environment);
    return app.Run();
}
