#pragma once

#include <QByteArrayView>
#include <array>
#include <cstddef>
#include <cstdint>

// The RC4 stream cipher. It is weak and kept only because the maker's
// encrypted files use it; the state runs on across Apply() calls, so a stream
// may be processed in blocks of any size.
class Rc4 {
public:
    // The key must hold 1 to 256 bytes; an empty key is treated as one zero byte.
    explicit Rc4(QByteArrayView key);
    ~Rc4();

    Rc4(const Rc4&) = delete;
    Rc4& operator=(const Rc4&) = delete;

    // Encrypts or decrypts (the same operation) in place.
    void Apply(void* data, std::size_t size);

private:
    std::array<std::uint8_t, 256> m_s{};
    std::uint8_t m_i = 0;
    std::uint8_t m_j = 0;
};
