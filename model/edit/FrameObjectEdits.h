// The edits of the editing view on the objects of one frame: adding, deleting, duplicating,
// pasting, combining and flattening objects and changing their stacking order. Each edit is one
// undo command on the document's undo manager; it sets the modified flag and updates the views.
#pragma once

#include "dib/DibHelpers.h"
#include "model/commands/ZOrderCmd.h"
#include "platform/WinTypes.h"

#include <string>

class CAnimFrame;
class CElementBase;
class CObjItem;
class CObjItemList;
class CVantoraDoc;
class IDocView;

// The objects-command kind that adds an object with that outline type: a line, a curve, a
// text, a polygon, a symbol, else a shape.
int NewObjectCmdKind(int outlineType);

// A new item (count 0) showing the vector element: its render in a shape drawable named by the
// element's outline, placed at the render origin. Null, the element left to its holder, when it
// has no outline, the outline is empty, the object would pass one of the document's limits
// (*refusal then names it) or the render gives no image.
CObjItem* NewShapeItem(const CVantoraDoc& doc, CElementBase* element,
                       std::string* refusal = nullptr);
// A new item (count 0) at the position showing the image as an image object named with the next
// image name; null without an image.
CObjItem* NewImageItem(DibPtr image, POINT position);

// Puts the new item at the top of the frame as the only selected object, with one objects
// command of the kind; the views but the sender told with hint 2 and the frame.
void InsertNewObject(CVantoraDoc& doc, CAnimFrame& frame, CObjItem* item, int kind,
                     IDocView* sender);
// Moves the item and its outline so that the item is centred on the banner; an item larger than
// the banner starts left of (or above) it, the halves rounded toward zero.
void CentreOnBanner(const CVantoraDoc& doc, CObjItem& item);
// A new text object with the default text, centred on the banner (a text wider than the banner
// starts left of it); null when it does not render or passes a limit (*refusal names it).
CObjItem* AddTextObject(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal = nullptr);

// Removes the selected items, with one "Delete" command even when none is selected; views told
// with hint 3.
void DeleteSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame);
// The edits below refuse a change that would pass one of the document's limits: nothing
// changes and *refusal names the limit.

// Copies of the selected items, each drawable copied and newly named, placed above the topmost
// selected item and selected in their stead; false when nothing is selected.
bool DuplicateSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal = nullptr);
// The pasted items at the top of the frame, selected in place of the selection; false for none.
bool PasteObjects(CVantoraDoc& doc, CAnimFrame& frame, const CObjItemList& items,
                  std::string* refusal = nullptr);
// The selected items replaced by one image object of them all, placed where the topmost was;
// false when nothing selected has an image or the image cannot be made.
bool CombineSelectedObjects(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal = nullptr);
// Every item of the frame replaced by one banner-sized image object of them all, without the
// background; false when the image cannot be made.
bool MakeFrameSingleObject(CVantoraDoc& doc, CAnimFrame& frame, std::string* refusal = nullptr);
// Moves the selection forward, backward, to the front or to the back with one command. A
// selection already at the top (bottom) is told so in a message box and nothing changes;
// nothing changes either when no selected item is in the frame.
void MoveSelectionInStack(CVantoraDoc& doc, CAnimFrame& frame, EZOrderCmdKind kind);
