// A font built by a test, added to this process's fonts for the life of the scope.
#pragma once

#include "platform/FontResolver.h"

#include <cstdint>
#include <vector>

class CPrivateFontScope {
public:
    explicit CPrivateFontScope(const std::vector<uint8_t>& bytes)
        : m_id(AddPrivateFont(bytes.data(), bytes.size())) {}
    ~CPrivateFontScope() {
        if (m_id)
            RemovePrivateFont(m_id);
    }
    CPrivateFontScope(const CPrivateFontScope&) = delete;
    CPrivateFontScope& operator=(const CPrivateFontScope&) = delete;
    DWORD Id() const { return m_id; }

private:
    DWORD m_id;
};
