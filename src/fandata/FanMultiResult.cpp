/*
 * Sorts the 400 result slots into integer, text and double slots, and uses that sorting for both
 * directions of the fixed archive form. Storing and loading walk slots 0..399 in the same order
 * and skip the same two text slots, so the sequence itself is the format: changing either slot
 * list shifts every later value in the archive.
 */
#include "fandata/FanMultiResult.h"

#include "platform/Archive.h"
#include "platform/InvalidArg.h"

#include <cstdint>

bool FANMULTIRESULT::IsIntegerSlot(int slot) {
    switch (slot) {
    case FMR_SPEED_CLASS:
    case FMR_FAN_INDEX:
    case FMR_RESULT_INDEX:
    case FMR_ROW_INDEX:
    case FMR_BLADE_TYPE_ID:
    case FMR_GEOMETRY_SELECT:
    case FMR_ANGLE_ID:
    case FMR_INLET_KIND:
    case FMR_ANGLE_SELECT:
    case FMR_PLOTTED:
        return true;
    default:
        return false;
    }
}

bool FANMULTIRESULT::IsTextSlot(int slot) {
    return slot == FMR_DESCRIPTION || slot == FMR_MATERIAL_TEMPERATURES;
}

QVariant& FANMULTIRESULT::operator[](int slot) {
    return At(m_var, slot);
}

const QVariant& FANMULTIRESULT::operator[](int slot) const {
    return At(m_var, slot);
}

void FANMULTIRESULT::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Ten integer slots at 4 bytes and 388 double slots at 8 bytes give the 3144 bytes of
        // kArchiveBytes.
        for (int slot = 0; slot < kSlots; ++slot) {
            if (IsTextSlot(slot))
                continue;
            const QVariant& v = m_var[static_cast<size_t>(slot)];
            // An empty slot (or one that holds no number) is written as 0.
            if (IsIntegerSlot(slot))
                ar << static_cast<int32_t>(v.toInt());
            else
                ar << v.toDouble();
        }
        return;
    }

    // Read into a copy first, so a short archive leaves the record unchanged.
    FanResultSlots read = m_var;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (IsTextSlot(slot))
            continue;
        if (IsIntegerSlot(slot)) {
            int32_t i = 0;
            ar >> i;
            // Loaded integers come back as int QVariants and every other number slot as a double
            // one.
            read[static_cast<size_t>(slot)] = QVariant(static_cast<int>(i));
        } else {
            double d = 0;
            ar >> d;
            read[static_cast<size_t>(slot)] = QVariant(d);
        }
    }
    m_var = std::move(read);
}
