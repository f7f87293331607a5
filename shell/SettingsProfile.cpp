/*
 * Keeps settings in one QSettings object, where each value has the path section/key. Reads give
 * the caller's default when nothing is stored under that path, and writes report the status
 * QSettings holds after the call.
 */
#include "shell/SettingsProfile.h"

namespace {

QString KeyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

CSettingsProfile::CSettingsProfile()
    : m_Settings(QStringLiteral("Morlenta"), QStringLiteral("Morlenta Vantora")) {}

int CSettingsProfile::GetProfileInt(const std::string& section, const std::string& key,
                                    int defaultValue) {
    const QVariant value = m_Settings.value(KeyPath(section, key));
    if (!value.isValid())
        return defaultValue;
    // The number is parsed from the value's text form, so " 42 " reads as 42, while "4x" or an
    // empty text fails the conversion and gives the default.
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

bool CSettingsProfile::WriteProfileInt(const std::string& section, const std::string& key,
                                       int value) {
    m_Settings.setValue(KeyPath(section, key), value);
    // QSettings may write to storage later, so true means that no error has been met so far, not
    // that the value is already on disk.
    return m_Settings.status() == QSettings::NoError;
}

std::string CSettingsProfile::GetProfileString(const std::string& section, const std::string& key,
                                               const std::string& defaultValue) {
    const QVariant value = m_Settings.value(KeyPath(section, key));
    // Only a missing key gives the default; a stored empty text is returned as it is.
    if (!value.isValid())
        return defaultValue;
    return value.toString().toStdString();
}

bool CSettingsProfile::WriteProfileString(const std::string& section, const std::string& key,
                                          const std::string& value) {
    m_Settings.setValue(KeyPath(section, key), QString::fromStdString(value));
    return m_Settings.status() == QSettings::NoError;
}

void CSettingsProfile::DeleteSection(const std::string& section) {
    m_Settings.remove(QString::fromStdString(section));
}
