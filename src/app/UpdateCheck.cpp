/*
 * Runs the start-up update check: one query to the UpdateService, whose status number decides
 * through UpdateStatusRemainder whether the user is asked. Then come an optional follow-up query
 * and a launch of the updater through an UpdaterLauncher, with the arguments of UpdaterArguments.
 * Every failure, thrown exceptions included, ends in a message, and the caller always gets an
 * UpdateCheckResult back.
 */
#include "app/UpdateCheck.h"

#include "app/AppPrompts.h"
#include "platform/MessageSink.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <exception>

namespace {

const char* kUpdaterCaption = "Brisanto Updater";

// Only the exact text "Italiano" gives the Italian message; any other language, an empty one
// included, gets the English one.
QString UnableToUpdateText(const QString& language) {
    if (language == QLatin1String("Italiano"))
        return QStringLiteral("Impossibile eseguire aggiornamento versione");
    return QStringLiteral("Unable to run version update");
}

// The wait cursor for the time the service takes, when there is a GUI.
class WaitCursor {
public:
    // The cursor is set only when the running application is a QGuiApplication, so a plain
    // QCoreApplication never touches it; the destructor restores it in that case only, also when
    // an exception leaves the scope.
    WaitCursor() : m_bSet(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_bSet)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_bSet)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_bSet;
};

} // namespace

bool ProcessUpdaterLauncher::Start(const QString& program, const QStringList& args) {
    // Detached: the updater carries on whatever this process does (a
    // QProcess child would be killed with it).
    qint64 pid = 0;
    return QProcess::startDetached(program, args, QString(), &pid) && pid > 0;
}

// Each component is taken off at most once, in falling order. Example: 21051 loses 10000 twice
// (1051), then 1000 (51), then 50, leaving 1, which is positive, so the user is asked; 20050
// leaves 0.
int32_t UpdateStatusRemainder(int32_t status) {
    int32_t r = status;
    if (r >= 20000)
        r -= 10000;
    if (r >= 10000)
        r -= 10000;
    if (r >= 1000)
        r -= 1000;
    if (r >= 50)
        r -= 50;
    return r;
}

QStringList UpdaterArguments(int16_t updateType, int32_t company, const QString& manufacturer,
                             int32_t brandId) {
    return {QStringLiteral("/s"), QString::number(updateType), QString::number(company),
            manufacturer,         QString::number(brandId),    QString::fromLatin1(kProgramFileName)};
}

UpdateCheckResult RunUpdateCheck(const UpdateCheckInput& input, UpdateService& service, AppPrompts& prompts,
                                 MessageSink* messages, UpdaterLauncher& launcher) {
    UpdateCheckResult result;
    if (input.keyTest != 0 || input.updateType < 0)
        return result;
    try {
        WaitCursor wait;
        UpdateQuery query;
        query.updateType = input.updateType;
        query.noCloud = input.noCloud;
        query.company = input.company;
        query.manufacturer = input.manufacturer;
        query.mode = 1;
        query.brandId = input.brandId;
        query.programFile = QString::fromLatin1(kProgramFileName);
        const int32_t s = service.Query(query);
        result.queried = true;
        result.status = s;

        // Declining ends the check here, before the follow-up query and the launch.
        if (UpdateStatusRemainder(s) > 0) {
            result.asked = true;
            if (!prompts.AskYesNo(QStringLiteral("New version available. Download and install now?")))
                return result;
        }
        // The follow-up query repeats the first with the update type raised by 10 and mode 0; its
        // answer is not used.
        if (s >= 20000) {
            UpdateQuery again = query;
            again.updateType = static_cast<int16_t>(input.updateType + 10);
            again.mode = 0;
            service.Query(again);
            result.secondQuery = true;
        }
        // Any status from 50 up launches the updater, whether or not the user was asked; 50 itself
        // launches without a question.
        if (s >= 50) {
            const QStringList args =
                UpdaterArguments(input.updateType, input.company, input.manufacturer, input.brandId);
            if (launcher.Start(input.updaterProgram, args))
                result.launched = true;
            else
                ShowMessageTo(messages, UnableToUpdateText(input.language),
                              QString::fromLatin1(kUpdaterCaption));
        }
        if (s < 0)
            prompts.ShowWarning(QStringLiteral("Error in software update"), QString());
    } catch (const std::exception&) {
        ShowMessageTo(messages, UnableToUpdateText(input.language), QString::fromLatin1(kUpdaterCaption));
    }
    return result;
}
