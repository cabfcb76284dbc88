#pragma once

#include "platform/InvalidArg.h"

// Slots of a selection request. Slots without a name are carried and not
// read by the engine.
enum RequestSlot : int {
    REQ_FLOW = 0,                // duty flow, m3/h
    REQ_PRESSURE = 1,            // duty pressure, Pa (static or total by REQ_PRESSURE_IS_TOTAL)
    REQ_DIAMETER = 2,            // fixed impeller diameter, mm; 0 = free
    REQ_SPEED = 3,               // fixed speed, rpm; 0 = free
    REQ_DENSITY = 4,             // operating density, kg/m3
    REQ_TEMPERATURE = 5,         // degrees C
    REQ_DUCT_KIND = 9,           // 0 none, 1 circular duct, 2 rectangular duct, 3 none
    REQ_MAINS_60HZ = 11,         // 1 = 60 Hz
    REQ_DRIVE = 14,              // 1 or 2 = free speed (2: variable-frequency drive)
    REQ_MOTOR_MARGIN = 17,       // %, <= 0 becomes 12
    REQ_POLE_CHOICE = 18,        // 0 = all motor speeds, 1..4 = that speed only
    REQ_PRESSURE_IS_TOTAL = 20,  // 1 = REQ_PRESSURE is a total pressure
    REQ_CURVE_MARGIN = 22,       // %, widens the usable flow range and speed limit
    REQ_FLOW_TOLERANCE = 24,     // %
    REQ_FLOW_FACTOR = 25,        // multiplier of the result flow, efficiency and power
    REQ_EFFICIENCY_DIVISOR = 27, // divisor of the result efficiency
    REQ_FLOW_KIND = 28,
    REQ_MIN_EFFICIENCY = 30, // %
    REQ_MAX_POWER = 31,      // W; 0 = no limit
    REQ_MAX_DIAMETER = 32,   // mm; 0 = no limit
    REQ_MAX_TIP_SPEED = 33,  // m/s; 0 = no limit
    REQ_MAX_SPEED = 34,      // rpm; 0 = no limit
    REQ_MIN_SPEED = 35,      // rpm; 0 = no limit
    REQ_MAX_SOUND = 36,      // dB; 0 = no limit
    REQ_TIP_CLEARANCE = 37,  // 0, 1, 2
    REQ_SOUND_DISTANCE = 39, // m
    REQ_REFLECTING_FACES = 40,
    REQ_DENSITY_RATIO = 41,      // operating density / density of the curves
    REQ_INLET_KIND = 42,         // 0 or 1
    REQ_SOUND_OPTION = 43,       // 0, 1, 10, 11
    REQ_PRESSURE_TOLERANCE = 44, // %
    REQ_ALTITUDE = 45,           // m
};

// The 50 numbers of a selection request, all 0 when new.
struct SelectionRequest {
    static constexpr int kSlots = 50;
    double m_values[kSlots] = {};

    double& operator[](int slot) { return At(m_values, slot); }
    double operator[](int slot) const { return At(m_values, slot); }
};
