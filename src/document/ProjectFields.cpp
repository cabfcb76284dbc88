#include "document/ProjectFields.h"

#include <QDate>

#include "platform/HomePage.h"

#include <cstddef>

namespace {

// Smallest archive form of one string: a one-byte length of an 8-bit string.
constexpr qsizetype kMinStringBytes = 1;

} // namespace

ProjectFields::ProjectFields()
    : m_strSerieLink(DefaultSerieLink()), m_dtCreated(COleDateTime::GetCurrentTime()),
      m_nProjectYear(QDate::currentDate().year()) {}

QString ProjectFields::DefaultSerieLink() {
    return QStringLiteral(BRISANTO_HOME_PAGE);
}

QString ProjectFields::ResultName(size_t index) const {
    return index < m_arrResultNames.size() ? m_arrResultNames[index] : QString();
}

void ProjectFields::AppendResult(const FANMULTIRESULT& result, const QString& name) {
    // The new fan's name goes to the new fan's index: missing names before it
    // read empty, surplus names of an older file move up behind it.
    const size_t index = m_arrResults.size();
    if (m_arrResultNames.size() < index)
        m_arrResultNames.resize(index);
    m_arrResultNames.insert(m_arrResultNames.begin() + static_cast<std::ptrdiff_t>(index), name);
    m_arrResults.push_back(result);
}

void ProjectFields::StoreFields(CArchive& ar) const {
    ar << m_wVersion << m_nSerieIndex << m_nParamIndex << m_nRequest23;
    ar << m_strSeriePicture << m_strSerieLink;
    ar << m_nAuxValue << m_nIdCategoria << m_nIdTipoPala << m_dPressure << m_dFlow << m_nUnitFlow
       << m_nGridRow << m_nGridPos << m_nPressureKind << m_dDepressione << m_dPerditeAggiuntive
       << m_dTemperature << m_dAltitude << m_dDesignTemperature << m_nDensityMode << m_dDensity
       << m_dOperatingDensity << m_dHumidity << m_nFrequency << m_nDuctKind << m_nPoles << m_nFlowKind
       << m_nTransmission;
    for (double limit : m_dLimits)
        ar << limit;
    ar << m_dDiameter << m_bManualHub << m_nIdGeometria << m_dRpm << m_nIdMateriale << m_bComputeWeight
       << m_wSistemazione << m_wTipClearance;
    ar.WriteCount(m_arrIdPala.size());
    for (int32_t id : m_arrIdPala)
        ar << id;
    ar << m_dtCreated;
    for (const QString& text : m_strTexts)
        ar << text;
    ar << m_nCloudState << m_nCloudResult << m_nProjectNumber << m_nProjectYear << m_strProjectCode
       << m_nIdAngolo << m_bManualAngle << m_dNoiseDistance << m_dWalls;
    ar.WriteCount(m_arrResults.size());
    // Storing leaves a record unchanged; Serialize is not const only
    // because the same call loads.
    for (const FANMULTIRESULT& result : m_arrResults)
        const_cast<FANMULTIRESULT&>(result).Serialize(ar);
    // The names are written as they are, even when they are not as many as
    // the kept fans: a file read with such lists saves back unchanged.
    ar.WriteCount(m_arrResultNames.size());
    for (const QString& name : m_arrResultNames)
        ar << name;
    ar << m_nInletKind << m_nUnitPressure << m_nUnitTemperature << m_nUnitDiameter << m_nUnitRpm
       << m_nUnitAltitude;
}

void ProjectFields::LoadFields(CArchive& ar) {
    // The version is kept but nothing depends on it: every file has the same
    // items.
    ar >> m_wVersionRead >> m_nSerieIndex >> m_nParamIndex >> m_nRequest23;
    ar >> m_strSeriePicture >> m_strSerieLink;
    ar >> m_nAuxValue >> m_nIdCategoria >> m_nIdTipoPala >> m_dPressure >> m_dFlow >> m_nUnitFlow >>
        m_nGridRow >> m_nGridPos >> m_nPressureKind >> m_dDepressione >> m_dPerditeAggiuntive >>
        m_dTemperature >> m_dAltitude >> m_dDesignTemperature >> m_nDensityMode >> m_dDensity >>
        m_dOperatingDensity >> m_dHumidity >> m_nFrequency >> m_nDuctKind >> m_nPoles >> m_nFlowKind >>
        m_nTransmission;
    for (double& limit : m_dLimits)
        ar >> limit;
    ar >> m_dDiameter >> m_bManualHub >> m_nIdGeometria >> m_dRpm >> m_nIdMateriale >> m_bComputeWeight >>
        m_wSistemazione >> m_wTipClearance;

    // Every count is checked against the bytes left before anything is
    // reserved, so a hostile count cannot make us allocate.
    const uint64_t idCount = ar.ReadCount(sizeof(int32_t));
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(idCount));
    for (uint64_t i = 0; i < idCount; ++i) {
        int32_t id = 0;
        ar >> id;
        ids.push_back(id);
    }
    m_arrIdPala = std::move(ids);

    ar >> m_dtCreated;
    for (QString& text : m_strTexts)
        ar >> text;
    ar >> m_nCloudState >> m_nCloudResult >> m_nProjectNumber >> m_nProjectYear >> m_strProjectCode >>
        m_nIdAngolo >> m_bManualAngle >> m_dNoiseDistance >> m_dWalls;

    const uint64_t resultCount = ar.ReadCount(FANMULTIRESULT::kArchiveBytes);
    std::vector<FANMULTIRESULT> results;
    results.reserve(static_cast<size_t>(resultCount));
    for (uint64_t i = 0; i < resultCount; ++i) {
        results.emplace_back();
        results.back().Serialize(ar);
    }

    // Each name describes the kept fan of the same index. Files in the field
    // may hold more or fewer names than kept fans; both lists are kept as
    // read, and readers go through ResultName.
    const uint64_t nameCount = ar.ReadCount(kMinStringBytes);
    std::vector<QString> names;
    names.reserve(static_cast<size_t>(nameCount));
    for (uint64_t i = 0; i < nameCount; ++i)
        names.push_back(ar.ReadString());
    m_arrResults = std::move(results);
    m_arrResultNames = std::move(names);

    ar >> m_nInletKind >> m_nUnitPressure >> m_nUnitTemperature >> m_nUnitDiameter >> m_nUnitRpm >>
        m_nUnitAltitude;
}
