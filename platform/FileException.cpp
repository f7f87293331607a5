/*
 * Builds the exception's message once in the constructor, so what() only hands back a stored
 * string, and AfxThrowFileException throws it.
 */
#include "platform/FileException.h"

CFileException::CFileException(int cause, LONG osError, std::string fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {
    m_strWhat = "file error " + std::to_string(cause);
    if (!m_strFileName.empty())
        m_strWhat += " on '" + m_strFileName + "'";
}

void AfxThrowFileException(int cause, LONG osError, const std::string& fileName) {
    throw CFileException(cause, osError, fileName);
}
