/*
 * Lets the user pick one of the branch's cloud projects. It runs a search and fills a read-only
 * table, where one row can be selected, from the manager's project list. On Open it tries to take
 * the project's lock with check and set. The dialog stays open after a failed lock or when someone
 * else holds the lock. It closes with the chosen record only when the returned holder is no one or
 * the user.
 */
#include "frame/project/RemoteProjectPicker.h"

#include "cloud/CloudManager.h"
#include "platform/Settings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString UserName(CCloudManager& cloud, int32_t id) {
    // Ids that IsLockHolder rejects show as an empty cell, so an unlocked project has a blank
    // Locked by column.
    if (!IsLockHolder(id))
        return {};
    const RemoteUserInfo& u = cloud.Users().FindUserById(id);
    // A known id with no stored name shows as, for example, User 12.
    return u.Name.isEmpty() ? QStringLiteral("User %1").arg(id) : u.Name;
}

CloudProjectRecord ToRecord(const RemoteProjectInfo& p) {
    CloudProjectRecord r;
    // Only key is trimmed; agencyCode takes the first four characters of the untrimmed key.
    r.key = p.Key.trimmed();
    r.customer = p.Customer;
    r.reference = p.Reference;
    r.revision = p.Revision;
    r.blobName = p.BlobName;
    r.agencyCode = p.Key.left(4);
    r.year = p.Year;
    r.projectNumber = p.ProjectNumber;
    r.offerId = p.OfferId;
    r.userId = p.UserId;
    r.orderStatus = p.OrderStatus;
    r.lockHolder = p.LockHolder;
    r.lastUser = p.LastUser;
    return r;
}

} // namespace

bool PickRemoteProject(CCloudManager& cloud, const Settings* settings, QWidget* parent,
                       CloudProjectRecord& chosen) {
    // Without settings or a stored id, user is -1.
    const int32_t user =
        settings ? settings->GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDUTENTE"), -1) : -1;
    const int found = cloud.SearchProjects(QStringLiteral("-1"), -1, -1, false, 0, QString(), QString());
    // A negative count means the search failed. The error is shown and, for an unreachable
    // service, the cloud is marked unavailable before returning false.
    if (found < 0) {
        QMessageBox::warning(parent, QString(), cloud.LastError());
        if (cloud.LastFailureIsUnreachable())
            cloud.SetCloudUnavailable();
        return false;
    }
    const std::vector<RemoteProjectInfo> projects = cloud.ProjectList();

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Shared projects"));
    dialog.resize(760, 420);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("Projects of branch %1: %2").arg(cloud.BranchId()).arg(found)));
    auto* table = new QTableWidget(static_cast<int>(projects.size()), 6, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Owner"), QStringLiteral("Year"),
                                      QStringLiteral("Number"), QStringLiteral("Customer"),
                                      QStringLiteral("Reference"), QStringLiteral("Locked by")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    for (int row = 0; row < static_cast<int>(projects.size()); ++row) {
        const RemoteProjectInfo& p = projects[static_cast<size_t>(row)];
        const QStringList cells = {UserName(cloud, p.UserId),
                                   QString::number(p.Year),
                                   QString::number(p.ProjectNumber),
                                   p.Customer,
                                   p.Reference,
                                   UserName(cloud, p.LockHolder)};
        // Every cell of a locked project's row gets the same background, so the whole row stands
        // out.
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (IsLockHolder(p.LockHolder))
                item->setBackground(QColor(245, 183, 50));
            table->setItem(row, c, item);
        }
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click presses Open, so it goes through the same lock checks as the button.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, buttons->button(QDialogButtonBox::Open),
                     &QPushButton::click);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // With no valid selection the click is ignored and the dialog stays open.
        const int row = table->currentRow();
        if (row < 0 || row >= static_cast<int>(projects.size()))
            return;
        const RemoteProjectInfo& p = projects[static_cast<size_t>(row)];
        int32_t holder = -1;
        // Check and set returns the current holder in holder. A failed lock keeps the dialog open
        // for another choice.
        if (!cloud.CheckAndSetProjectLock(p.Key, user, holder)) {
            QMessageBox::warning(&dialog, QString(),
                                 QStringLiteral("Unable to lock project.\nOperation aborted."));
            return;
        }
        // Example: user 3 opens a project held by 5, so the message names user 5 and nothing is
        // chosen. When it is held by 3, the dialog accepts.
        if (IsLockHolder(holder) && holder != user) {
            QMessageBox::information(
                &dialog, QString(),
                QStringLiteral("The project is being edited by %1.").arg(UserName(cloud, holder)));
            return;
        }
        chosen = ToRecord(p);
        // The holder from the lock call overrides the lock holder read with the list.
        chosen.lockHolder = holder;
        dialog.accept();
    });
    return dialog.exec() == QDialog::Accepted;
}
