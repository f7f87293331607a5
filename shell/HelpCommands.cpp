/*
 * Builds the locations of the local help page and the web support page and hands them to the
 * desktop to open, with a message box when that fails. The help path is derived from the running
 * program's folder. The support address is built from a host setting only after that setting has
 * passed a character-by-character check; otherwise the default host takes its place.
 */
#include "shell/HelpCommands.h"

#include "platform/Hooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

bool IsLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

} // namespace

std::string GetProgramFolder() {
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

std::string GetHelpFilePath() {
    return GetProgramFolder() + "Vantora.html";
}

void OpenHelpFile(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // A folder of that name counts as missing too, since only a file passes.
    if (!QFileInfo(file).isFile())
        AfxMessageBox("Cannot open the help file '" + path + "'.", MB_OK | MB_ICONEXCLAMATION);
    // The page is there: the desktop has nothing to show it with.
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        AfxMessageBox("No program could be started to show the help file '" + path + "'.",
                      MB_OK | MB_ICONEXCLAMATION);
}

// Walks the name label by label. "a.b" checks "a", then "b", and ends when a label reaches the end
// of the string.
bool IsPlainHostName(const std::string& host) {
    if (host.empty() || host.size() > 253)
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = host.find('.', start);
        if (end == std::string::npos)
            end = host.size();
        const size_t length = end - start;
        // The length test comes first, so an empty label never gets as far as host[end - 1].
        if (length == 0 || length > 63 || host[start] == '-' || host[end - 1] == '-')
            return false;
        for (size_t i = start; i < end; ++i)
            if (!IsLabelCharacter(host[i]))
                return false;
        if (end == host.size())
            return true;
        // After a trailing dot the next label starts at the string's end with length 0, so "a.b."
        // is refused.
        start = end + 1;
    }
}

std::string SupportPageUrl(const std::string& hostSetting) {
    const std::string host = IsPlainHostName(hostSetting) ? hostSetting : kDefaultSupportHost;
    return "https://" + host + "/vntsupport.htm";
}

void OpenSupportPage(const std::string& hostSetting) {
    const std::string url = SupportPageUrl(hostSetting);
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url))))
        AfxMessageBox("Cannot open the support page in a web browser. Its address is\n" + url,
                      MB_OK | MB_ICONEXCLAMATION);
}
