#include "cloud/WSEcho.h"

#include "cloud/CloudManager.h"
#include "cloud/MyTable.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"
#include "platform/Format.h"
#include "platform/IntegerPart.h"
#include "platform/StartupConfig.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {

// The member that carries the value, by request kind and form (1 path, 2 query).
const char* MemberOf(int kind, int form) {
    switch (kind) {
    case CWSEcho::kCounterValue:
        return form == 1 ? "GetCounterResult" : "GetCounter2Result";
    case CWSEcho::kReseed:
        return form == 1 ? "ReseedCounterRecordResult" : "ReseedCounterRecord2Result";
    case CWSEcho::kAddRecord:
        return form == 1 ? "AddNewCounterRecordResult" : "AddNewCounterRecord2Result";
    case CWSEcho::kClientCheck:
        return form == 1 ? "CheckIDClientApp1Result" : "CheckIDClientApp2Result";
    default:
        return nullptr;
    }
}

// A reply is a few dozen bytes; anything far larger is not read.
constexpr qint64 kMaxReply = 64 * 1024;

// A request text longer than this is not sent.
constexpr size_t kMaxRequest = 1023;

// The request of a kind: the query form with a year, the path form without.
std::string RequestUrl(int kind, const QByteArray& base, int32_t clientId, int32_t year) {
    const char* b = base.constData();
    const bool withYear = year != 0;
    switch (kind) {
    case CWSEcho::kCounterValue:
        return withYear ? StrFormat("%s//GetCounter?idClientApp=%d&appYear=%d", b, clientId, year)
                        : StrFormat("%s//getcounter//%d", b, clientId);
    case CWSEcho::kAddRecord:
        return withYear ? StrFormat("%s//AddNewCounterRecord?idClientApp=%d&appYear=%d&counterSeed=%d", b,
                                    clientId, year, 0)
                        : StrFormat("%s//AddNewCounterRecord//%d", b, clientId);
    case CWSEcho::kReseed:
        return withYear ? StrFormat("%s//ReseedCounterRecord?idClientApp=%d&appYear=%d&counterSeed=%d", b,
                                    clientId, year, 0)
                        : StrFormat("%s//ReseedCounterRecord//%d", b, clientId);
    default:
        return {};
    }
}

// A whole decimal number and nothing else.
bool ParseWhole(const QString& text, int32_t& value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

} // namespace

CounterSettings CounterSettings::FromProfile(const Settings& settings, const QString& workingFolder) {
    CounterSettings s;
    s.workingFolder = workingFolder;
    s.passPhrase = PassPhraseBytes(ProfileKeys::kCloudPassPhrase.Get(settings));
    s.builtInAddress = ProfileKeys::kCounterAddress.Get(settings);
    return s;
}

CWSEcho::CWSEcho(int32_t clientAppId, const QString& address, const CounterSettings& settings)
    : m_nClientAppId(clientAppId) {
    const long ms = std::max(1, settings.timeoutSeconds) * 1000L;
    m_http.SetTimeouts(ms, ms);
    m_http.SetMaxBodyBytes(kMaxReply);
    m_http.SetFreshConnection(true);
    m_http.SetAbortFlag(&m_abort);

    QString base = address;
    // The address file is decrypted in memory; no plain copy reaches the disk.
    if (!settings.workingFolder.isEmpty() && !settings.passPhrase.isEmpty()) {
        const QString file = QDir(settings.workingFolder).filePath(QStringLiteral("iploc.cfg"));
        QByteArray plain;
        if (QFile::exists(file) && DecryptConfigFile(file, settings.passPhrase, plain)) {
            const qsizetype nl = plain.indexOf('\n');
            m_strAddressText = QString::fromLocal8Bit(nl < 0 ? plain : plain.left(nl)).trimmed();
            base = m_strAddressText;
            plain.fill('\0');
        }
    }
    if (base.isEmpty())
        base = settings.builtInAddress;
    m_baseAddress = base.toLocal8Bit();
    // An address that leaves no room for a request is no address.
    if (m_baseAddress.size() > static_cast<qsizetype>(kMaxRequest))
        m_baseAddress.clear();
}

CWSEcho::~CWSEcho() = default;

int32_t CWSEcho::GetCounter(int32_t year) {
    m_nCounter = -1;
    if (!Send(kCounterValue, year) || m_nCounter <= 0) {
        // Never a project number of 0 or below.
        m_nCounter = -1;
    }
    return m_nCounter;
}

bool CWSEcho::AddNewCounterRecord(int32_t year) {
    return Send(kAddRecord, year) && m_nLastValue >= 0;
}

bool CWSEcho::ReseedCounterRecord(int32_t year) {
    return Send(kReseed, year) && m_nLastValue >= 0;
}

bool CWSEcho::Send(int kind, int32_t year) {
    m_nPending = kind;
    m_nForm = year != 0 ? 2 : 1;
    m_bValueFound = false;
    const std::string url = RequestUrl(kind, m_baseAddress, m_nClientAppId, year);
    if (url.empty() || url.size() > kMaxRequest) {
        m_nPending = kIdle;
        return false;
    }
    HttpTransport::Request request;
    request.url = QByteArray::fromStdString(url);
    const HttpTransport::Response reply = m_http.Perform(request);
    // A failed request or a reply without a body has no answer to wait for.
    if (reply.Ok() && !reply.body.isEmpty())
        OnReplyData(reply.body);
    const bool answered = reply.Ok() && m_nPending == kIdle && m_bValueFound;
    m_nPending = kIdle;
    return answered;
}

void CWSEcho::OnReplyData(const QByteArray& data) {
    if (m_nPending < kCounterValue || m_nPending > kClientCheck)
        return;
    if (m_nForm == 1 || m_nForm == 2) {
        const CounterReply reply = ReadCounterReply(data, m_nPending, m_nForm);
        m_bValueFound = reply.found;
        m_nLastValue = reply.value;
        if (m_nPending == kCounterValue)
            m_nCounter = m_nLastValue;
    }
    m_nPending = kIdle;
}

CounterReply ReadCounterReply(const QByteArray& body, int kind, int form) {
    CounterReply reply;
    const char* member = MemberOf(kind, form);
    if (!member)
        return reply;
    const QString value = ExtractJsonValue(QString::fromLocal8Bit(body), QLatin1String(member));
    reply.found = ParseWhole(value, reply.value);
    return reply;
}

QString ExtractJsonValue(const QString& text, const QString& key) {
    if (key.isEmpty())
        return {};
    const qsizetype start = text.indexOf(key);
    if (start < 0)
        return {};
    // The character after the key's closing quote, normally the colon.
    const qsizetype c = start + key.size() + 1;
    if (c >= text.size())
        return {};
    const qsizetype comma = text.indexOf(QLatin1Char(','), c);
    const qsizetype quote = text.indexOf(QLatin1Char('"'), c);
    if (comma >= 0 && quote >= 0 && quote < comma) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), quote + 1);
        return close < 0 ? text.mid(quote + 1) : text.mid(quote + 1, close - quote - 1);
    }
    // Up to the next comma, or to the text's last character (left out).
    const qsizetype end = comma >= 0 ? comma : text.size() - 1;
    QString value = end > c + 1 ? text.mid(c + 1, end - c - 1) : QString();
    value = value.trimmed();
    value.remove(QLatin1Char('"'));
    return value;
}

// The largest company number whose counter id (number × 100 + 11) fits 32 bits.
constexpr int kMaxCompany = 21474836;

int32_t GetCounterClientId(bool testCounter) {
    const double company = g_cfgNumbers.value(QStringLiteral("COMPANY"), -1.0);
    // A number whose id would not fit counts as no number.
    const int32_t whole = IntegerPart(company, -kMaxCompany, kMaxCompany).value_or(-1);
    return whole * 100 + (testCounter ? 11 : 1);
}

void CounterProbeThread(const CounterProbeContext& context) {
    if (context.mainWindowWithoutDocument)
        return;
    if (context.contatoreUnivoco != 1)
        return;
    bool reachable = false;
    if (context.pollingClient)
        reachable = context.pollingClient->GetCounter(context.year) > 0;
    if (context.counterReachable)
        context.counterReachable->store(reachable);
}
