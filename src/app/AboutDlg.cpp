/*
 * Builds the About box as one vertical column: the logo, the release text, the home page as a
 * clickable link, and an OK button that closes the dialog as accepted.
 */
#include "app/AboutDlg.h"

#include "app/AppVersion.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& bmpPath, const QString& version, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About Brisanto"));
    auto* layout = new QVBoxLayout(this);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("picture"));
    const QPixmap logo(QDir(bmpPath).filePath(QStringLiteral("LOGOIN.bmp")));
    // A missing or unreadable LOGOIN.bmp leaves the picture label empty instead of failing.
    if (!logo.isNull())
        m_pPicture->setPixmap(logo);
    m_pPicture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pPicture);

    m_pVersion = new QLabel(version, this);
    m_pVersion->setObjectName(QStringLiteral("version"));
    m_pVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pVersion);

    const QString home = QString::fromUtf8(AppVersion::HomePage());
    // The address fills both the href and the visible text, and is HTML-escaped first so
    // characters such as & or quotes cannot break the rich-text markup.
    m_pLink = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(home.toHtmlEscaped()), this);
    m_pLink->setObjectName(QStringLiteral("link"));
    m_pLink->setAlignment(Qt::AlignCenter);
    m_pLink->setTextFormat(Qt::RichText);
    // A click opens the link in the system's browser with no handler in this dialog.
    m_pLink->setOpenExternalLinks(true);
    layout->addWidget(m_pLink);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
