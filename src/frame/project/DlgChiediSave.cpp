/*
 * Dialog that shows a project's customer, reference and number, filled from the document when it
 * is built and written back on accept. Only customer and reference go back, since the number field
 * is disabled and never read.
 */
#include "frame/project/DlgChiediSave.h"

#include "document/TARVIKDoc.h"
#include "fandata/Language.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

DlgChiediSave::DlgChiediSave(CTARVIKDoc* doc, const CLanguage* language, QWidget* parent)
    : QDialog(parent), m_pDoc(doc) {
    setWindowTitle(TextOrEnglish(language, CTARVIKDoc::kTextSaveInfoTitle, "Save info..."));
    auto* form = new QFormLayout(this);
    m_pCustomer = new QLineEdit(this);
    m_pReference = new QLineEdit(this);
    m_pNumber = new QLineEdit(this);
    // Disabled so the number can be read but not typed over; accept() ignores it.
    m_pNumber->setEnabled(false);
    form->addRow(TextOrEnglish(language, CTARVIKDoc::kTextSaveCustomer, "Cliente"), m_pCustomer);
    form->addRow(TextOrEnglish(language, CTARVIKDoc::kTextSaveReference, "Riferimento"), m_pReference);
    form->addRow(TextOrEnglish(language, CTARVIKDoc::kTextSaveProjectNumber, "Numero Progetto"), m_pNumber);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(TextOrEnglish(language, CTARVIKDoc::kTextSaveButton, "Save"),
                       QDialogButtonBox::AcceptRole);
    buttons->addButton(TextOrEnglish(language, CTARVIKDoc::kTextCancelButton, "Cancel"),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // With a null document the fields stay empty and accept() only closes the dialog.
    if (m_pDoc) {
        m_pCustomer->setText(m_pDoc->m_strTexts[ProjectFields::m_strCliente]);
        m_pReference->setText(m_pDoc->m_strTexts[ProjectFields::m_strRiferimento]);
        m_pNumber->setText(m_pDoc->SaveInfoNumberText());
    }
}

void DlgChiediSave::accept() {
    // Written before QDialog::accept(), so the document already holds the new texts when exec()
    // returns Accepted.
    if (m_pDoc)
        m_pDoc->SetSaveInfo(m_pCustomer->text(), m_pReference->text());
    QDialog::accept();
}
