/*
 * Builds the dialog from the document's stored print options and texts and from the margins in the
 * settings, keeping a pointer to each control. Nothing reaches the document or the settings until
 * accept. accept first runs FansLeftOutAccepted, which may ask through m_askOkCancel or a message
 * box, and writes back only after that, so a refusal leaves everything as it was. LimitNote is the
 * note's own length check, since QPlainTextEdit has no maximum length.
 */
#include "ui/print/DlgPrintOptions.h"

#include "document/TARVIKDoc.h"
#include "platform/Settings.h"
#include "report/ComparisonSheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A text stored longer than the typing limit (from the save dialog, a
// project file or the cloud) is shown whole: the limit only stops typing
// beyond it.
QLineEdit* TextEdit(const QString& stored, int limit) {
    auto* edit = new QLineEdit;
    // QLineEdit cuts its text to the maximum length, so a stored 70-character customer gets a
    // maximum of 70 rather than 50.
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(stored.size())));
    edit->setText(stored);
    return edit;
}

QSpinBox* MarginBox(int value) {
    auto* box = new QSpinBox;
    box->setRange(0, 2000);
    box->setValue(value);
    return box;
}

} // namespace

DlgPrintOptions::DlgPrintOptions(CTARVIKDoc& document, Settings& settings, TextLookup text, QWidget* parent)
    : QDialog(parent), m_doc(document), m_settings(settings) {
    // A missing lookup becomes one that gives empty texts, so every label call below and the later
    // question still run.
    if (!text)
        text = [](int) { return QString(); };
    m_text = text;
    setWindowTitle(text(kTextCaption));
    auto* layout = new QVBoxLayout(this);

    const PrintOptions stored = m_doc.CurrentPrintOptions();
    for (int i = 0; i < 6; ++i) {
        m_switch[i] = new QCheckBox(text(kTextSwitch1 + i), this);
        // Switch i+1 reads stored.switches[i], and any nonzero value ticks it.
        m_switch[i]->setChecked(stored.switches[static_cast<size_t>(i)] != 0);
        layout->addWidget(m_switch[i]);
    }
    // One fan is printed: there is nothing to compare.
    m_switch[5]->setVisible(!m_doc.m_bSingleResultPrint);

    auto* form = new QFormLayout;
    m_customer = TextEdit(m_doc.m_strTexts[ProjectFields::m_strCliente], kCustomerLength);
    m_phone = TextEdit(m_doc.m_strTexts[ProjectFields::m_strTelefono], kPhoneLength);
    const QString& note = m_doc.m_strTexts[ProjectFields::m_strNote];
    // The note's limit grows to fit a longer stored note, as TextEdit does for the line fields: a
    // stored 350-character note is kept but cannot be lengthened.
    m_noteLength = std::max<int>(kNoteLength, static_cast<int>(note.size()));
    m_note = new QPlainTextEdit(note);
    m_note->setTabChangesFocus(true);
    connect(m_note, &QPlainTextEdit::textChanged, this, &DlgPrintOptions::LimitNote);
    form->addRow(text(kTextCustomerField), m_customer);
    form->addRow(text(kTextPhoneField), m_phone);
    form->addRow(text(kTextNoteField), m_note);
    layout->addLayout(form);

    const PrintMargins margins = ReadPrintMargins(m_settings);
    auto* group = new QGroupBox(text(kTextMargins), this);
    auto* grid = new QGridLayout(group);
    m_top = MarginBox(margins.top);
    m_left = MarginBox(margins.left);
    m_bottom = MarginBox(margins.bottom);
    m_right = MarginBox(margins.right);
    grid->addWidget(new QLabel(text(kTextTop)), 0, 0);
    grid->addWidget(m_top, 0, 1);
    grid->addWidget(new QLabel(text(kTextLeft)), 0, 2);
    grid->addWidget(m_left, 0, 3);
    grid->addWidget(new QLabel(text(kTextBottom)), 1, 0);
    grid->addWidget(m_bottom, 1, 1);
    grid->addWidget(new QLabel(text(kTextRight)), 1, 2);
    grid->addWidget(m_right, 1, 3);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    const QString cancel = text(kTextCancel).trimmed();
    // An empty or blank translation keeps the button box's own Cancel text.
    if (!cancel.isEmpty())
        buttons->button(QDialogButtonBox::Cancel)->setText(cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgPrintOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgPrintOptions::reject);
    layout->addWidget(buttons);
}

QCheckBox* DlgPrintOptions::SwitchBox(int number) const {
    // Numbers are 1-based: SwitchBox(6) is m_switch[5], the switch FansLeftOutAccepted checks, and
    // other numbers give null.
    return number >= 1 && number <= 6 ? m_switch[number - 1] : nullptr;
}

void DlgPrintOptions::LimitNote() {
    const QString text = m_note->toPlainText();
    if (text.size() <= m_noteLength)
        return;
    // Blocking the signal keeps setPlainText from calling LimitNote again. The cursor is moved to
    // the end because setPlainText resets it. Pasting up to 320 characters under a 300 limit keeps
    // the first 300.
    QSignalBlocker block(m_note);
    m_note->setPlainText(text.left(m_noteLength));
    m_note->moveCursor(QTextCursor::End);
}

bool DlgPrintOptions::FansLeftOutAccepted() {
    // There is nothing to ask for a single-fan print or when switch 6 is off.
    if (m_doc.m_bSingleResultPrint || !m_switch[5]->isChecked())
        return true;
    const std::vector<int> leftOut = ComparisonSheet::PlottedFans(m_doc).leftOut;
    if (leftOut.empty())
        return true;
    QString question = m_text(kTextFansLeftOut);
    // An untranslated text falls back to this English question with the same %1 and %2.
    if (question.trimmed().isEmpty())
        question = QStringLiteral("The comparison sheet names the first %1 fans of the list; these ticked fans "
                                  "are left out of its table and its chart:\n%2\n\nPrint anyway?");
    // %1 is ComparisonSheet::kNamedFans and %2 the left-out fans' names, one per line.
    question = question.arg(QString::number(ComparisonSheet::kNamedFans),
                            ComparisonSheet::Names(m_doc, leftOut).join(QLatin1Char('\n')));
    if (m_askOkCancel)
        return m_askOkCancel(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void DlgPrintOptions::accept() {
    // Nothing is written when the user stops the print at the question.
    if (!FansLeftOutAccepted()) {
        // Rejecting makes exec return Rejected, so PrintProjectDocument ends the command as on
        // Cancel.
        reject();
        return;
    }
    PrintOptions options;
    for (size_t i = 0; i < options.switches.size(); ++i)
        options.switches[i] = m_switch[i]->isChecked() ? 1 : 0;
    options.customer = m_customer->text();
    options.phone = m_phone->text();
    options.note = m_note->toPlainText();
    m_doc.SetPrintOptions(options);
    WritePrintMargins(m_settings,
                      PrintMargins{m_top->value(), m_left->value(), m_bottom->value(), m_right->value()});
    QDialog::accept();
}
