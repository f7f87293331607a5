// Why a save or an export failed, kept from the first step that failed, and said to the user
// after the message of the save.
#pragma once

#include <string>

// A write the writer refuses on its own, where a stock system would refuse the user's shell:
// in a folder that users share, with the sticky bit set, the files and links of others.
enum class EWriteRefusal {
    kNone,
    kOthersLink, // another user's link, in a folder that everyone may write
    kOthersFile, // another user's file, in a folder that others may write
};

struct SWriteFailure {
    int error = 0; // the system's error number; 0 when no step said one
    EWriteRefusal refusal = EWriteRefusal::kNone;

    bool IsKnown() const { return error != 0 || refusal != EWriteRefusal::kNone; }
};

// The reason as a sentence in the user's words ("You are not allowed to write it."), the
// system's own text where there are none of ours; empty when no reason is known.
std::string WriteFailureReason(const SWriteFailure& failure);

// The message, followed on a line of its own by the reason when one is known.
std::string WithWriteFailureReason(const std::string& message, const SWriteFailure& failure);
