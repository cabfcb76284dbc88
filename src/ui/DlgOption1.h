#pragma once

#include "fandata/CurveColors.h"
#include "ui/PreferenceOptions.h"

#include <QDialog>
#include <array>

class CAdoConnection;
class CDAOCombo;
class CEditHNum;
class CLanguage;
class CTARVIKDoc;
class CUOMCombo;
class QCheckBox;
class QComboBox;
class QPushButton;
class Settings;

// The preferences dialog: languages, chart curves, display units, sound
// options, the ribbon switch and the series colours. OK writes the settings
// and reloads the document's display units, and tells the user that a new
// language takes effect at the next start; a series colour is stored as
// soon as it is chosen or the series number changes, even if the dialog is
// then cancelled.
class DlgOption1 : public QDialog {
    Q_OBJECT
public:
    DlgOption1(CTARVIKDoc& doc, Settings& settings, CAdoConnection* languageDb, CAdoConnection* machinesDb,
               const CLanguage& language, QWidget* parent = nullptr);

    CDAOCombo* Language() const { return m_language; }
    CDAOCombo* PrintLanguage() const { return m_printLanguage; }
    CUOMCombo* Units(int i) const { return m_units[static_cast<size_t>(i)]; } // PreferenceOptions unit order
    QCheckBox* ChartSwitch(int i) const { return m_chart[static_cast<size_t>(i)]; }
    QCheckBox* Ribbon() const { return m_ribbon; }
    QComboBox* NoiseType() const { return m_noiseType; }
    QComboBox* NoiseScale() const { return m_noiseScale; }
    CEditHNum* SeriesNumber() const { return m_seriesNumber; }
    QPushButton* ColorButton() const { return m_colorButton; }
    RgbColor ButtonColor() const { return m_color; }

    // What the colour chooser does with its answer: shows the colour and
    // stores it for the current series.
    void SetChosenColor(RgbColor color);

public slots:
    void OnOK();
    void OnSeriesNumberChange();
    void OnColorButton();

private:
    void ShowButtonColor(RgbColor color);

    CTARVIKDoc& m_doc;
    Settings& m_settings;
    // The document's curve colours; a document without them gets the dialog's own.
    CurveColors m_ownColours;
    CurveColors& m_colours;
    const CLanguage& m_texts;
    CDAOCombo* m_language;
    CDAOCombo* m_printLanguage;
    std::array<CUOMCombo*, PreferenceOptions::kUnits> m_units{};
    std::array<QCheckBox*, PreferenceOptions::kChartSwitches> m_chart{};
    QCheckBox* m_ribbon;
    QComboBox* m_noiseType;
    QComboBox* m_noiseScale;
    CEditHNum* m_seriesNumber;
    QPushButton* m_colorButton;
    RgbColor m_color;
    int m_nSeries = 1;
};
