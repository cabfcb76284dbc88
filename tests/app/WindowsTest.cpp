/*
 * Builds the splash window and the about box under a QApplication of their own. It checks the
 * splash closes itself within seconds and clears g_pSplashWnd. It also checks the about box shows
 * its version text and link, and a logo read from a given folder.
 */
#include "app/AboutDlg.h"
#include "app/SplashWnd.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// argc and argv are declared before app, so they exist before QApplication reads them, and they
// live as long as it does.
struct PlainApp {
    int argc = 1;
    char name[16] = "test_app";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};
} // namespace

TEST(SplashWnd, ClosesItselfAfterItsTimeAndClearsTheGlobal) {
    PlainApp qt;
    QPixmap picture(120, 60);
    picture.fill(Qt::darkBlue);
    // QPointer turns null when the splash deletes itself, so its closing can be observed.
    QPointer<CSplashWnd> splash = new CSplashWnd(picture);
    EXPECT_EQ(g_pSplashWnd, splash.data());
    EXPECT_EQ(splash->size(), QSize(120, 60));
    splash->show();
    // Still open after 200 ms, but gone within 3 s below.
    QTest::qWait(200);
    EXPECT_FALSE(splash.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
    EXPECT_EQ(g_pSplashWnd, nullptr);
}

TEST(AboutDlg, ShowsLogoVersionAndLink) {
    PlainApp qt;
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath("LOGOIN.bmp"), "BMP"));
    // The folder ends with a slash, and the logo is read as LOGOIN.bmp inside it.
    CAboutDlg dlg(dir.path() + "/", "Rel. 2.0.4 22-07-2024");
    EXPECT_EQ(dlg.VersionLabel()->text(), "Rel. 2.0.4 22-07-2024");
    EXPECT_EQ(dlg.Picture()->pixmap().size(), QSize(40, 20));
    EXPECT_TRUE(dlg.Link()->text().contains("href="));

    // A missing logo leaves the picture empty and the box usable.
    CAboutDlg bare(dir.filePath("none/"), "v");
    EXPECT_TRUE(bare.Picture()->pixmap().isNull());
}
