/*
 * Throws the bounds-check error, e.g. "index -1 outside an array of 4".
 */
#include "platform/InvalidArg.h"

void ThrowInvalidIndex(long long index, std::size_t size) {
    throw CInvalidArgException("index " + std::to_string(index) + " outside an array of " +
                               std::to_string(size));
}
