// The print switches, numbered as the print options list them, each read
// from its own field of the document.
#include "document/PrintSwitch.h"
#include "document/TARVIKDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintSwitch, EachSwitchIsItsOwnField) {
    struct Case {
        PrintSwitch which;
        int number;
        int32_t CTARVIKDoc::*field;
    };
    const Case cases[] = {
        {PrintSwitch::Panoramic, 1, &CTARVIKDoc::m_nPrintGraphPanoramic},
        {PrintSwitch::Chart, 2, &CTARVIKDoc::m_nPrintGraph},
        {PrintSwitch::Noise, 3, &CTARVIKDoc::m_nPrintNoise},
        {PrintSwitch::Datasheet, 4, &CTARVIKDoc::m_nPrintDatasheet},
        {PrintSwitch::Table, 5, &CTARVIKDoc::m_nPrintTable},
        {PrintSwitch::Compare, 6, &CTARVIKDoc::m_nPrintCompare},
    };
    for (const Case& on : cases) {
        EXPECT_EQ(static_cast<int>(on.which), on.number);
        CTARVIKDoc doc;
        for (const Case& c : cases)
            doc.*c.field = 0;
        // Any value but 0 switches its sheets on.
        doc.*on.field = -3;
        for (const Case& c : cases)
            EXPECT_EQ(IsPrintSwitchOn(doc, c.which), c.number == on.number)
                << on.number << " on, " << c.number;
    }
}

} // namespace
