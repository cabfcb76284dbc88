#pragma once

#include "app/UpdateService.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class AppPrompts;
class MessageSink;

// Starts the updater program.
class UpdaterLauncher {
public:
    virtual ~UpdaterLauncher() = default;
    // Starts program with args (no shell in between), hidden, and returns at
    // once: the updater runs beside the program, and nothing waits for it
    // (the check runs after the main window shows, which a wait would freeze).
    // False when it could not be started.
    virtual bool Start(const QString& program, const QStringList& args) = 0;
};

// Runs the updater as a detached process.
class ProcessUpdaterLauncher : public UpdaterLauncher {
public:
    bool Start(const QString& program, const QStringList& args) override;
};

inline constexpr const char* kUpdaterProgram = "MorvinaUpdater.exe";
inline constexpr const char* kProgramFileName = "Brisanto.exe";

// The inputs of one update check, as the start-up loader gathers them.
struct UpdateCheckInput {
    int16_t updateType = -1; // negative: no check
    int32_t keyTest = 0;     // "Options" "KEYTEST"; non-zero skips the check
    bool noCloud = false;
    int32_t company = -1;
    QString manufacturer;
    int32_t brandId = 1;
    QString language;       // "Options" "Language"
    QString updaterProgram; // full path of the updater program
};

// What the check did (for the caller's log and for tests).
struct UpdateCheckResult {
    bool queried = false;
    int32_t status = 0;
    bool asked = false;
    bool secondQuery = false;
    bool launched = false;
};

// The remainder of a status once its components are taken off; a positive
// remainder means the user is asked before anything is installed.
int32_t UpdateStatusRemainder(int32_t status);

// The updater's arguments: "/s", update type, company, manufacturer, brand
// id and program file name.
QStringList UpdaterArguments(int16_t updateType, int32_t company, const QString& manufacturer,
                             int32_t brandId);

// The update check of the start-up. Never fails the start-up: every failure
// ends in a message and the caller goes on.
UpdateCheckResult RunUpdateCheck(const UpdateCheckInput& input, UpdateService& service, AppPrompts& prompts,
                                 MessageSink* messages, UpdaterLauncher& launcher);
