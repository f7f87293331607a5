// The file exception that binary readers raise, carrying the cause and the file's path.
#pragma once

#include "platform/WinTypes.h"

#include <exception>
#include <string>

class CFileException : public std::exception {
public:
    // Causes, numbered as the class library numbered them.
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(int cause = none, LONG osError = -1, std::string fileName = {});

    const char* what() const noexcept override { return m_strWhat.c_str(); }

    int m_cause;
    LONG m_lOsError;
    std::string m_strFileName;

private:
    std::string m_strWhat;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1,
                                        const std::string& fileName = {});
