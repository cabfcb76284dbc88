#pragma once

#include <QDialog>
#include <array>

class CEditHNum;
class CLanguage;
class CTARVIKDoc;
class MessageSink;
class QComboBox;
class QLabel;
class Settings;

// The selection-limits dialog: the seven limits of a selection run and the
// sound-pressure settings, in the document's display units. OK writes them
// back into the document in base units; Cancel changes nothing.
class DlgOption : public QDialog {
    Q_OBJECT
public:
    // The edits in order: minimum efficiency %, maximum shaft power, maximum
    // diameter, maximum tip speed, maximum speed, minimum speed, maximum sound
    // level, sound distance.
    enum Field {
        MinEfficiency,
        MaxPower,
        MaxDiameter,
        MaxTipSpeed,
        MaxSpeed,
        MinSpeed,
        MaxSound,
        Distance,
        kFields
    };

    // Texts come from `language`; "Options" "SoundP" and "DB" from settings
    // (defaults 0 without them); a refused number goes to messages.
    DlgOption(CTARVIKDoc& doc, const CLanguage& language, Settings* settings, MessageSink* messages,
              QWidget* parent = nullptr);

    CEditHNum* Edit(Field f) const { return m_edits[static_cast<size_t>(f)]; }
    QLabel* Label(Field f) const { return m_labels[static_cast<size_t>(f)]; }
    QLabel* UnitLabel(Field f) const { return m_units[static_cast<size_t>(f)]; }
    QComboBox* Walls() const { return m_walls; }

    // The text "Please enter a number." shown for an edit that holds no number
    // (typed or pasted: digits, one decimal separator, a leading minus).
    static QString NotANumberText();

public slots:
    void OnOK();

private:
    void OnEditUpdate(Field f);

    CTARVIKDoc& m_doc;
    const CLanguage& m_language;
    MessageSink* m_messages;
    std::array<CEditHNum*, kFields> m_edits{};
    std::array<QLabel*, kFields> m_labels{};
    std::array<QLabel*, kFields> m_units{};
    QComboBox* m_walls = nullptr;
};
