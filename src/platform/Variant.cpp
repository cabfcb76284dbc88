#include "platform/Variant.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// NaN gives 0, and infinities or out-of-range values clamp, so 3e9 becomes 2147483647. In range,
// the cast truncates toward zero, so -2.9 becomes -2.
int32_t ClampToInt32(double v) {
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace

double Variant::ToDouble() const {
    switch (m_type) {
    case Type::Int32:
        return m_int;
    case Type::Double:
        return m_double;
    case Type::Text: {
        bool ok = false;
        double v = m_text.trimmed().toDouble(&ok); // QString::toDouble uses the C locale
        return ok ? v : 0.0;
    }
    default:
        return 0.0;
    }
}

int32_t Variant::ToInt32() const {
    if (m_type == Type::Int32)
        return m_int;
    // A text "3.7" reads as 3.7 and becomes 3.
    return ClampToInt32(ToDouble());
}

bool Variant::TryToInt32(int32_t& out) const {
    double v = 0;
    switch (m_type) {
    case Type::Int32:
        out = m_int;
        return true;
    case Type::Double:
        v = m_double;
        break;
    case Type::Text: {
        bool ok = false;
        v = m_text.trimmed().toDouble(&ok);
        if (!ok)
            return false;
        break;
    }
    default:
        return false;
    }
    // 3.0, or the text "3.0", gives 3. 3.5, NaN or 3e9 return false and leave out as it was.
    if (!std::isfinite(v) || v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0)
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

QString Variant::ToString() const {
    switch (m_type) {
    case Type::Int32:
        return QString::number(m_int);
    case Type::Double:
        return QString::number(m_double, 'g', QLocale::FloatingPointShortest);
    case Type::Text:
        return m_text;
    case Type::Error:
        // An error value with code 5 reads "Error 5".
        return QStringLiteral("Error %1").arg(m_int);
    default:
        return QString();
    }
}

bool Variant::operator==(const Variant& other) const {
    // The types must match first, so Int32 1 and Double 1.0 differ, while Empty equals Empty and
    // Null equals Null.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Int32:
    case Type::Error:
        return m_int == other.m_int;
    case Type::Double:
        return m_double == other.m_double;
    case Type::Text:
        return m_text == other.m_text;
    default:
        return true;
    }
}
