// The document's project file reader and writer: the project file format of model/project/.
#include "model/document/DocProgress.h"
#include "model/document/VantoraDoc.h"
#include "model/project/ProjectFile.h"

BOOL CVantoraDoc::ReadProjectFile(CFile& file, CVantoraDoc& into, CDocProgress& progress) {
    return LoadProject(file, into, &progress);
}

BOOL CVantoraDoc::WriteProjectFile(CFile& file, CDocProgress& progress) {
    return SaveProject(file, *this, &progress);
}
