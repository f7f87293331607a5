#include "dib/DibHelpers.h"
#include "fuzz/FuzzTarget.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/project/ProjectFile.h"
#include "model/project/ReadLimits.h"

namespace {

// Every item has a drawable; shapes have outlines, so saving, copying and naming never meet a
// null one.
void CheckItem(const CObjItem* item) {
    FUZZ_CHECK(item && item->GetObject());
    FUZZ_CHECK(item->m_nTransparency >= 0 && item->m_nTransparency <= 255);
    const CDibObject* object = item->GetObject();
    FUZZ_CHECK(object->m_nGlowRange >= 1 && object->m_nGlowRange <= 100);
    if (const auto* shape = dynamic_cast<const CShapeElement*>(object->GetContent()))
        FUZZ_CHECK(shape->GetPathGear());
}

std::vector<BYTE> Save(const CVantoraDoc& doc) {
    CMemFile file;
    SaveProject(file, doc, nullptr);
    return file.Detach();
}

} // namespace

// A project file: a malformed one raises the invalid-file error; an accepted one gives a
// document of at least one frame within the editor's ranges, whose frames draw, and whose file
// reads back and, once settled, writes the same bytes again.
VANTORA_FUZZ_TARGET(project_file) {
    CMemFile file(data, size, "fuzz.vtb");
    CVantoraDoc doc;
    try {
        LoadProject(file, doc, nullptr);
    } catch (const CFileException& e) {
        FUZZ_CHECK(e.m_cause == CFileException::invalidFile);
        FUZZ_CHECK(e.m_strFileName == "fuzz.vtb");
        return 0;
    }
    FUZZ_CHECK(doc.GetFrameCount() >= 1);
    FUZZ_CHECK(doc.m_nWidth >= ReadLimits::kMinBannerSide &&
               doc.m_nWidth <= ReadLimits::kMaxBannerSide);
    FUZZ_CHECK(doc.m_nHeight >= ReadLimits::kMinBannerSide &&
               doc.m_nHeight <= ReadLimits::kMaxBannerSide);
    CheckItem(doc.GetBackgroundItem());
    // Positions and sizes from the file meet the blends: draw every frame on a small canvas.
    DibPtr canvas(CreateDibImage(64, 64, 32, 0));
    for (const CAnimFrame* frame : doc.GetFrames()) {
        for (const CObjItem* item : frame->m_ObjList)
            CheckItem(item);
        for (int zoom : {1, 8, -8})
            frame->DrawZoomed(canvas.get(), POINT{-16, -16}, zoom);
    }

    // A read settles what the file left loose (a text buffer's spare room follows the text it
    // holds, which a second read may find shorter): from the second save on, the bytes stay.
    std::vector<BYTE> saved = Save(doc);
    std::vector<BYTE> previous;
    for (int pass = 0; pass < 2; ++pass) {
        CMemFile again(saved, "again.vtb");
        CVantoraDoc back;
        LoadProject(again, back, nullptr);
        previous = std::move(saved);
        saved = Save(back);
    }
    FUZZ_CHECK(saved == previous);
    return 0;
}
