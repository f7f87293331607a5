// The document-wide walks over every item: shared image lookups and the renders after loading.
#include "model/document/VantoraDoc.h"

#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"

bool CVantoraDoc::ForEachItem(const std::function<bool(CObjItem*)>& visit) const {
    if (m_pBackground && visit(m_pBackground))
        return true;
    for (CAnimFrame* frame : GetFrames())
        for (CObjItem* item : frame->m_ObjList)
            if (visit(item))
                return true;
    return false;
}

CFileImageSource* CVantoraDoc::FindFileImageSource(int64_t fileTime, uint32_t size,
                                                   const std::string& path) const {
    CFileImageSource* found = nullptr;
    ForEachItem([&](CObjItem* item) {
        found = item->FindFileImage(fileTime, size, path);
        return found != nullptr;
    });
    return found;
}

CResImageSource* CVantoraDoc::FindResImageSource(int32_t number) const {
    CResImageSource* found = nullptr;
    ForEachItem([&](CObjItem* item) {
        found = item->FindBuiltinImage(number);
        return found != nullptr;
    });
    return found;
}

void CVantoraDoc::CollectImageSources(CImageSourceList& list) const {
    ForEachItem([&](CObjItem* item) {
        item->CollectFileImages(list);
        return false;
    });
}

void CVantoraDoc::BindImageSources(const CImageSourceList& list) {
    ForEachItem([&](CObjItem* item) {
        item->ResolveFileImageIds(list);
        return false;
    });
}

void CVantoraDoc::RenderMissingBitmaps() {
    ForEachItem([](CObjItem* item) {
        CDibObject* object = item->GetObject();
        if (!object)
            return false;
        CElementBase* element = object->GetContent();
        if (!element) {
            if (object->GetBitmap())
                object->UpdateShadow();
        } else if (!object->GetBitmap()) {
            if (BITMAPINFOHEADER* image = element->Render())
                object->SetBitmap(image, TRUE);
        }
        return false;
    });
}
