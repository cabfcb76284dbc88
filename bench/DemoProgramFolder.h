#pragma once

#include "app/AppEnvironment.h"
#include "app/AppPrompts.h"
#include "app/UpdateService.h"
#include "platform/ConfigDefaults.h"
#include "platform/DecryptConfigFile.h"
#include "platform/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QString>

// What the program asks a user at start-up, answered No and passed over.
class SilentPrompts : public AppPrompts {
public:
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void ShowWarning(const QString&, const QString&) override {}
};

// A data folder under root as the program ships it: a copy of the built
// demo databases (and, on request, the pictures) and a main configuration
// file. False when the demo data is not built.
inline bool PrepareDataFolder(const QString& root, bool withPictures = false) {
    const QDir stage(QStringLiteral(BRISANTO_STAGE_DIR "/ARCHIVI"));
    QDir().mkpath(root + "/data/ARCHIVI");
    for (const QString& file : stage.entryList(QDir::Files))
        if (!QFile::copy(stage.filePath(file), root + "/data/ARCHIVI/" + file))
            return false;
    if (withPictures) {
        const QDir pictures(QStringLiteral(BRISANTO_STAGE_DIR "/BMP"));
        QDir().mkpath(root + "/data/BMP");
        for (const QString& file : pictures.entryList(QDir::Files))
            QFile::copy(pictures.filePath(file), root + "/data/BMP/" + file);
    }
    QFile cfg(root + "/data/fan.cfg");
    if (!cfg.open(QIODevice::WriteOnly))
        return false;
    cfg.write(CryptWithPassPhrase("[CLOUD]\r\nCOMPANY=1\r\n", ConfigDefaults::kBuiltInPassPhrase));
    return true;
}

// The start-up environment of a program on the data folder of
// PrepareDataFolder(root): its settings, documents and temporary files under
// root, messages recorded, questions answered No, no update offered. The
// caller sets the main window.
struct DemoEnvironment {
    RecordingMessageSink messages;
    SilentPrompts prompts;
    NoUpdateService updates;
    AppEnvironment env;

    explicit DemoEnvironment(const QString& root) {
        env.configRoot = root + "/config";
        env.dataFolder = root + "/data";
        env.programDir = root + "/program";
        env.documentsRoot = root + "/docs";
        env.tempRoot = root + "/temp";
        env.messages = &messages;
        env.prompts = &prompts;
        env.updateService = &updates;
    }
};
