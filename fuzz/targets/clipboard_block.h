// The document the clipboard-block target pastes into: it already uses one image file, which
// seeds name so that pasting shares it instead of reading its pixels.
#pragma once

#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/image/ImageSource.h"
#include "model/outline/PathGear.h"

namespace ClipboardFuzz {

constexpr int64_t kSharedFileTime = 0x01D9000000000001;
constexpr uint32_t kSharedFileSize = 4321;
constexpr const char* kSharedFilePath = "C:\\shared.png";

// A 60 x 40 banner whose background is textured with the shared file (a 2 x 2 image).
inline void MakeDocument(CVantoraDoc& doc) {
    doc.CreateNewBanner(60, 40, PathGearType::Rectangle, 0xFFFFFF);
    doc.m_nWidth = 60;
    doc.m_nHeight = 40;
    doc.AddFrame(new CAnimFrame);
    auto* shared = new CFileImageSource(kSharedFileTime, kSharedFileSize, kSharedFilePath);
    shared->SetImage(CreateDibImage(2, 2, 32, 0));
    if (CShapeElement* background = doc.GetBackgroundElement())
        background->SetTexture(shared);
    else
        delete shared;
}

} // namespace ClipboardFuzz
