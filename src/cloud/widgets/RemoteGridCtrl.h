#pragma once

#include "cloud/widgets/RemoteProjectModel.h"

#include <QTableView>

// The project grid of the remote-projects dialog: one row per project found,
// coloured when it is locked, is the project looked for, or became an order.
// A double click asks to open the row's project.
class CRemoteGridCtrl : public QTableView {
    Q_OBJECT
public:
    explicit CRemoteGridCtrl(QWidget* parent = nullptr);

    RemoteProjectModel& Model() { return m_model; }
    const RemoteProjectModel& Model() const { return m_model; }
    // Titles from the interface language, widths in pixels; the hidden
    // columns stay hidden.
    void SetColumns(const QStringList& titles, const std::vector<int>& widths);
    // The offer id whose rows are highlighted (-1: none).
    void SetHighlightedNumber(int32_t number) { m_model.SetHighlightedNumber(number); }
    int32_t HighlightedNumber() const { return m_model.HighlightedNumber(); }
    // The selected row, -1 when none.
    int SelectedRow() const;

signals:
    void OpenRequested();

private:
    RemoteProjectModel m_model;
};
