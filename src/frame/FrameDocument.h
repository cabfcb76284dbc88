#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class CLanguage;
class QLockFile;

// What the main window needs of an open project: its file and title, the
// modified flag, whether a fan is shown for the print commands, the identity
// written to the cloud, and the save and close steps. The project document
// is bound to it by an adapter, so the frame is tested with a small fake.
class FrameDocument : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FrameDocument() override = default;

    virtual QString PathName() const = 0;
    virtual QString Title() const = 0;
    // The title as the window and its tab show it: "*" after it while the
    // project has changes not saved.
    QString MarkedTitle() const { return Title() + (IsModified() ? QStringLiteral("*") : QString()); }
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified) = 0;

    // The page in front shows a fan that Print and Preview can print.
    virtual bool ShowsFan() const = 0;
    // An ErP sheet waits to be printed instead of the report.
    virtual bool ErpPrintPending() const { return false; }
    virtual void ClearErpPrintPending() {}
    // The preferences dialog was closed: the project's pages draw again
    // with the colours and options it left.
    virtual void PreferencesChanged() {}

    // The project's identity for the cloud record.
    virtual int32_t ProjectYear() const = 0;
    virtual int32_t ProjectNumber() const = 0;
    virtual QString Customer() const = 0;
    virtual QString Reference() const = 0;
    virtual QString Revision() const = 0;
    // The destination agency, or the project text that stands for it.
    virtual QString DestinationAgency() const = 0;
    virtual void SetCloudResult(int32_t result) = 0;
    // The cloud key the project was opened or last uploaded under: its lock
    // is released under this key, and saves upload to it.
    const QString& CloudKey() const { return m_strCloudKey; }
    void SetCloudKey(const QString& key) { m_strCloudKey = key; }
    // A save that did not reach the cloud: uploaded at the next save or at
    // the close, before the lock is released.
    bool UploadPending() const { return m_bUploadPending; }
    void SetUploadPending(bool pending) { m_bUploadPending = pending; }
    // The cloud locks this window took for the project (its open, its
    // uploads): a close or a Save As releases exactly these, never a lock
    // another window or another run of the program relies on.
    void AddLockedKey(const QString& key);
    // Takes the locked key of that year and number out of the list; empty
    // when this window holds no lock of it.
    QString TakeLockedKey(int32_t year, int32_t number);
    const QStringList& LockedKeys() const { return m_lockedKeys; }

    // Marks the project's file as open in this window with a lock file
    // beside it, across every run of the program on this computer; false
    // (and nothing held) when another window holds it.
    bool HoldFile(const QString& path);
    // A window on a copy of a numbered project (a file other than the
    // project's own, found by its content) also holds the project's own file
    // that way, so the project is open in one window at a time whatever copy
    // each would open; false when another window holds it.
    bool HoldProjectFile(const QString& projectFile);
    void ReleaseProjectFile();
    // The project's own file this window holds for its copy; empty for none.
    const QString& HeldProjectFile() const { return m_strProjectFile; }
    // The window lets go of its file and its project's (at its close).
    void ReleaseFile();
    // A save: the file it is about to write is held first, so that no window
    // of another run has it open while this one writes it (the window's own
    // file is held already); false when a window of any run holds it.
    bool HoldForSave(const QString& path);
    // The save is over: a written file is the window's from now on (it lets
    // go of the one it held before); otherwise it keeps what it held.
    void EndSave(bool written);
    // A window of any run holds the file.
    static bool IsFileHeld(const QString& path);
    // Holds the file for a step that replaces it before any window has it;
    // null when a window of any run holds it. Let go before a window opens it.
    static std::shared_ptr<QLockFile> HoldFileAside(const QString& path);
    // "The project is open in another window of the program:" and the file.
    static QString OpenElsewhereText(const CLanguage* language, const QString& path);

    // The Save and Save As commands; true when the project was written.
    virtual bool Save() = 0;
    virtual bool SaveAs() = 0;
    // Asks to save a modified project; false keeps it open.
    virtual bool SaveModified() = 0;
    // The project is closing for good (releases what it holds).
    virtual void OnCloseDocument() = 0;

signals:
    // A numbered save (wParam 2) or a released project (wParam year, lParam number).
    void ProjectMessage(int wParam, int lParam);
    void TitleChanged();
    void ModifiedChanged(bool modified);
    // The current result or another state the commands depend on changed.
    void CommandStateChanged();

private:
    QString m_strCloudKey;
    bool m_bUploadPending = false;
    QStringList m_lockedKeys;
    QString m_strHeldFile;
    std::shared_ptr<QLockFile> m_pFileLock;
    QString m_strProjectFile;
    std::shared_ptr<QLockFile> m_pProjectLock;
    QString m_strSaveFile; // the file of a save in progress and its hold
    std::shared_ptr<QLockFile> m_pSaveLock;
};

// Makes the documents of the main window: a new project, or one read from a
// file (null when it cannot be read; the reason has been shown).
class DocumentTemplate {
public:
    virtual ~DocumentTemplate() = default;
    virtual FrameDocument* NewDocument(QObject* parent) = 0;
    virtual FrameDocument* OpenDocument(const QString& path, QObject* parent) = 0;
    // The view shown in a project's window.
    virtual QWidget* CreateView(FrameDocument* document, QWidget* parent);
};
