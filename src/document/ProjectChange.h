#pragma once

#include "document/SelectionLimits.h"

#include <QString>
#include <array>
#include <cstdint>

// What one of the project's named operations changed (CTARVIKDoc::Changed).
// Each operation announces exactly one of these, and only when it took its
// value and something changed.
enum class ProjectChange {
    PressureKind,     // static or total pressure of the duty
    Air,              // the typed humidity, a gas mixture's density
    FanConstraints,   // blade type, hub, angle, material, tip clearance, inlet
    DisplayUnits,     // the unit ids of the main form's six quantities
    SelectionOptions, // the selection limits with the noise distance and walls
    NoiseConditions,  // the noise distance and walls of the comparison page
    Erp,              // the ErP dialog's choices, its motor efficiency
    PrintOptions,     // the print switches and the texts they print
    SaveInfo,         // customer and reference of the save dialog
    KeptFans,         // fans kept, removed, ticked, or their working points
};

// The fan the main form asks for beyond the duty. The ids are catalogue
// keys, -1 for "all" or no choice.
struct FanConstraints {
    int32_t bladeType = -1;
    int32_t hub = -1;
    int32_t angle = -1;
    int32_t material = 1;
    uint16_t tipClearance = 0; // list index
    int32_t inletKind = 0;     // 0 free, 1 ducted
    bool operator==(const FanConstraints&) const = default;
};

// The unit ids the main form's six unit lists show.
struct DisplayUnitIds {
    int32_t flow = 0;
    int32_t pressure = 0;
    int32_t temperature = 0;
    int32_t diameter = 0;
    int32_t rpm = 0;
    int32_t altitude = 0;
    bool operator==(const DisplayUnitIds&) const = default;
};

// What the selection-limits dialog edits, in base units.
struct SelectionOptions {
    std::array<double, SelectionLimits::kCount> limits{};
    double noiseDistance = 1.0; // m
    double walls = 0;           // reflecting walls, 0 to 3
    bool operator==(const SelectionOptions&) const = default;
};

// The print-options dialog: the six switches of what a report holds, in
// the order of kPrintSwitches (panoramic chart, chart, noise, data sheet,
// table, comparison), and the project texts it prints.
struct PrintOptions {
    std::array<int32_t, 6> switches{};
    QString customer;
    QString phone;
    QString note;
    bool operator==(const PrintOptions&) const = default;
};

// The ErP dialog's choices; the check's results are worked out from them.
struct ErpChoices {
    int16_t motorSource = 0;
    int16_t poles = 0;
    int16_t power = 0;
    int16_t speedDrive = 0;
    int16_t transmission = 0;
    int16_t matched = 0;
    int16_t application = 0;
    double userMotorEfficiency = 0; // percent
    QString manufacturer;
    QString model;
    uint16_t year = 0;
    bool operator==(const ErpChoices&) const = default;
};
