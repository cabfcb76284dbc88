#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// An index outside an array is a programming error: it throws instead of
// reading past the end.
class CInvalidArgException : public std::out_of_range {
public:
    explicit CInvalidArgException(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void ThrowInvalidIndex(long long index, std::size_t size);

inline void CheckIndex(long long index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        ThrowInvalidIndex(index, size);
}

// Bounds-checked element access for any indexable container.
template <class Container> decltype(auto) At(Container& c, long long index) {
    CheckIndex(index, std::size(c));
    return c[static_cast<std::size_t>(index)];
}
