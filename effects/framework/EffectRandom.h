// The classic C runtime generator, kept per call so equal inputs give equal pixels everywhere.
#pragma once

#include <cstdint>

namespace QelImgEffectLib::detail {

class CrtRandom {
public:
    explicit CrtRandom(uint32_t seed) : m_state(seed) {}
    // 0 .. 32767.
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }
    uint32_t State() const { return m_state; }

private:
    uint32_t m_state;
};

} // namespace QelImgEffectLib::detail
