// The ready-made texts and buttons of the Preset Objects bar, made ready for a frame: built by
// their factory, named, rendered and centred on the banner.
#pragma once

class CObjItem;
class CVantoraDoc;

// The preset text (button) number index + 1, index 0..7, as a new item (count 0): named with the
// next text (shape) name, its drawable holding its render, centred on the banner, left of or
// above it when larger. Null when the index names no preset or the render gives no image, and
// null with a message when a built-in picture of the preset cannot be made.
CObjItem* NewPresetText(const CVantoraDoc& doc, int index);
CObjItem* NewPresetButton(const CVantoraDoc& doc, int index);
