#pragma once

#include <QDateTime>

#include <cstdint>

// An OLE automation date as archived: days since 30 December 1899 (the
// fraction is the time of day) and a validity status.
struct COleDateTime {
    enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    double m_dt = 0;
    int32_t m_status = valid;

    bool operator==(const COleDateTime&) const = default;

    // Local wall-clock time; an invalid or null date gives an invalid QDateTime.
    QDateTime ToQDateTime() const;
    static COleDateTime FromQDateTime(const QDateTime& t);
    static COleDateTime GetCurrentTime() { return FromQDateTime(QDateTime::currentDateTime()); }
};
