#pragma once

#include <QDialog>

class CTARVIKDoc;
class MessageSink;
class QButtonGroup;
class QTableWidget;

// The gas-mixture dialog: the share of each gas, mixed by volume or by
// mass; "Ok" sets the document's density when the shares add up to 100.
class CGasPropertyTab : public QDialog {
    Q_OBJECT
public:
    CGasPropertyTab(CTARVIKDoc& doc, MessageSink* messages, QWidget* parent = nullptr);

    QTableWidget* Grid() const { return m_grid; }
    int MixingRule() const;
    void SetMixingRule(int rule);

public slots:
    void OnOK();
    void OnCancel();

private:
    QTableWidget* m_grid;
    QButtonGroup* m_rule;
    CTARVIKDoc& m_doc;
    MessageSink* m_messages;
};
