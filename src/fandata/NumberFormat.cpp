#include "fandata/NumberFormat.h"

#include "platform/Format.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr int kMaxRoundDecimals = 300;
}

QString FormatNumber(double v, bool exponentAllowed) {
    if (v == 0)
        return QStringLiteral("0");
    if (!std::isfinite(v))
        return QFormat("%f", v);
    if (exponentAllowed) {
        if ((v > 0 && v < 1e-8) || (v < 0 && v > -1e-8))
            return QStringLiteral("0");
        if ((v > 0 && v < 0.001) || (v < 0 && v > -0.001)) {
            const std::string format = StrFormat("%%.%de", 4);
            return QString::fromStdString(StrFormat(format.c_str(), v));
        }
    }
    int d = 4 - (static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1);
    if (d < 0)
        d = 0;
    // A whole value shows no decimals (tested on the double itself, so values
    // beyond the 32-bit range are safe).
    if (v - std::trunc(v) == 0)
        d = 0;
    const std::string format = StrFormat("%%.%df", d);
    return QString::fromStdString(StrFormat(format.c_str(), v));
}

double RoundTo(double v, int n) {
    if (!std::isfinite(v))
        return v;
    if (n < 0)
        n = 0;
    const double a = std::fabs(v);
    // Doubles of 2^52 and more have no fraction; rounding leaves them as they are.
    if (a >= 4503599627370496.0)
        return v;
    // No value a user sees changes below 300 decimals; more (a damaged DECIMAL
    // column) would overflow 10^n and the digits read back as infinity.
    if (n > kMaxRoundDecimals)
        return v;
    const std::string format = StrFormat("%%.%df", n);
    const std::string text = StrFormat(format.c_str(), a);
    double p = 1.0;
    int64_t i = 0;
    double f = 0;
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        i = std::strtoll(text.c_str(), nullptr, 10);
    } else {
        p = std::pow(10.0, n);
        f = std::strtod(text.c_str() + point + 1, nullptr) / p;
        i = static_cast<int64_t>(std::strtod(text.c_str(), nullptr) + 0.001 - f);
    }
    double r = static_cast<double>(i) + f;
    // A magnitude whose double lies just below a decimal half rounds up.
    if (p * a - p * r > 0.5)
        r += 1.0 / p;
    return v < 0 ? -r : r;
}
