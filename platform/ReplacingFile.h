// Writing a file so that a failure never damages what was there, and so that the file keeps who
// may use it. Every save and export of the program writes through it.
//
// The whole new content is held first: in a new file beside the target, created private and
// given the target's owner, group and mode before its first byte, or in memory when the folder
// takes no new file. The new file then takes the target's place by a rename. Where that would
// change who may use the file or what its other names hold (the folder refuses the rename, the
// new file cannot take the target's owner, the target has more than one name), the target is
// written in place instead: room for the content is reserved first, so that a full disk or a
// size limit fails before an old byte is overwritten; then the content is copied over it and
// the file cut to its new length.
#pragma once

#include "platform/File.h"

#include <cstddef>
#include <memory>
#include <string>

class CReplacingFile : public CFile {
public:
    // Readies the writing of the target (a link is written through: the file it names, made
    // when missing). FALSE when nothing can be written, or the target is not a regular file
    // (a folder, a pipe, a device) or one the user may not write.
    BOOL CreateBeside(const std::string& target);
    // Puts the content in the target's place, as above. FALSE when any of it failed, or any
    // write, flush or close before it: the target is then as it was, unless the failure came
    // while it was being overwritten in place. Throws nothing.
    BOOL Commit();
    // Writes the bytes and commits; FALSE as Commit, throwing nothing.
    BOOL WriteAndCommit(const void* data, size_t size);
    // Drops the content unless committed.
    ~CReplacingFile() override;

    // As CFile's; a failure, even one the caller catches, keeps the content from the target.
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void Flush() override;
    void Close() override;

    const std::string& GetTarget() const { return m_strTarget; }
    // True when the target is to be written in place.
    bool IsInPlace() const { return m_nTargetFd >= 0; }

    // The call that puts a file's data on disk before it takes the target's place or counts as
    // written in place; null restores ::fsync. Tests make it fail.
    using SyncFunction = int (*)(int fd);
    static void SetSyncFunction(SyncFunction sync);
    // The call that moves the new file over the target; null restores ::rename. Tests make it
    // refuse, as a sticky folder or a file mounted in place does.
    using RenameFunction = int (*)(const char* from, const char* to);
    static void SetRenameFunction(RenameFunction rename);

private:
    // Runs the step; a failure it throws also keeps the content from the target.
    template <class Step> void Noting(const Step& step);
    bool OpenTargetInPlace();
    // Moves the held content to the target; false on any failure.
    bool Finish();
    bool WriteInPlace();
    void Discard();

    std::string m_strTarget;
    std::string m_strTemp;
    int m_nTempFd = -1;   // the new file beside the target, for syncing and reading back
    int m_nTargetFd = -1; // the target, open for writing, when it is written in place
    std::unique_ptr<CMemFile> m_pHeld; // the content, when the folder takes no new file
    bool m_bFailed = false;
};
