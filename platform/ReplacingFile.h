// Writing a file so that a failure never damages what was there, and so that the file keeps who
// may use it. Every save and export of the program writes through it.
//
// The whole new content is held first: in a new file beside the target, created private and
// given the target's owner, group, extended attributes (its access list among them) and mode
// before its first byte, or in memory when the folder takes no new file. The new file then takes
// the target's place by a rename. Where that would change who may use the file or what its other
// names hold (the folder refuses the rename, the new file cannot take the target's owner or
// attributes, the target has more than one name), the target is written in place instead: room
// for the content is reserved first, so that a full disk or a size limit fails before an old
// byte is overwritten; then the content is copied over it and the file cut to its length.
//
// The writer follows links itself, and so writes nowhere that the system's protection of shared
// folders (a folder with the sticky bit that others may write, as the temporary folder) would
// refuse the user's own shell, whatever that protection's settings on the machine: another
// user's link there is followed only when the folder's owner owns it, and another user's file
// there is written only when the folder's owner owns it.
#pragma once

#include "platform/File.h"
#include "platform/WriteFailure.h"

#include <cstddef>
#include <memory>
#include <string>

#include <sys/types.h>

class CReplacingFile : public CFile {
public:
    // Readies the writing of the target (a link is written through: the file it names, made
    // when missing). FALSE when nothing can be written, or the target is not a regular file
    // (a folder, a pipe, a device), one the user may not write, or one the shared folder's
    // protection refuses.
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
    // Why the last CreateBeside or Commit failed: the first step that failed.
    const SWriteFailure& GetFailure() const { return m_failure; }

    // The call that puts a file's data on disk before it takes the target's place or counts as
    // written in place; null restores ::fsync. Tests make it fail.
    using SyncFunction = int (*)(int fd);
    static void SetSyncFunction(SyncFunction sync);
    // The call that moves the new file over the target; null restores ::rename. Tests make it
    // refuse, as a sticky folder or a file mounted in place does.
    using RenameFunction = int (*)(const char* from, const char* to);
    static void SetRenameFunction(RenameFunction rename);
    // The call that reserves room in a file written in place; null restores ::fallocate.
    // Tests make it fail, as a full disk does.
    using ReserveFunction = int (*)(int fd, int mode, off_t offset, off_t length);
    static void SetReserveFunction(ReserveFunction reserve);
    // The call that gives the new file one of the target's extended attributes; null restores
    // ::fsetxattr. Tests make it refuse, as a file system that takes no access list does.
    using AttributeFunction = int (*)(int fd, const char* name, const void* value, size_t size,
                                      int flags);
    static void SetAttributeFunction(AttributeFunction set);

private:
    // Runs the step; a failure it throws also keeps the content from the target.
    template <class Step> void Noting(const Step& step);
    // Notes the failure unless an earlier step failed; false.
    bool Fail(int error, EWriteRefusal refusal = EWriteRefusal::kNone);
    // False, noted, for another user's file in a shared folder.
    bool MayWriteOver(const struct stat& file);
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
    SWriteFailure m_failure;
};
