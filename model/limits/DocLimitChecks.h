// The questions a path that adds or changes objects and frames asks before it changes anything
// (ObjectLimits.h says what an object counts). Each Check function names the limit the change
// would pass; each Can function shows that limit's message through the message box and answers
// false, or answers true and shows nothing.
#pragma once

#include "model/limits/DocLimits.h"
#include "model/limits/RenderTally.h"

#include <cstdint>
#include <span>

class CAnimFrame;
class CObjItem;
class CVantoraDoc;

// The pixels that the renders of the background and of every item of every frame count
// together, counted afresh by walking them all; the checks below read the same figure from the
// document's running total (RenderTally.h), which always equals this recount.
CPixelSum RecountDocumentPixels(const CVantoraDoc& doc);
double CountDocumentPixels(const CVantoraDoc& doc);

// Adding the items to the document's frames while the replaced items, already in the document,
// leave it (what a combine or a flatten takes the place of): each added item within the object
// and picture limits, and the document's total with the change.
ELimit CheckAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                       std::span<CObjItem* const> replaced = {});
bool CanAddObjects(const CVantoraDoc& doc, std::span<CObjItem* const> added,
                   std::span<CObjItem* const> replaced = {});

// Adding the frames with the items they hold: the frame count, each item, and the total.
ELimit CheckAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames);
bool CanAddFrames(const CVantoraDoc& doc, std::span<CAnimFrame* const> frames);

// Adding count frames that each show one object rendered at width x height (an effect's frames,
// asked before they are built).
ELimit CheckAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height);
bool CanAddFrames(const CVantoraDoc& doc, int64_t count, double width, double height);

// The item's drawable as it now stands, its content just changed in place (a handle dragged, a
// size, stroke or text edited) and not yet rendered; the item may be in the document or about
// to join it. The caller restores the content when the answer is no.
ELimit CheckObjectRender(const CVantoraDoc& doc, const CObjItem& item);
bool CanRenderObject(const CVantoraDoc& doc, const CObjItem& item);
