/*
 * Classifies cloud error texts and converts project records between the window's form and the
 * cloud manager's form.
 */
#include "frame/FrameCloud.h"

#include "platform/Format.h"

bool IsBlobNotFound(const QString& errorText) {
    return errorText.contains(QLatin1String("The specified blob does not exist.")) ||
           errorText.contains(QLatin1String("BlobNotFound"));
}

bool FrameCloud::LastFailureIsBlobNotFound() const {
    return IsBlobNotFound(LastError());
}

// Copies the descriptive fields and converts the offer date, but key, blob name and basedOnBlob
// are not carried.
RemoteProjectInfo ToRemoteProject(const CloudProjectRecord& r) {
    RemoteProjectInfo p;
    p.Customer = r.customer;
    p.Reference = r.reference;
    p.Revision = r.revision;
    p.DestinationAgency = r.destinationAgency;
    p.AgencyCode = r.agencyCode;
    p.OfferNumberText = r.offerNumberText;
    p.Year = r.year;
    p.ProjectNumber = r.projectNumber;
    p.OfferId = r.offerId;
    p.UserId = r.userId;
    p.OrderStatus = r.orderStatus;
    p.LockHolder = r.lockHolder;
    p.LastUser = r.lastUser;
    p.OfferDate = COleDateTime::FromQDateTime(r.offerDate);
    return p;
}

// Carries only key, identity, revision, blob and status fields, so customer, reference,
// destination agency, offer text, last user, date and basedOnBlob stay at their defaults.
CloudProjectRecord FromRemoteProject(const RemoteProjectInfo& row) {
    CloudProjectRecord r;
    r.key = row.Key;
    r.agencyCode = row.AgencyCode;
    r.userId = row.UserId;
    r.year = row.Year;
    r.projectNumber = row.ProjectNumber;
    r.revision = row.Revision;
    r.blobName = row.BlobName;
    r.offerId = row.OfferId;
    r.orderStatus = row.OrderStatus;
    r.lockHolder = row.LockHolder;
    return r;
}
