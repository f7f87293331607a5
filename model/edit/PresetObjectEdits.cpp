/*
 * Turns a freshly built preset into an item ready to insert, or gives null. Both entry points pass
 * the factory's item to PreparePreset, which owns it while it works: a failure deletes the item,
 * and success hands it to the caller, who must take the first reference.
 */
#include "model/edit/PresetObjectEdits.h"

#include "model/document/VantoraDoc.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/element/ElementBase.h"
#include "model/gallery/PresetObjects.h"
#include "model/object/DefaultNames.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "platform/Hooks.h"

#include <cstdint>

namespace {

constexpr char kPresetPictureFailedText[] =
    "The preset cannot be added: its built-in picture cannot be loaded.";

CObjItem* PreparePreset(const CVantoraDoc& doc, CObjItem* item, bool text) {
    if (!item)
        return nullptr;
    CDibObject* object = item->GetObject();
    CElementBase* element = object ? object->GetContent() : nullptr;
    if (!element) {
        delete item; // nobody holds it yet
        return nullptr;
    }
    // Added without its picture, it would be saved without it too.
    if (item->LacksBuiltinImage()) {
        delete item;
        AfxMessageBox(kPresetPictureFailedText, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Named only after the checks above, so a preset refused there does not use up a name.
    object->m_strName = text ? NewTextObjectName() : NewShapeObjectName();
    // The element is rendered without asking the document's limits; only a missing image stops the
    // preset here.
    BITMAPINFOHEADER* image = element->Render();
    if (!image) {
        delete item;
        return nullptr;
    }
    object->SetBitmap(image, TRUE);
    CentreOnBanner(doc, *item);
    return item;
}

} // namespace

CObjItem* NewPresetText(const CVantoraDoc& doc, int index) {
    return PreparePreset(doc, CreatePresetTextByIndex(index), true);
}

CObjItem* NewPresetButton(const CVantoraDoc& doc, int index) {
    return PreparePreset(doc, CreatePresetButtonByIndex(index), false);
}
