#pragma once

#include <QByteArray>
#include <QtGlobal>

// The one application object of a program that paints without a display
// (benchmarks, fuzz harnesses): fonts and pictures need it, no screen is used.
// App is QGuiApplication, or QApplication where widgets are made.
template <class App>
void EnsureOffscreenApp(const char* programName) {
    static App* app = [programName] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static QByteArray name(programName);
        static char* argv[] = {name.data(), nullptr};
        return new App(argc, argv);
    }();
    (void)app;
}
