#pragma once

#include <QVariant>

#include <array>

class CArchive;

// Slots of a result record.
enum FanResultSlot : int {
    FMR_SPEED = 0,
    FMR_EFFICIENCY = 1,
    FMR_FLOW = 2,
    FMR_TOTAL_PRESSURE = 3,
    FMR_SHAFT_POWER = 4,
    FMR_DESCRIPTION = 5,
    FMR_ACCESSORY_LOSS = 6,
    FMR_DENSITY_RATIO = 7,
    FMR_TOTAL_PRESSURE_COPY = 8,
    FMR_DYNAMIC_PRESSURE = 9,
    FMR_SHAFT_POWER_COPY = 10,
    FMR_SPEED_CLASS = 11,
    FMR_SOUND_LEVEL = 12,
    FMR_MOTOR_POWER = 13,
    FMR_DIAMETER = 16,
    FMR_MAX_FLOW_PERCENT = 17,
    FMR_STALL_PRESSURE_PERCENT = 18,
    FMR_MOTOR_POLES = 19,
    FMR_FAN_INDEX = 20,
    FMR_RESULT_INDEX = 21,
    FMR_DENSITY = 22,
    FMR_OUTLET_AREA = 23,
    FMR_ROW_INDEX = 25,
    FMR_BLADE_TYPE_ID = 26,
    FMR_GEOMETRY_SELECT = 27,
    FMR_ANGLE_ID = 28,
    FMR_TIP_CLEARANCE = 29,
    FMR_INLET_KIND = 30,
    FMR_ANGLE_SELECT = 31,
    FMR_ALTITUDE = 32,
    FMR_TEMPERATURE = 33,
    FMR_DUTY_FLOW = 34,
    FMR_DUTY_PRESSURE = 35,
    FMR_PLOTTED = 199,
    FMR_SELECTION_DIAMETER = 200,
    FMR_AXIAL_THRUST = 201,
    FMR_TORQUE = 202,
    FMR_AXIAL_VELOCITY = 203,
    FMR_PERIPHERAL_SPEED = 204,
    FMR_THRUST_PER_BLADE = 205,
    FMR_POWER_PER_BLADE = 206,
    FMR_MAX_DIAMETER = 207,
    FMR_MAX_POWER = 208,
    FMR_PERIPHERAL_SPEED_LIMIT = 209,
    FMR_MATERIAL_TEMPERATURES = 210,
    FMR_HUMIDITY = 211,
    FMR_LIMIT = 212,
    // What FMR_SOUND_LEVEL was worked out for (SoundConditions.h): the
    // sound mode plus 1 (0: not said), the distance (m) and the walls.
    FMR_SOUND_MODE = 213,
    FMR_SOUND_DISTANCE = 214,
    FMR_SOUND_WALLS = 215,
};

// The 400 slots of a result record: a double, a 32-bit integer, a text or
// nothing (an invalid QVariant).
using FanResultSlots = std::array<QVariant, 400>;

// One selection result as the rest of the program sees it. Its archive form
// is fixed: slots 0..399 without the two text slots, integer slots as int32
// and every other slot as a double, 3144 bytes with no header.
class FANMULTIRESULT {
public:
    static constexpr int kSlots = 400;
    static constexpr int kArchiveBytes = 3144;

    FANMULTIRESULT() = default;
    virtual ~FANMULTIRESULT() = default;
    FANMULTIRESULT(const FANMULTIRESULT&) = default;
    FANMULTIRESULT& operator=(const FANMULTIRESULT&) = default;

    static bool IsIntegerSlot(int slot);
    static bool IsTextSlot(int slot);

    QVariant& operator[](int slot);
    const QVariant& operator[](int slot) const;

    // Storing writes the archive form; loading reads it into the integer and
    // double slots and leaves the text slots as they were. A short archive
    // throws CArchiveException.
    virtual void Serialize(CArchive& ar);

    FanResultSlots m_var;
};

// A slot of a result record as a number; 0 where it is not set.
inline double Num(const QVariant& v) {
    return v.isValid() ? v.toDouble() : 0.0;
}
