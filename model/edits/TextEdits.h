// The text bar's edits of a text object: its runs, its line spacing and its alignment, each one
// undo step through the text commands. A text whose layout or render would pass the document's
// limits is refused with the limit's message and changes nothing, so that whatever is saved
// opens again; the size of its lines is measured first, before any glyph is built.
#pragma once

#include "model/commands/PropertyEdit.h"
#include "model/limits/DocLimits.h"
#include "model/text/TextRunArray.h"

#include <cstdint>

class CObjItem;
class CVantoraDoc;

// The limit that the runs laid out with the line spacing pass before their outline is built:
// the measured width or height past an outline's side.
ELimit CheckTextLayout(const CTextRunArray& runs, int32_t lineSpacing);

// The runs read from the text bar: a step for every change; kUnchanged when the text has these
// runs already. kNoTarget: no text object, or the text refused by the limits (reported).
// kRenderFailed: no image came out (a text of spaces); the runs and the step stay and the
// drawable shows nothing, as after the document is opened again. Both update the views.
EEditResult EditTextRuns(CVantoraDoc* doc, CObjItem* item, const CTextRunArray& runs);
// The extra pixels between lines; kUnchanged when the text has them already. Otherwise as
// EditTextRuns.
EEditResult EditLineSpacing(CVantoraDoc* doc, CObjItem* item, int32_t spacing);
// TA_LEFT, TA_RIGHT or TA_CENTER; kUnchanged when the text has it already. Otherwise as
// EditTextRuns.
EEditResult EditTextAlignment(CVantoraDoc* doc, CObjItem* item, int32_t alignment);
