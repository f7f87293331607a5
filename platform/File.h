// Binary file streams in the manner of the class library's CFile: a disk file and a memory file
// behind one virtual interface, so records are written and read the same way to either.
#pragma once

#include "platform/FileException.h"
#include "platform/WinTypes.h"

#include <cstdio>
#include <string>
#include <vector>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        modeNoTruncate = 0x1000,
        modeCreate = 0x2000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const std::string& path, UINT flags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Only a regular file opens: a folder, a pipe or a device is refused at once (invalidFile).
    virtual BOOL Open(const std::string& path, UINT flags, CFileException* error = nullptr);
    // Returns the number of bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    // Writes everything or throws CFileException.
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void Flush();
    virtual void Close();

    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    // Bytes between the position and the end: readers bound their counts by it.
    ULONGLONG GetRemaining() const;
    const std::string& GetFilePath() const { return m_strFileName; }
    bool IsOpen() const { return m_fp != nullptr; }

protected:
    // A stream on the file, opened with the flags of open(2), when it is a regular file; null
    // with errno set otherwise. A pipe or device never makes it wait.
    static std::FILE* OpenRegularFile(const std::string& path, int access, const char* mode);
    // The same as a descriptor (close-on-exec); -1 with errno set.
    static int OpenRegularDescriptor(const std::string& path, int access);

    std::FILE* m_fp = nullptr;
    std::string m_strFileName;
};

// A growable in-memory file.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> data, std::string name = {});
    CMemFile(const void* data, size_t size, std::string name = {});

    BOOL Open(const std::string& path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_pos; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void Flush() override {}
    void Close() override {}

    const std::vector<BYTE>& Data() const { return m_data; }
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_data;
    size_t m_pos = 0;
};

// A write past the process's file size limit then fails as one on a full disk does, and is
// reported, instead of ending the program. Called once at start-up.
void ReportWritesPastTheSizeLimit();
