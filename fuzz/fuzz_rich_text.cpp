// Any cell text is read as RTF and laid out at a cell's width without fault;
// the text comes from project files and templates.
#include "report/RichText.h"
#include "OffscreenApp.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

namespace {

// Fonts need the application object; no screen is used.
void EnsureApp() { EnsureOffscreenApp<QGuiApplication>("fuzz_rich_text"); }

} // namespace

// Fontconfig keeps its font cache until the process ends; the leak checker
// at exit is not to count it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureApp();
    const QString rtf = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)IsRichText(rtf);
    (void)RichTextPlain(rtf);
    QTextDocument doc;
    const double height = LayoutRichText(rtf, QFont(QStringLiteral("DejaVu Sans"), 9), 120, doc);
    if (!(height >= 0))
        __builtin_trap();
    return 0;
}
