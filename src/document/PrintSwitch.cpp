/*
 * Maps each print switch to its document field, so reading and setting go through one table of
 * cases.
 */
#include "document/PrintSwitch.h"

#include "document/TARVIKDoc.h"

const int32_t& PrintSwitchField(const CTARVIKDoc& doc, PrintSwitch which) {
    switch (which) {
    case PrintSwitch::Panoramic:
        return doc.m_nPrintGraphPanoramic;
    case PrintSwitch::Chart:
        return doc.m_nPrintGraph;
    case PrintSwitch::Noise:
        return doc.m_nPrintNoise;
    case PrintSwitch::Datasheet:
        return doc.m_nPrintDatasheet;
    case PrintSwitch::Table:
        return doc.m_nPrintTable;
    case PrintSwitch::Compare:
        break;
    }
    // Compare, and any value outside the enum, reads m_nPrintCompare, so a field is always
    // returned.
    return doc.m_nPrintCompare;
}

bool IsPrintSwitchOn(const CTARVIKDoc& doc, PrintSwitch which) {
    return PrintSwitchField(doc, which) != 0;
}
