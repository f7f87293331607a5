/*
 * Turns a recorded write failure into a sentence for the user and appends it to a message. An
 * empty reason is the signal that nothing is known, and the message then stays unchanged.
 */
#include "platform/WriteFailure.h"

#include <cerrno>
#include <cstring>

std::string WriteFailureReason(const SWriteFailure& failure) {
    // The refusal goes first: when it is set, the error number is not looked at, even if it is
    // nonzero.
    switch (failure.refusal) {
    case EWriteRefusal::kOthersLink:
        return "It is another user's link in a shared folder.";
    case EWriteRefusal::kOthersFile:
        return "It is another user's file in a shared folder.";
    case EWriteRefusal::kNone:
        break;
    }
    switch (failure.error) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return "You are not allowed to write it.";
    case EROFS:
        return "It is on a read-only file system.";
    case ENOSPC:
        return "The disk is full.";
    case EDQUOT:
        return "Your disk quota is used up.";
    case EFBIG:
        return "It would pass the size limit for files.";
    case ELOOP:
        return "Its links lead round in a loop.";
    case EISDIR:
        return "It is a folder.";
    case ENXIO:
        return "It is not a regular file.";
    case ENOENT:
        return "Its folder does not exist.";
    case ENAMETOOLONG:
        return "Its name is too long.";
    case ENOMEM:
        return "There is not enough memory.";
    default:
        // The system's text comes without a full stop, so one is added to match the sentences
        // above.
        return std::string(std::strerror(failure.error)) + ".";
    }
}

std::string WithWriteFailureReason(const std::string& message, const SWriteFailure& failure) {
    const std::string reason = WriteFailureReason(failure);
    return reason.empty() ? message : message + "\n" + reason;
}
