#pragma once

#include <QColor>

// The fixed colours of the windows, named by what they mean, in one place.
// The colours of curves and kept fans, which a user may choose, are
// CurveColors' (CurveQColor); these never change.
namespace ColorRole {

// The system curve through the duty point, on every performance chart and
// its pictures.
inline constexpr QColor kSystemCurve{0, 0, 0};
// The calculate commands: the main form's button and the ErP dialog's.
inline constexpr QColor kCalculate{0, 128, 0};
// A check that passes or fails: the ErP verdict, the note on an
// application the regulation leaves out.
inline constexpr QColor kPass{0, 128, 0};
inline constexpr QColor kFail{128, 0, 0};

} // namespace ColorRole
