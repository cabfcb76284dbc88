#pragma once

#include "frame/FrameDocument.h"

class CTARVIKDoc;

// The project document as the main window sees it. The adapter owns the
// document and hands its messages on.
class TARVIKDocAdapter : public FrameDocument {
    Q_OBJECT
public:
    // Takes ownership of doc.
    explicit TARVIKDocAdapter(CTARVIKDoc* doc, QObject* parent = nullptr);
    ~TARVIKDocAdapter() override;

    CTARVIKDoc* Doc() const { return m_pDoc; }

    QString PathName() const override;
    QString Title() const override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified) override;
    bool ShowsFan() const override;
    bool ErpPrintPending() const override;
    void ClearErpPrintPending() override;
    void PreferencesChanged() override;
    int32_t ProjectYear() const override;
    int32_t ProjectNumber() const override;
    QString Customer() const override;
    QString Reference() const override;
    QString Revision() const override;
    QString DestinationAgency() const override;
    void SetCloudResult(int32_t result) override;
    bool Save() override;
    bool SaveAs() override;
    bool SaveModified() override;
    void OnCloseDocument() override;

    // The title of a project that has no file yet ("Project1", ...).
    void SetDefaultTitle(const QString& title) { m_strDefaultTitle = title; }

private:
    CTARVIKDoc* m_pDoc;
    QString m_strDefaultTitle;
};
