#pragma once

// The quantity types of the display-unit table: the TYPE column of the unit
// rows, and the index of a document's unit entry. An unscoped enum in its own
// namespace, so a type converts to the int the unit tables take while the
// names stay qualified (Quantity::Flow).
namespace Quantity {
enum Type : int {
    Temperature = 1,
    Flow = 2, // volume flow, or mass flow through a mass-flow unit
    Velocity = 7,
    Pressure = 9,
    Power = 10,
    Length = 13, // lengths and impeller diameters
    Density = 17,
    Altitude = 19,
    Speed = 20, // rotational speed
    Force = 21,
    Torque = 22,
    Distance = 24,
};
} // namespace Quantity
