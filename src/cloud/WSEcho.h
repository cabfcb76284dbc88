#pragma once

#include "cloud/CloudTimings.h"
#include "cloud/HttpTransport.h"
#include "platform/ProfileKeys.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>

class Settings;

// Where the counter client finds its service. The address file "iploc.cfg"
// (encrypted, first line the base address) wins over the address given to
// the client, which wins over the built-in address.
struct CounterSettings {
    static constexpr const char* kBuiltInAddress = ProfileKeys::kCounterAddress.DefaultLiteral();

    // Folder of "iploc.cfg"; empty: no address file is looked for.
    QString workingFolder;
    // Pass phrase of "iploc.cfg" (shared with the cloud account file). It has
    // no built-in value: while empty the address file is not used.
    QByteArray passPhrase;
    QString builtInAddress = QString::fromLatin1(kBuiltInAddress);
    // Longest wait for one answer.
    int timeoutSeconds = CloudTimings::kRequestLimitSeconds;

    // From the profile: "Options" "CloudPassPhrase" (no default, shared with the cloud account file) and
    // "Options" "CounterAddress" (default the built-in address); the address
    // file is looked for in workingFolder.
    static CounterSettings FromProfile(const Settings& settings, const QString& workingFolder);
};

// The project-number counter client: HTTP GET requests to the counter
// service, whose small JSON replies carry the next number of a client
// application id and year. A request blocks its caller until the answer, a
// failure, or the time limit. Requests change state on the server, so none
// is ever sent twice: a refused connection fails at once, a silent server
// after the time limit.
class CWSEcho {
public:
    enum Kind { kIdle = 0, kCounterValue = 1, kReseed = 2, kAddRecord = 3, kClientCheck = 4 };

    CWSEcho(int32_t clientAppId, const QString& address, const CounterSettings& settings = CounterSettings());
    ~CWSEcho();
    CWSEcho(const CWSEcho&) = delete;
    CWSEcho& operator=(const CWSEcho&) = delete;

    // The next counter value of the year (0: the path form without a year);
    // -1 when no answer came or the answer carries no number above 0.
    int32_t GetCounter(int32_t year);
    // Creates the counter record of this client and year (seed 0); true
    // when the service answered with its result member, not negative.
    bool AddNewCounterRecord(int32_t year);
    // Starts the counter of this client and year again (seed 0); true as
    // for AddNewCounterRecord.
    bool ReseedCounterRecord(int32_t year);

    // Stops a running request from another thread (shut-down); every later
    // request fails at once.
    void Abort() { m_abort = true; }

    // The body of a reply: sets the last value (and for a counter request the
    // counter result) and ends the pending request.
    void OnReplyData(const QByteArray& data);

    // First line of the address file when it was used, else empty.
    const QString& AddressText() const { return m_strAddressText; }
    int32_t ClientAppId() const { return m_nClientAppId; }
    const QByteArray& BaseAddress() const { return m_baseAddress; }
    int PendingKind() const { return m_nPending; }
    int32_t LastValue() const { return m_nLastValue; }
    int RequestForm() const { return m_nForm; }

private:
    // Sends one request of a kind and waits for its reply; false when none
    // came or it lacks the kind's member or a whole number in it.
    bool Send(int kind, int32_t year);

    std::atomic<bool> m_abort{false};
    HttpTransport m_http;
    QString m_strAddressText;
    int m_nPending = kIdle;
    int32_t m_nCounter = -1;
    int32_t m_nClientAppId;
    int32_t m_nLastValue = 0;
    bool m_bValueFound = false;
    int m_nForm = 0;
    QByteArray m_baseAddress;
};

// What a counter reply says to a request of a kind in a form (1 path, 2
// query): the whole number in the member of that kind and form; found false,
// value 0, when the member is missing or holds anything else.
struct CounterReply {
    int32_t value = 0;
    bool found = false;
};
CounterReply ReadCounterReply(const QByteArray& body, int kind, int form);

// The value of a member of a flat JSON text, as text: quoted values without
// their quotes, others trimmed; empty when the key is absent.
QString ExtractJsonValue(const QString& text, const QString& key);

// This installation's client application id: the configuration number
// "COMPANY" (-1 when missing) times 100, plus 11 in counter test mode
// ("Options" "TESTCONTATORE" not 0), else plus 1.
int32_t GetCounterClientId(bool testCounter = false);

// The start-up probe: one counter request that tells whether the service
// answers. Ends at once (leaving the flag) when the main window exists
// without an active document or the application record does not switch the
// counter on (ContatoreUnivoco not 1). Year: the current one, -1 when the
// date is not valid.
struct CounterProbeContext {
    bool mainWindowWithoutDocument = false;
    int32_t contatoreUnivoco = 0;
    CWSEcho* pollingClient = nullptr;
    int32_t year = -1;
    std::atomic<bool>* counterReachable = nullptr;
};
void CounterProbeThread(const CounterProbeContext& context);
