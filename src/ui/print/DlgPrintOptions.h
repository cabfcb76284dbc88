#pragma once

#include "report/PrintMargins.h"

#include <QDialog>
#include <functional>

class CTARVIKDoc;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class Settings;

// Chooses what a report holds (the document's print switches), the customer
// texts printed on it and the page margins. OK writes the switches and texts
// to the document (a changed text marks the project modified) and the
// margins to the profile; Cancel changes nothing. When the comparison sheet
// is asked for and some plotted fans are beyond the ones it can name, OK
// first names them in an OK/Cancel question; Cancel there ends the print
// as the dialog's Cancel does.
class DlgPrintOptions : public QDialog {
    Q_OBJECT
public:
    // Interface texts of the dialog.
    static constexpr int kTextCaption = 6009;
    static constexpr int kTextSwitch1 = 6000; // to 6005 for switches 1 to 6
    // Labels of the customer texts' fields.
    static constexpr int kTextCustomerField = 6006;
    static constexpr int kTextPhoneField = 6007;
    static constexpr int kTextNoteField = 6008;
    static constexpr int kTextLeft = 2564;
    static constexpr int kTextTop = 2565;
    static constexpr int kTextRight = 2566;
    static constexpr int kTextBottom = 2567;
    static constexpr int kTextMargins = 4602;
    static constexpr int kTextCancel = 4603;
    // The plotted fans the comparison sheet leaves out (%1 how many it
    // names, %2 the fans'), asked before printing.
    static constexpr int kTextFansLeftOut = 190640;

    // Typing limits; a text stored longer is kept whole.
    static constexpr int kCustomerLength = 50;
    static constexpr int kPhoneLength = 20;
    static constexpr int kNoteLength = 300;

    using TextLookup = std::function<QString(int)>;
    using AskOkCancel = std::function<bool(const QString&)>;

    DlgPrintOptions(CTARVIKDoc& document, Settings& settings, TextLookup text, QWidget* parent = nullptr);

    // Controls, for tests: switch 1 to 6.
    QCheckBox* SwitchBox(int number) const;
    QLineEdit* CustomerEdit() const { return m_customer; }
    QLineEdit* PhoneEdit() const { return m_phone; }
    QPlainTextEdit* NoteEdit() const { return m_note; }
    QSpinBox* TopMargin() const { return m_top; }
    QSpinBox* LeftMargin() const { return m_left; }
    QSpinBox* BottomMargin() const { return m_bottom; }
    QSpinBox* RightMargin() const { return m_right; }
    // The OK/Cancel question about fans the comparison sheet leaves out (a
    // message box when not set).
    void SetAskOkCancel(AskOkCancel ask) { m_askOkCancel = std::move(ask); }

public slots:
    void accept() override; // OnOK

private:
    void LimitNote();
    // True when the print goes on: no plotted fan is left out of the
    // comparison sheet that is asked for, or the user printed anyway.
    bool FansLeftOutAccepted();

    CTARVIKDoc& m_doc;
    Settings& m_settings;
    QCheckBox* m_switch[6] = {};
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_phone = nullptr;
    QPlainTextEdit* m_note = nullptr;
    int m_noteLength = kNoteLength;
    QSpinBox* m_top = nullptr;
    QSpinBox* m_left = nullptr;
    QSpinBox* m_bottom = nullptr;
    QSpinBox* m_right = nullptr;
    TextLookup m_text;
    AskOkCancel m_askOkCancel;
};
