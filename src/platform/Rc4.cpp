/*
 * Implements RC4. The constructor builds the 256-byte permutation from the key, and Apply draws
 * one keystream byte per data byte and XORs it in. The object keeps i, j and the permutation
 * between calls, so a stream split across several Apply calls gives the same bytes as one call
 * over the whole stream.
 */
#include "platform/Rc4.h"

#include <utility>

Rc4::Rc4(QByteArrayView key) {
    const auto* k = reinterpret_cast<const std::uint8_t*>(key.data());
    std::size_t len = static_cast<std::size_t>(key.size());
    static const std::uint8_t kZero = 0;
    // An empty key is scheduled as the single byte 0 so that the index k[n % len] below never
    // divides by zero.
    if (len == 0) {
        k = &kZero;
        len = 1;
    }
    if (len > 256)
        len = 256;
    for (int n = 0; n < 256; ++n)
        m_s[n] = static_cast<std::uint8_t>(n);
    std::uint8_t j = 0;
    for (int n = 0; n < 256; ++n) {
        j = static_cast<std::uint8_t>(j + m_s[n] + k[n % len]);
        std::swap(m_s[n], m_s[j]);
    }
}

Rc4::~Rc4() {
    // The state is the key in another form: do not leave it behind.
    volatile std::uint8_t* p = m_s.data();
    // The stores go through a volatile pointer so that they are not dropped as dead writes just
    // before the object ends.
    for (std::size_t n = 0; n < m_s.size(); ++n)
        p[n] = 0;
    m_i = m_j = 0;
}

void Rc4::Apply(void* data, std::size_t size) {
    auto* p = static_cast<std::uint8_t*>(data);
    std::uint8_t i = m_i, j = m_j;
    for (std::size_t n = 0; n < size; ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + m_s[i]);
        std::swap(m_s[i], m_s[j]);
        p[n] ^= m_s[static_cast<std::uint8_t>(m_s[i] + m_s[j])];
    }
    m_i = i;
    m_j = j;
}
