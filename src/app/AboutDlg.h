#pragma once

#include <QDialog>

class QLabel;

// The About box: the maker's logo, the release text and a link to the
// maker's web site.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // bmpPath is the picture folder (it holds "LOGOIN.bmp"); version is the
    // "Settings" "Version" text.
    CAboutDlg(const QString& bmpPath, const QString& version, QWidget* parent = nullptr);

    QLabel* Picture() const { return m_pPicture; }
    QLabel* VersionLabel() const { return m_pVersion; }
    QLabel* Link() const { return m_pLink; }

private:
    QLabel* m_pPicture;
    QLabel* m_pVersion;
    QLabel* m_pLink;
};
