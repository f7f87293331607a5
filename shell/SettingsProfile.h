// The application's settings profile on QSettings: organisation "Morlenta", application
// "Morlenta Vantora", one group per section. A stored value that is not an integer reads as the
// default.
#pragma once

#include "platform/Profile.h"

#include <QSettings>

class CSettingsProfile : public IProfile {
public:
    CSettingsProfile();

    int GetProfileInt(const std::string& section, const std::string& key,
                      int defaultValue) override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;
    // Removes a whole section.
    void DeleteSection(const std::string& section);

private:
    QSettings m_Settings;
};
