#pragma once

#include <QString>
#include <functional>
#include <memory>

class AppPrompts;
class CDocTemplate;
class CTARVIKApp;
class MessageSink;
class QWidget;
class UpdateService;
class UpdaterLauncher;

// Where the application finds its folders and collaborators. An empty or
// null member takes the program's default; tests fill them so that nothing
// touches the user's home folder or shows a box.
struct AppEnvironment {
    QString configRoot;            // settings root (default ~/.config)
    QString dataFolder;            // data folder (default: the folder above bin/)
    QString programDir;            // folder of the brand file (default: the program's folder)
    QString documentsRoot;         // user's documents folder (default: the system's Documents folder)
    QString tempRoot;              // private temporary folder (default: a new one per run)
    int counterTimeoutSeconds = 0; // longest wait for the counter service (0: the cloud's request limit)

    MessageSink* messages = nullptr;        // default: message boxes
    AppPrompts* prompts = nullptr;          // default: message boxes
    UpdateService* updateService = nullptr; // default: reports no update
    UpdaterLauncher* updaterLauncher = nullptr;

    // The document template (document, child frame and main form) the
    // document and frame libraries supply; without one no document opens.
    std::function<std::unique_ptr<CDocTemplate>(CTARVIKApp&)> documentTemplateFactory;
    // The main frame; null from it ends the start-up.
    std::function<QWidget*(CTARVIKApp&)> mainFrameFactory;
};
