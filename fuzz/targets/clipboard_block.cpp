#include "fuzz/targets/clipboard_block.h"
#include "fuzz/FuzzTarget.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/project/ClipboardFormat.h"

// A private clipboard block pasted into a document that uses one image file: a malformed block
// pastes nothing and leaves the result alone; an accepted one gives items with drawables
// (shapes with outlines), which copy into a block that pastes the same number again.
VANTORA_FUZZ_TARGET(clipboard_block) {
    CVantoraDoc doc;
    ClipboardFuzz::MakeDocument(doc);
    CMemFile block(data, size, "clipboard");
    CObjItemList result;
    if (!ReadClipboardBlock(block, &doc, result)) {
        FUZZ_CHECK(result.IsEmpty());
        return 0;
    }
    CAnimFrame frame;
    for (CObjItem* item : result) {
        FUZZ_CHECK(item->GetObject());
        if (const auto* shape = dynamic_cast<const CShapeElement*>(item->GetObject()->GetContent()))
            FUZZ_CHECK(shape->GetPathGear());
        frame.m_ObjList.AddTail(item);
        frame.m_SelList.AddTail(item);
    }
    CMemFile copy;
    WriteClipboardBlock(copy, frame);
    CMemFile again(copy.Detach(), "again");
    CObjItemList pasted;
    FUZZ_CHECK(ReadClipboardBlock(again, &doc, pasted));
    FUZZ_CHECK(pasted.GetCount() == result.GetCount());
    return 0;
}
