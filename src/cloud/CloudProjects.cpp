#include "cloud/CloudManager.h"

#include "cloud/CloudText.h"
#include "platform/Format.h"

#include <QDateTime>
#include <QTimeZone>

// Project sharing: search, locks, upload and download of shared projects,
// and their status events.

namespace {

constexpr int kPreconditionFailed = 412;
constexpr int kNotFound = 404;
// A lock write that keeps losing to other writers gives up after this many.
constexpr int kLockAttempts = 3;

// A search text as an OData string literal's content: the stored form of
// "&", "?" and "=", and every quote doubled, so a typed text never ends the
// literal.
QString FilterLiteral(const QString& text) {
    QString s = EscapeCloudText(text);
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

QString TextClause(const char* property, const QString& text) {
    const QByteArray p(property);
    const QByteArray t = FilterLiteral(text).toUtf8();
    const QByteArray up = FilterLiteral(text.toUpper()).toUtf8();
    const QByteArray low = FilterLiteral(text.toLower()).toUtf8();
    return QFormat(" and ((%s ge '%s ' and %s le '%sz') or %s eq '%s' or %s eq '%s' or %s eq '%s')",
                   p.constData(), t.constData(), p.constData(), t.constData(), p.constData(), t.constData(),
                   p.constData(), up.constData(), p.constData(), low.constData());
}

RemoteStatusInfo Event(const char* code, const QString& label, int status, const QString& key,
                       int32_t userId) {
    RemoteStatusInfo s;
    const RemoteKeyParts k = SplitRemoteKey(key);
    s.eventCode = QLatin1String(code);
    s.label = label;
    s.status = status;
    s.projectNumber = k.number;
    s.year = k.year;
    s.userId = userId;
    return s;
}

// The offer date as stored: UTC, except in zones east of UTC, where the
// local wall-clock time is written (the form other installations read).
QByteArray OfferDateText(const COleDateTime& date) {
    QDateTime local = date.ToQDateTime();
    if (!local.isValid())
        local = QDateTime::currentDateTime();
    return CloudDateText(local.offsetFromUtc() > 0 ? local : local.toUTC());
}

} // namespace

int CCloudManager::SearchProjects(const QString& agency, int32_t user, int32_t year, bool lockedOnly,
                                  int32_t number, const QString& reference, const QString& customer) {
    if (!Begin())
        return 0;
    if (!m_bCloudAvailable) {
        // The listing may find the cloud back for the next call.
        TryCloudAgain();
        FailText(kErrNoTable, QStringLiteral("no Table"));
        return -1;
    }
    // The row key is agency, user, year, number and offer id: the server
    // narrows by the longest fixed prefix, and every part is then tested on
    // the keys found, so a year or a number filters whatever the agency and
    // user filters are.
    const bool anyAgency = agency.isEmpty() || agency == QLatin1String("-1");
    QString prefix;
    if (!anyAgency) {
        prefix = agency;
        if (user >= 0) {
            prefix += QFormat("%05d", user);
            if (year >= 0) {
                prefix += QFormat("%04d", year);
                if (number > 0)
                    prefix += QFormat("%06d", number);
            }
        }
    }
    QString filter = QFormat("QueryString=$filter=PartitionKey eq '%s'", m_strBranchId.toUtf8().constData());
    if (!prefix.isEmpty()) {
        const QByteArray p = FilterLiteral(prefix).toUtf8();
        filter += QFormat(" and RowKey ge '%s' and RowKey lt '%s~'", p.constData(), p.constData());
    }
    if (lockedOnly)
        filter += QStringLiteral(" and shared gt 0");
    if (!reference.isEmpty())
        filter += TextClause("riferimento", reference);
    if (!customer.isEmpty())
        filter += TextClause("cliente", customer);

    m_work.SetTableName(QStringLiteral("REMOTEOFFERCTA"));
    if (!m_projects.ReadProjects(filter)) {
        FailFromTable(m_projects);
        return -1;
    }
    auto& list = m_projects.m_list;
    std::erase_if(list, [&](const RemoteProjectInfo& p) {
        return (!anyAgency && p.AgencyCode != agency) || (user >= 0 && p.UserId != user) ||
               (year >= 0 && p.Year != year) || (number > 0 && p.ProjectNumber != number);
    });
    return static_cast<int>(list.size());
}

// --- Locks ---------------------------------------------------------------

namespace {

enum class HolderStep { Write, Keep, HeldByOther };

} // namespace

// Reads the project, lets `decide` choose from its holder and, to change it,
// writes the new holder on condition that nobody wrote the entity since it
// was read; when somebody did (412) the entity is read again and decided
// anew. A write that failed otherwise may still have reached the service (a
// reply lost on the way back): the holder is read back, and the write counts
// as done when it is the new one.
namespace {

// The failure of a holder's read or write, kept over the read-back.
struct HolderFailure {
    int code = 0;
    QString text;
    QString serviceCode;
};

struct HolderResult {
    bool ok = false;
    bool heldByOther = false;
    bool readFailed = false; // the entity could not be read
    int32_t holder = -1;
    HolderFailure failure; // set when neither ok nor held by another
};

HolderFailure FailureOf(const MyTable& table) {
    return HolderFailure{table.LastErrorCode(), table.LastError(), table.LastServiceCode()};
}

// After a failed write of the holder: whether the entity holds the new one.
bool WrittenAfterAll(MyTable& table, const QString& branch, const QString& key, int32_t newHolder) {
    if (table.GetEntity(branch, key) != 0)
        return false;
    int32_t holder = -1;
    table.GetLong("shared", holder);
    return holder == newHolder;
}

template <class Decide>
HolderResult SwapHolder(MyTable& table, const QString& branch, const QString& key, Decide decide,
                        int32_t& newHolder) {
    HolderResult r;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (table.GetEntity(branch, key) != 0) {
            r.readFailed = true;
            r.failure = FailureOf(table);
            return r;
        }
        r.holder = -1;
        table.GetLong("shared", r.holder);
        const HolderStep step = decide(r.holder, newHolder);
        if (step == HolderStep::HeldByOther) {
            r.heldByOther = true;
            return r;
        }
        if (step == HolderStep::Keep) {
            r.ok = true;
            return r;
        }
        if (table.SetInt("shared", newHolder) != 0) {
            r.failure = FailureOf(table);
            return r;
        }
        const int err = table.MergeEntityIfUnchanged();
        if (err == kPreconditionFailed)
            continue;
        if (err != 0) {
            const HolderFailure failure = FailureOf(table);
            if (!WrittenAfterAll(table, branch, key, newHolder)) {
                r.failure = failure;
                return r;
            }
        }
        r.ok = true;
        r.holder = newHolder;
        return r;
    }
    r.failure = FailureOf(table);
    return r;
}

// Frees the project when `user` holds it; nobody's, or another user's, stays
// as it is. `freed` tells whether this write freed it.
HolderResult FreeUsersLock(MyTable& table, const QString& branch, const QString& key, int32_t user,
                           bool& freed) {
    int32_t target = -1;
    freed = false;
    return SwapHolder(
        table, branch, key,
        [user, &freed](int32_t holder, int32_t&) {
            freed = holder == user;
            return freed ? HolderStep::Write : HolderStep::Keep;
        },
        target);
}

} // namespace

void CCloudManager::PostLockFreed(const QString& key, int32_t user, const char* format) {
    // The status log tells who freed a lock nobody closed, and why.
    const RemoteKeyParts k = SplitRemoteKey(key);
    RemoteStatusInfo ev = Event("010001", QStringLiteral("RELEASE USER LOCKS"), 102, key, user);
    ev.message = QFormat(format, k.number, k.year, user);
    PostStatus(ev, false);
}

bool CCloudManager::LockProject(const QString& key, int32_t user) {
    if (!Begin() || !RequireCloud())
        return false;
    if (key.isEmpty())
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    const RemoteKeyParts k = SplitRemoteKey(key);
    RemoteStatusInfo ev = Event("010001", QStringLiteral("LOCK PROJECT"), 101, key, k.user);
    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    if (!IsLockHolder(user)) {
        // Nothing is locked without a user; the event still names the holder.
        if (table.GetEntity(m_strBranchId, key) != 0)
            return FailFrom(table);
        int32_t holder = -1;
        table.GetLong("shared", holder);
        ev.message = QFormat("Lock of project %d/%d failed. Locking USERID %d Current user: %d", k.number,
                             k.year, holder, user);
        PostStatus(ev, true);
        return FailNoUser();
    }
    int32_t target = user;
    const HolderResult r = SwapHolder(
        table, m_strBranchId, key,
        [user](int32_t holder, int32_t&) {
            if (IsLockHolder(holder) && holder != user)
                return HolderStep::HeldByOther;
            return holder == user ? HolderStep::Keep : HolderStep::Write;
        },
        target);
    if (r.heldByOther) {
        ev.message = QFormat("Lock of project %d/%d failed. Locking USERID %d Current user: %d", k.number,
                             k.year, r.holder, user);
        PostStatus(ev, true);
        FailLockedBy(r.holder);
        return false;
    }
    if (!r.ok) {
        FailWith(r.failure.code, r.failure.serviceCode, r.failure.text);
        ev.message = QFormat("Lock of project %d/%d failed. USERID %d - %s", k.number, k.year, user,
                             m_strCloudError.toUtf8().constData());
        PostStatus(ev, true);
        return false;
    }
    ev.message = QFormat("Lock of project %d/%d succeded. USERID %d", k.number, k.year, user);
    PostStatus(ev, true);
    return true;
}

bool CCloudManager::BeginUsersRelease(const QString& key, int32_t user) {
    if (!Begin() || !RequireCloud())
        return false;
    if (key.isEmpty())
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    if (!IsLockHolder(user))
        return FailNoUser();
    return true;
}

bool CCloudManager::UnlockProject(const QString& key, int32_t user) {
    if (!BeginUsersRelease(key, user))
        return false;
    const RemoteKeyParts k = SplitRemoteKey(key);
    RemoteStatusInfo ev = Event("010001", QStringLiteral("UNLOCK PROJECT"), 102, key, k.user);
    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    int32_t target = -1;
    const HolderResult r = SwapHolder(
        table, m_strBranchId, key,
        [user](int32_t holder, int32_t&) {
            if (!IsLockHolder(holder))
                return HolderStep::Keep; // nobody holds it: nothing to free
            return holder == user ? HolderStep::Write : HolderStep::HeldByOther;
        },
        target);
    if (r.heldByOther) {
        FailLockedBy(r.holder);
        ev.message = QFormat("Unlock of project %d/%d failed. UserID:%d - %s", k.number, k.year, k.user,
                             m_strCloudError.toUtf8().constData());
        PostStatus(ev, false);
        return false;
    }
    if (!r.ok) {
        FailWith(r.failure.code, r.failure.serviceCode, r.failure.text);
        // An unreadable entity and a refused write have texts of their own.
        ev.message = QFormat(r.readFailed ? "Unlock of project %d/%d failed. USERID: %d - %s"
                                          : "Unlock of project %d/%d failed. UserID:%d - %s",
                             k.number, k.year, k.user, m_strCloudError.toUtf8().constData());
        PostStatus(ev, false);
        return false;
    }
    ev.message = QFormat("Unlock of project %d/%d succeeded. UserID:%d", k.number, k.year, k.user);
    PostStatus(ev, false);
    return true;
}

bool CCloudManager::CheckAndSetProjectLock(const QString& key, int32_t user, int32_t& holder) {
    holder = -1;
    m_bLockTaken = false;
    if (!Begin() || !RequireCloud())
        return false;
    if (key.isEmpty())
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    const RemoteKeyParts k = SplitRemoteKey(key);
    RemoteStatusInfo ev = Event("010001", QStringLiteral("CHECKANDSETPROJECTPROJECT"), 103, key, user);
    if (!IsLockHolder(user)) {
        ev.message = QFormat("Lock of project %d/%d break. USERID = %d. Userid is not valid (-1)", k.number,
                             k.year, k.user);
        PostStatus(ev, false);
        return true;
    }
    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    int32_t target = user;
    const HolderResult r = SwapHolder(
        table, m_strBranchId, key,
        [](int32_t current, int32_t&) {
            return IsLockHolder(current) ? HolderStep::HeldByOther : HolderStep::Write;
        },
        target);
    if (r.heldByOther) {
        holder = r.holder;
        ev.message = QFormat("Lock of project %d/%d break. USERID = %d. Project is already locked by %d",
                             k.number, k.year, k.user, r.holder);
        PostStatus(ev, false);
        return true;
    }
    if (!r.ok)
        return FailWith(r.failure.code, r.failure.serviceCode, r.failure.text);
    holder = user;
    m_bLockTaken = true;
    ev.message = QFormat("Lock of project %d/%d succeeded. USERID = %d. SHAREDCLOUD = %d ", k.number, k.year,
                         k.user, user);
    PostStatus(ev, false);
    return true;
}

bool CCloudManager::ReleaseUserLocks(const QString& userCode) {
    if (!Begin() || !RequireCloud())
        return false;
    if (userCode.isEmpty())
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    const int32_t user = LeadingInt(userCode.mid(4, 5).toLatin1());
    // Without a configured user nobody's locks are touched.
    if (!IsLockHolder(user))
        return true;
    MyTable list;
    if (!OpenTable(list, "REMOTEOFFERCTA"))
        return false;
    const int n = list.Query(QFormat("QueryString=$filter=PartitionKey eq '%s' and shared eq %d",
                                     m_strBranchId.toUtf8().constData(), user));
    if (n < 0)
        return FailFromTable(list);
    MyTable table;
    OpenTable(table, "REMOTEOFFERCTA");
    for (int i = 0; i < n; ++i) {
        if (list.SelectEntity(static_cast<short>(i)) != 0)
            return FailFrom(list);
        bool freed = false;
        const QString key = list.RowKey();
        const HolderResult r = FreeUsersLock(table, m_strBranchId, key, user, freed);
        // A failed write leaves its text and the loop goes on.
        if (!r.ok)
            FailWith(r.failure.code, r.failure.serviceCode, r.failure.text);
        else if (freed)
            PostLockFreed(key, user, "Lock of project %d/%d released at start-up. UserID:%d");
    }
    return true;
}

bool CCloudManager::ReleaseLockOfEndedRun(const QString& key, int32_t user) {
    if (!BeginUsersRelease(key, user))
        return false;
    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    bool freed = false;
    const HolderResult r = FreeUsersLock(table, m_strBranchId, key, user, freed);
    if (!r.ok)
        return FailWith(r.failure.code, r.failure.serviceCode, r.failure.text);
    if (freed)
        PostLockFreed(
            key, user,
            "Lock of project %d/%d released: the run that held it ended without its exit. UserID:%d");
    return true;
}

// --- Upload and download -------------------------------------------------

bool CCloudManager::AddProject(const RemoteProjectInfo& record, const QString& localFile,
                               const std::optional<QString>& basedOnBlob) {
    if (!Begin() || !RequireCloud())
        return false;
    const int32_t uploader = record.LockHolder;
    const QString key =
        RemoteProjectKey(record.AgencyCode, record.UserId, record.Year, record.ProjectNumber, record.OfferId);
    if (record.AgencyCode.size() != 4 || key.size() != 26)
        return FailText(kErrInvalidKey, QStringLiteral("Invalid key"));
    RemoteStatusInfo ev = Event("010002", record.Customer, 100, key, record.UserId);
    const RemoteKeyParts k = SplitRemoteKey(key);
    auto failed = [&](bool result) {
        ev.message = QFormat("AddProject %d/%d failed. UserID=%05d - ERR: %s", k.number, k.year, k.user,
                             m_strCloudError.toUtf8().constData());
        PostStatus(ev, true);
        return result;
    };
    if (!IsLockHolder(uploader) || !IsLockHolder(record.UserId)) {
        FailNoUser();
        return failed(false);
    }

    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return failed(false);
    // 1. Is the project there, and who holds it?
    bool exists = false;
    QString oldBlob;
    if (table.GetEntity(m_strBranchId, key) == 0) {
        exists = true;
        int32_t holder = -1;
        table.GetLong("shared", holder);
        int32_t lastUser = 0;
        table.GetString("blobname", oldBlob);
        table.GetLong("statoLavoro", lastUser);
        if (IsLockHolder(holder) && holder != uploader) {
            FailLockedBy(holder);
            return failed(false);
        }
        // The revision decides, never who uploaded it: the same user on
        // another computer may have saved one this file never saw.
        if (basedOnBlob && *basedOnBlob != oldBlob) {
            FailNewerBy(lastUser);
            return failed(false);
        }
    } else if (table.LastErrorCode() != kNotFound) {
        FailFrom(table);
        return failed(false);
    }

    // 2. The file first, under a name of its own, so the entity never names
    // a file that is not complete and a failed write leaves the last good
    // file in place.
    const QString blobName = key + QLatin1Char('.') +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!UploadProjectFile(localFile, blobName, Container()))
        return failed(false);

    // 3. The entity, written only if nobody changed it since step 1.
    if (!exists)
        table.NewEntity(m_strBranchId, key);
    int err = 0;
    auto add = [&](int e) {
        if (!err)
            err = e;
    };
    add(table.SetString("cliente", record.Customer));
    add(table.SetString("riferimento", record.Reference));
    add(table.SetString("agenziaDest", record.DestinationAgency));
    add(table.SetString("nCommessa", record.OrderNumber));
    add(table.AddProperty(QStringLiteral("totale"), QStringLiteral("Edm.Double"),
                          StrFormat("%.2f", record.Total).c_str()));
    add(table.SetInt("nmacchine", record.MachineCount));
    add(table.AddProperty(QStringLiteral("dataoffer"), QStringLiteral("Edm.DateTime"),
                          OfferDateText(record.OfferDate)));
    add(table.SetString("blobname", blobName));
    add(table.SetString("revisione", record.Revision.isEmpty() ? QStringLiteral("0") : record.Revision));
    add(table.SetString("oneriAggiuntivi", record.ExtraCharges));
    add(table.SetString("OffertaS", record.OfferNumberText));
    add(table.SetInt("ordine", record.OrderStatus));
    add(table.SetInt("shared", uploader));
    add(table.SetInt("statoLavoro", uploader));
    add(table.SetInt("anno", record.Year));
    add(table.SetInt("idofferta", record.OfferId));
    if (!err)
        err = exists ? table.MergeEntityIfUnchanged() : table.InsertWrittenEntity();
    if (err)
        FailFrom(table);
    if (err && !WrittenDespiteFailure(table, key, blobName, uploader))
        return failed(false);
    // What this upload wrote is known without another read, which may fail.
    m_lastUpload = RemoteProjectState();
    m_lastUpload.etag = QString::fromLatin1(err ? table.ETag() : table.WrittenETag());
    m_lastUpload.blobName = blobName;
    m_lastUpload.lastUser = uploader;
    m_lastUpload.savedAt = record.OfferDate;

    // 4. The file the entity named before is no longer read by anyone.
    if (exists && !oldBlob.isEmpty() && oldBlob != blobName)
        m_blob.DeleteBlob(oldBlob);
    m_strCloudError.clear();
    m_failure = CloudFailure();
    ev.message = QFormat("AddProject %d/%d ok. UserID=%05d", k.number, k.year, k.user);
    PostStatus(ev, true);
    return true;
}

bool CCloudManager::WrittenDespiteFailure(MyTable& table, const QString& key, const QString& blobName,
                                          int32_t uploader) {
    // A failed write may still have reached the service (a time-out, a reply
    // lost on the way back): the entity is read again, and the new file is
    // deleted only when no entity names it. When the entity cannot be read
    // either, the file stays: a file nobody reads costs less than a project
    // whose entity names a deleted file.
    const QString error = m_strCloudError;
    const CloudFailure failure = m_failure;
    const int readErr = table.GetEntity(m_strBranchId, key);
    QString named;
    int32_t holder = -1;
    if (readErr == 0) {
        table.GetString("blobname", named);
        table.GetLong("shared", holder);
    }
    if (readErr == 0 && named == blobName)
        return true; // the write took effect: the upload is complete
    if (readErr == 0 || readErr == kNotFound)
        m_blob.DeleteBlob(blobName);
    m_strCloudError = error;
    m_failure = failure;
    const bool someoneWrote = failure.code == kPreconditionFailed || failure.code == 409;
    if (readErr == 0 && someoneWrote && IsLockHolder(holder) && holder != uploader) {
        // Someone wrote the project in between: tell who holds it now.
        FailLockedBy(holder);
    }
    return false;
}

bool CCloudManager::UploadProjectFile(const QString& localFile, const QString& blobName,
                                      const QString& container) {
    if (m_strBranchId.isEmpty())
        return false;
    if (m_blob.SetContainer(container) != 0)
        return FailFrom(m_blob);
    // The project file is read in one piece before the request: the upload
    // never sees a file half-way through a save.
    m_blob.SetLocalFile(localFile);
    if (m_blob.PutBlob(blobName) != 0)
        return FailFrom(m_blob);
    return true;
}

bool CCloudManager::DownloadProjectFile(const QString& targetFile, const QString& blobName,
                                        const QString& container) {
    m_strCloudError.clear();
    m_failure = CloudFailure();
    if (m_blob.SetContainer(container) != 0)
        return FailFrom(m_blob);
    // The blob client writes a temporary file beside the target and renames
    // it over the target only when the whole blob has arrived.
    m_blob.SetOverwrite(true);
    m_blob.SetLocalFile(targetFile);
    if (m_blob.GetBlob(blobName) != 0)
        return FailFrom(m_blob);
    return true;
}

bool CCloudManager::FindProjectKey(int32_t year, int32_t number, QString& key) {
    key.clear();
    if (!Begin() || !RequireCloud())
        return false;
    if (year <= 0 || number <= 0)
        return true;
    TableProjects table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    // The year is a property of its own; the number is read from the keys.
    if (!table.ReadProjects(QFormat("QueryString=$filter=PartitionKey eq '%s' and anno eq %d",
                                    m_strBranchId.toUtf8().constData(), year))) {
        FailFromTable(table);
        return false;
    }
    for (const RemoteProjectInfo& p : table.m_list) {
        const RemoteKeyParts k = SplitRemoteKey(p.Key.trimmed());
        if (k.year == year && k.number == number) {
            key = p.Key.trimmed();
            break;
        }
    }
    return true;
}

bool CCloudManager::ReadProjectState(const QString& key, RemoteProjectState& state) {
    state = RemoteProjectState();
    if (!Begin() || !RequireCloud())
        return false;
    MyTable table;
    if (!OpenTable(table, "REMOTEOFFERCTA"))
        return false;
    if (table.GetEntity(m_strBranchId, key) != 0)
        return FailFrom(table);
    state.etag = QString::fromLatin1(table.ETag());
    table.GetString("blobname", state.blobName);
    table.GetLong("statoLavoro", state.lastUser);
    table.GetDate("dataoffer", state.savedAt);
    return true;
}
