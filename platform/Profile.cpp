/*
 * Stores settings in two maps, one for integers and one for strings, both looked up by the pair of
 * section and key. Writes replace an earlier value and return true.
 */
#include "platform/Profile.h"

int CMemoryProfile::GetProfileInt(const std::string& section, const std::string& key,
                                  int defaultValue) {
    // Uses find rather than the index operator, so reading a missing key returns the default
    // without creating an entry.
    auto it = m_ints.find({section, key});
    return it == m_ints.end() ? defaultValue : it->second;
}

bool CMemoryProfile::WriteProfileInt(const std::string& section, const std::string& key,
                                     int value) {
    m_ints[{section, key}] = value;
    return true;
}

std::string CMemoryProfile::GetProfileString(const std::string& section, const std::string& key,
                                             const std::string& defaultValue) {
    auto it = m_strings.find({section, key});
    return it == m_strings.end() ? defaultValue : it->second;
}

bool CMemoryProfile::WriteProfileString(const std::string& section, const std::string& key,
                                        const std::string& value) {
    m_strings[{section, key}] = value;
    return true;
}
