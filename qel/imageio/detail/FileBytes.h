// Whole-file reading and writing for the library: readers work on memory, and a save writes
// only an image that encoded completely.
#pragma once

#include "platform/WinTypes.h"
#include "platform/WriteFailure.h"
#include "qel/imageio/QelLoadBudget.h"
#include "qel/imageio/QelResult.h"

#include <string>
#include <vector>

namespace QelImageIO {

// The whole file, its bytes counted against the budget by the lease; QEL_E_TOOLARGE above
// kMaxFileBytes or the budget, QEL_E_NOMEMORY when they cannot be held.
QELRESULT ReadFileBytes(const std::string& path, std::vector<BYTE>& bytes, CQelLoadBudget& budget,
                        CQelBudgetLease& lease);
// The bytes as the file's whole content, through a new file that replaces it only once
// written: QEL_E_OPENFILE when that cannot be made, QEL_E_WRITEFILE when the write fails (the
// file is then as it was), with the reason in failure when it is not null.
QELRESULT WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes,
                         SWriteFailure* failure = nullptr);

} // namespace QelImageIO
