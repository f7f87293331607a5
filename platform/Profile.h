// The application's settings profile: integers and strings by section and key. The program
// stores them with QSettings; tests use the in-memory profile.
#pragma once

#include <map>
#include <string>
#include <utility>

// Callers work through this interface, so the store behind it can be swapped. Each read takes the
// value to return when the key is absent, and each write reports success as a bool.
class IProfile {
public:
    virtual ~IProfile() = default;
    virtual int GetProfileInt(const std::string& section, const std::string& key,
                              int defaultValue) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;
};

// Holds the values only as long as the object lives; nothing is written to disk.
class CMemoryProfile : public IProfile {
public:
    int GetProfileInt(const std::string& section, const std::string& key,
                      int defaultValue) override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    // True when the pair exists in either map, whatever its value, so a stored 0 or empty string
    // counts too. This tells a stored value from a default.
    bool Contains(const std::string& section, const std::string& key) const {
        return m_ints.count({section, key}) || m_strings.count({section, key});
    }

private:
    using Key = std::pair<std::string, std::string>;
    // The maps are independent: an integer and a string may share one section and key without
    // replacing each other.
    std::map<Key, int> m_ints;
    std::map<Key, std::string> m_strings;
};
