#include "report/PrintMargins.h"

#include "platform/Settings.h"

namespace {
const QString kOptions = QStringLiteral("Options");
}

PrintMargins ReadPrintMargins(const Settings& settings) {
    PrintMargins m;
    m.top = settings.GetProfileInt(kOptions, QStringLiteral("TopMargin"), 0);
    m.left = settings.GetProfileInt(kOptions, QStringLiteral("LeftMargin"), 30);
    m.bottom = settings.GetProfileInt(kOptions, QStringLiteral("BottomMargin"), 30);
    m.right = settings.GetProfileInt(kOptions, QStringLiteral("RightMargin"), 0);
    return m;
}

void WritePrintMargins(Settings& settings, const PrintMargins& margins) {
    settings.WriteProfileInt(kOptions, QStringLiteral("TopMargin"), margins.top);
    settings.WriteProfileInt(kOptions, QStringLiteral("LeftMargin"), margins.left);
    settings.WriteProfileInt(kOptions, QStringLiteral("BottomMargin"), margins.bottom);
    settings.WriteProfileInt(kOptions, QStringLiteral("RightMargin"), margins.right);
}
