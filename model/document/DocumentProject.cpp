// The document's project file reader and writer. The project file format is not built yet:
// until it is, every read and write fails, which open and save report as such.
#include "model/document/VantoraDoc.h"

BOOL CVantoraDoc::ReadProjectFile(CFile&, CDocProgress&) {
    return FALSE;
}

BOOL CVantoraDoc::WriteProjectFile(CFile&, CDocProgress&) {
    return FALSE;
}
