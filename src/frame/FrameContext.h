#pragma once

#include <QString>
#include <functional>

class CLanguage;
class DocumentTemplate;
class FrameCloud;
class FrameDocument;
class MessageSink;
class Settings;
class UserInstanceLock;
class QWidget;

// What the main window works with, handed over by the application. Any
// member may be null: without settings the defaults apply, without a
// language table the texts are empty, without a cloud the cloud commands
// fall back to the local ones, and a hook that is not set does nothing.
struct FrameContext {
    Settings* settings = nullptr;
    const CLanguage* language = nullptr;
    MessageSink* messages = nullptr;
    FrameCloud* cloud = nullptr;
    DocumentTemplate* documents = nullptr;
    // This run's mark: the cloud projects the run holds are recorded beside
    // it, and the projects of runs found ended without their exit are freed.
    UserInstanceLock* runMark = nullptr;
    QString manufacturer; // status pane at the left
    QString webAddress;   // status pane at the right; the build's address when empty
    // The start-up picture shown while the window is built (none when empty
    // or unreadable), and how long building waits from the picture on, ms.
    QString splashPicture;
    int startWaitMs = 0;

    // The preferences dialog on a project.
    std::function<void(FrameDocument*, QWidget*)> showOptions;
    // The report: mode 1 preview, 0 print.
    std::function<void(FrameDocument*, int, const QString&)> printDocument;
    // The ErP sheet of the current result.
    std::function<void(FrameDocument*)> printErpSheet;
    std::function<void(QWidget*)> showAbout;
    // The file to open (a file dialog unless replaced); empty for none.
    std::function<QString(QWidget*, const QString& folder)> chooseProjectFile;
    // A project opened from the cloud whose local file holds changes the
    // cloud copy lacks: which one to keep (a question box unless replaced).
    // The question names the files each answer keeps; where another user's
    // revision is at stake its default is Cancel.
    enum class LocalOrCloud { UploadLocal, TakeCloud, Cancel };
    struct LocalOrCloudQuestion {
        QString text;
        LocalOrCloud defaultAnswer = LocalOrCloud::Cancel;
    };
    std::function<LocalOrCloud(QWidget*, const LocalOrCloudQuestion&)> chooseLocalOrCloud;
};
