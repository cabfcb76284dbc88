#include "document/PrintSwitch.h"

#include "document/TARVIKDoc.h"

bool IsPrintSwitchOn(const CTARVIKDoc& doc, PrintSwitch which) {
    switch (which) {
    case PrintSwitch::Panoramic:
        return doc.m_nPrintGraphPanoramic != 0;
    case PrintSwitch::Chart:
        return doc.m_nPrintGraph != 0;
    case PrintSwitch::Noise:
        return doc.m_nPrintNoise != 0;
    case PrintSwitch::Datasheet:
        return doc.m_nPrintDatasheet != 0;
    case PrintSwitch::Table:
        return doc.m_nPrintTable != 0;
    case PrintSwitch::Compare:
        return doc.m_nPrintCompare != 0;
    }
    return false;
}
