// A private temporary folder of the running process, made on first use with owner-only rights
// and removed when the process ends; never a fixed name in the shared temporary folder. A folder
// removed while the process runs (a cleaner of old temporary files) is made again when next
// asked for.
#pragma once

#include <string>

// The folder's path, without a trailing separator; empty when it cannot be made.
std::string GetPrivateTempFolder();

// A path for the file name inside the private folder (the name is kept as given, with any
// folder part stripped so it cannot leave the folder); empty when the folder cannot be made.
std::string GetPrivateTempPath(const std::string& fileName);
