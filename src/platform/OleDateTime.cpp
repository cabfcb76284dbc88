#include "platform/OleDateTime.h"

#include <cmath>

namespace {

// Day 0 of OLE dates.
const QDate kOleEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

} // namespace

QDateTime COleDateTime::ToQDateTime() const {
    if (m_status != valid || !std::isfinite(m_dt) || std::fabs(m_dt) > 2958466.0)
        return {};
    // The integer part counts days (negative before the epoch); the fraction
    // is the time of that day whatever the sign.
    const double days = std::trunc(m_dt);
    auto ms = static_cast<int>(std::llround(std::fabs(m_dt - days) * kMsPerDay));
    QDate date = kOleEpoch.addDays(static_cast<qint64>(days));
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    // Wall-clock time of that day, not an elapsed time (no shift across a
    // daylight-saving change).
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
}

COleDateTime COleDateTime::FromQDateTime(const QDateTime& t) {
    COleDateTime d;
    if (!t.isValid()) {
        d.m_status = invalid;
        return d;
    }
    const QDateTime local = t.toLocalTime();
    const qint64 days = kOleEpoch.daysTo(local.date());
    const double fraction = local.time().msecsSinceStartOfDay() / kMsPerDay;
    d.m_dt = days >= 0 ? days + fraction : days - fraction;
    return d;
}
