#pragma once

#include "fandata/FanMultiResult.h"
#include "platform/Archive.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The fields of a project that the .txp file carries, with the values of a
// new project. CTARVIKDoc derives from it, so views read and write them as
// document members; the file code works on this part alone.
struct ProjectFields {
    ProjectFields();

    static constexpr int kLimits = 7;
    static constexpr int kTexts = 13;
    // Indexes of m_strTexts with a known meaning; the others travel unchanged.
    enum TextIndex : int {
        m_strRiferimento = 1,
        m_strCliente = 2,
        m_strTelefono = 4,
        m_strRevisione = 7,
        m_strAgenziaDest = 8,
        kSecondAgency = 9,
        m_strNote = 12,
    };

    int32_t m_nSerieIndex = -1;
    int32_t m_nParamIndex = -1;
    int32_t m_nRequest23 = -1;
    QString m_strSeriePicture;
    QString m_strSerieLink;
    int32_t m_nAuxValue = -1;
    int32_t m_nIdCategoria = -1;
    int32_t m_nIdTipoPala = -1;
    double m_dPressure = 80.0;
    double m_dFlow = 3600.0;
    int32_t m_nUnitFlow = 8;
    int32_t m_nGridRow = -1;
    int32_t m_nGridPos = -1;
    int32_t m_nPressureKind = 0;
    uint16_t m_wVersion = 1;
    uint16_t m_wVersionRead = 0;
    double m_dDepressione = 0;
    double m_dPerditeAggiuntive = 0;
    double m_dTemperature = 15.0;
    double m_dAltitude = 0;
    double m_dDesignTemperature = 15.0;
    int32_t m_nDensityMode = 0;
    double m_dDensity = 1.225;
    double m_dOperatingDensity = 1.225;
    double m_dHumidity = 0;
    int32_t m_nFrequency = 0;
    int32_t m_nDuctKind = 0;
    int32_t m_nPoles = 1;
    int32_t m_nFlowKind = 0;
    int32_t m_nTransmission = 0;
    double m_dLimits[kLimits] = {};
    double m_dDiameter = 0;
    int32_t m_bManualHub = 0;
    int32_t m_bManualAngle = 0;
    int32_t m_nIdGeometria = -1;
    double m_dRpm = 0;
    int32_t m_nIdMateriale = 1;
    int32_t m_bComputeWeight = 0;
    uint16_t m_wSistemazione = 0;
    uint16_t m_wTipClearance = 0;

    std::vector<FANMULTIRESULT> m_arrResults;
    std::vector<QString> m_arrResultNames;
    std::vector<int32_t> m_arrIdPala;
    double m_dNoiseDistance = 1.0;
    double m_dWalls = 0;
    COleDateTime m_dtCreated;
    std::array<QString, kTexts> m_strTexts;
    int32_t m_nCloudState = -1;
    int32_t m_nCloudResult = -1;
    int32_t m_nProjectNumber = -1;
    int32_t m_nProjectYear = 0;
    QString m_strProjectCode;
    int32_t m_nIdAngolo = -1;
    int32_t m_nInletKind = 0;
    int32_t m_nUnitPressure = 45;
    int32_t m_nUnitTemperature = 1;
    int32_t m_nUnitDiameter = 88;
    int32_t m_nUnitRpm = 122;
    int32_t m_nUnitAltitude = 84;

    // The home-page address a new project links to until a series is chosen.
    static QString DefaultSerieLink();

    // The name of kept fan `index`; empty when the file held fewer names than
    // fans. m_arrResultNames may also hold more names than there are fans:
    // they are kept and saved back.
    QString ResultName(size_t index) const;
    // Appends a kept fan with its name at the fan's own index.
    void AppendResult(const FANMULTIRESULT& result, const QString& name);

    // Writes the project in the file's order, the names as they are.
    void StoreFields(CArchive& ar) const;
    // Reads every item in the same order into these fields; the counts of
    // kept fans and names need not match. Throws CArchiveException when the
    // archive ends early or holds a count or length beyond the bytes left;
    // the fields are then partly overwritten, so callers load into a copy.
    void LoadFields(CArchive& ar);
    void SerializeFields(CArchive& ar) {
        if (ar.IsStoring())
            StoreFields(ar);
        else
            LoadFields(ar);
    }
};
