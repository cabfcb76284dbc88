#pragma once

#include "fandata/QuantityType.h"
#include "ui/ResultTabView.h"

// A row of the comparison page's data sheet: its group box, label text and
// unit (a type of the unit table, or a fixed caption).
struct DatasheetDef {
    int group;
    int textId;
    int unitType;
    const char* fixedUnit;
};

// One row per value, in the order of CResultTabView::DatasheetField: the page
// builds its rows from it and shows each value in the unit type named here.
inline constexpr DatasheetDef kDatasheetDefs[CResultTabView::kDatasheetFields] = {
    {0, 2900, Quantity::Temperature, nullptr},
    {0, 2901, Quantity::Altitude, nullptr},
    {0, 2902, 0, "%"},
    {0, 2903, Quantity::Density, nullptr},
    {1, 2904, Quantity::Length, nullptr},
    {1, 2905, Quantity::Speed, nullptr},
    {1, 2906, 0, "%"},
    {1, 2907, 0, nullptr},
    {1, 2908, 0, nullptr},
    {1, 2909, 0, nullptr},
    {1, 2910, 0, nullptr},
    {1, 2911, 0, nullptr},
    {2, 2912, Quantity::Flow, nullptr},
    {2, 2913, Quantity::Pressure, nullptr},
    {2, 2914, Quantity::Pressure, nullptr},
    {2, 2915, Quantity::Pressure, nullptr},
    {2, 2916, Quantity::Power, nullptr},
    {2, 2917, 0, "%"},
    {2, 2918, 0, "%"},
    {2, 2919, 0, "dB"},
    {3, 2000, Quantity::Velocity, nullptr},
    {3, 2001, Quantity::Velocity, nullptr},
    {3, 2002, Quantity::Torque, nullptr},
    {3, 2003, Quantity::Force, nullptr},
    {3, 2004, Quantity::Force, nullptr},
    {3, 2005, Quantity::Power, nullptr},
    {4, 2006, Quantity::Length, nullptr},
    {4, 2007, Quantity::Power, nullptr},
    {4, 2008, Quantity::Velocity, nullptr},
    {4, 2009, Quantity::Temperature, nullptr},
};
