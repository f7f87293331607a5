// The document-wide walks over every item: shared image lookups and the renders after loading.
#include "model/document/VantoraDoc.h"

#include "model/element/ElementBase.h"
#include "model/image/ResourceImages.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/project/ElementChunkIO.h"
#include "model/project/ImageSourceListStore.h"
#include "platform/Hooks.h"
#include "platform/Parallel.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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

CResImageSource* CVantoraDoc::GetBuiltinImageForEdit(int32_t number) const {
    CResImageSource* found = FindResImageSource(number);
    if (found && found->GetImage())
        return found;
    CResImageSource* made = CreateResImageSource(number);
    if (!made)
        AfxMessageBox(kBuiltinImageFailedText, MB_OK | MB_ICONEXCLAMATION);
    return made;
}

bool CVantoraDoc::LacksBuiltinImage() const {
    return ForEachItem([](CObjItem* item) { return item->LacksBuiltinImage(); });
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

namespace {

// The record a shape's content is saved as: two contents just read with the same record render
// alike, for they hold nothing beside it (their images come by name from the same file). Empty
// for any other drawable.
std::string RenderKey(const CDibObject& object) {
    const CElementChunkIO* io = CElementChunkIO::ForKind(object.m_nKind);
    const CElementBase* element = object.GetContent();
    if (object.m_nKind != CDibObject::kShape || !io || !element || !io->Handles(*element))
        return {};
    CMemFile file;
    CImageSourceListStore store;
    io->Write3002(file, *element, store);
    const std::vector<BYTE>& bytes = file.Data();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

void CVantoraDoc::RenderMissingBitmaps() {
    // Each drawable once, however many items show it; a shape whose content has the record of
    // one met before (an object copied from frame to frame) takes a copy of that one's render.
    // Drawables are rendered on the cores side by side, each touching only its own image and
    // shadow; a content element that two of them share (never so in a file just read) is left
    // to the calling thread, after the rest.
    std::vector<CDibObject*> alone, shared;
    std::vector<std::pair<CDibObject*, const CDibObject*>> copies;
    std::unordered_set<const CDibObject*> seen;
    std::unordered_set<const CElementBase*> contents;
    std::unordered_map<std::string, const CDibObject*> byRecord;
    ForEachItem([&](CObjItem* item) {
        CDibObject* object = item->GetObject();
        if (!object || !seen.insert(object).second)
            return false;
        CElementBase* element = object->GetContent();
        if (element ? object->GetBitmap() != nullptr : object->GetBitmap() == nullptr)
            return false;
        if (element && !contents.insert(element).second) {
            shared.push_back(object);
            return false;
        }
        if (std::string key = RenderKey(*object); !key.empty()) {
            const auto [first, added] = byRecord.emplace(std::move(key), object);
            if (!added) {
                copies.emplace_back(object, first->second);
                return false;
            }
        }
        alone.push_back(object);
        return false;
    });
    const auto complete = [](CDibObject* object) {
        if (CElementBase* element = object->GetContent()) {
            if (BITMAPINFOHEADER* image = element->Render())
                object->SetBitmap(image, TRUE);
        } else {
            object->UpdateShadow();
        }
    };
    ParallelFor(alone.size(), [&](size_t i, int) { complete(alone[i]); });
    ParallelFor(copies.size(), [&](size_t i, int) {
        if (!copies[i].first->TakeRenderOf(*copies[i].second))
            complete(copies[i].first);
    });
    for (CDibObject* object : shared)
        if (!object->GetBitmap())
            complete(object);
}
