// Writing a file so that a failure never damages what was there: the data goes to a new file
// beside the target, which takes the target's place only once it is complete and on disk. Every
// save and export of the program writes through it.
#pragma once

#include "platform/File.h"

#include <cstddef>
#include <string>

class CReplacingFile : public CFile {
public:
    // Creates a new, uniquely named file in the target's folder (never an existing one). When
    // the folder takes no new file but the target may be written, the target itself is written
    // in place instead, emptied at the first write. FALSE when neither can be made, or the
    // target is not a regular file (a folder, a pipe, a device) or one the user may not write.
    BOOL CreateBeside(const std::string& target);
    // Writes out and closes the new file and moves it over the target, keeping the target's
    // permissions and, where the system allows it, its owner and group. FALSE when any of it
    // failed, or any write, flush or close before it: the new file is then removed and the
    // target is as it was (written in place, the target holds what was written). Throws nothing.
    BOOL Commit();
    // Writes the bytes and commits; FALSE as Commit, throwing nothing.
    BOOL WriteAndCommit(const void* data, size_t size);
    // Removes the new file unless committed.
    ~CReplacingFile() override;

    // As CFile's; a failure, even one the caller catches, keeps the new file from the target.
    void Write(const void* buffer, UINT count) override;
    void Flush() override;
    void Close() override;

    const std::string& GetTarget() const { return m_strTarget; }
    // True when the target is written in place.
    bool IsInPlace() const { return m_bInPlace; }

    // The call that puts a file's data on disk before it takes the target's place; null
    // restores ::fsync. Tests make it fail.
    using SyncFunction = int (*)(int fd);
    static void SetSyncFunction(SyncFunction sync);

private:
    // Runs the step; a failure it throws also keeps the new file from the target.
    template <class Step> void Noting(const Step& step);
    BOOL OpenInPlace(const std::string& target);
    // Empties the target written in place, once, before its first byte.
    void EmptyInPlace();
    // Gives the new file the target's owner, group and permissions.
    void KeepOwnerAndMode(int fd);
    void Discard();

    std::string m_strTarget;
    std::string m_strTemp;
    bool m_bInPlace = false;
    bool m_bEmptied = false;
    bool m_bKept = false;
    bool m_bFailed = false;
};
