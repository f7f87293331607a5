// The refreshes that commands run after restoring a state.
#pragma once

class CObjItem;

// UpdateAllViews(null, 3, null) on the current document; nothing without a document.
void RefreshDocViews();
// Renders the item's content element again; when an image comes out the drawable takes it (the
// old image freed, the shadow rebuilt). True when an image came out; false without item,
// drawable, content or image, the drawable then keeping its image (and counted again in the
// document's total, RecountItem).
bool RenderItem(CObjItem* item);
// The item's drawable counted again in the document's total after its content changed without
// a new image; nothing without item or drawable.
void RecountItem(CObjItem* item);
// The item's drawable shows nothing, as one is after a load when its content renders no image:
// the image and the shadow freed. For a change that stays although its render gave no image
// (a text of spaces), so that the picture never shows what the content no longer holds.
void ClearItemImage(CObjItem* item);
// Sets the item's position from its content element's render origin; nothing without content.
void PositionItem(CObjItem* item);
