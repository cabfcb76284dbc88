#pragma once

#include <QDialog>

class CLanguage;
class CTARVIKDoc;
class QLineEdit;

// The save dialog of a numbered project: customer and reference to edit,
// the project number (or "To be assigned...") to read.
class DlgChiediSave : public QDialog {
    Q_OBJECT
public:
    DlgChiediSave(CTARVIKDoc* doc, const CLanguage* language, QWidget* parent = nullptr);

    QLineEdit* Customer() const { return m_pCustomer; }
    QLineEdit* Reference() const { return m_pReference; }
    QLineEdit* Number() const { return m_pNumber; }

    // Save: the fields go into the document.
    void accept() override;

private:
    CTARVIKDoc* m_pDoc;
    QLineEdit* m_pCustomer;
    QLineEdit* m_pReference;
    QLineEdit* m_pNumber;
};
