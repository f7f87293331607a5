// The help page and the support page, and the program's folder they are found by.
#pragma once

#include <string>

class QWidget;

// The folder of the running program, ending with a separator.
std::string GetProgramFolder();
// The help page beside the program.
std::string GetHelpFilePath();
// Opens the page with the desktop's viewer. A missing page is reported as "Cannot open the help
// file '<path>'.", a page that no program could be started to show as "No program could be
// started to show the help file '<path>'.".
void OpenHelpFile(const std::string& path);

// The host the support page is taken from when no valid one is set.
inline constexpr char kDefaultSupportHost[] = "www.morlenta.com";
// A host name alone: dot-separated labels of letters, digits and inner hyphens, no port, user,
// path or other character.
bool IsPlainHostName(const std::string& host);
// "https://<host>/vntsupport.htm", with the default host in place of one that is not plain.
std::string SupportPageUrl(const std::string& hostSetting);
// Opens the support page in the web browser; when that fails, a message gives the address.
void OpenSupportPage(const std::string& hostSetting);
