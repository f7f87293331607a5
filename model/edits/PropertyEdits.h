// The edits the property bars make, one function per control: each compares, makes its undo
// command, writes, renders and places the object, pushes the command and updates the views
// once, and leaves the object as it was when the edit cannot be carried out.
// The bars only read their controls and react to the outcome.
#pragma once

#include <cstdint>
#include <string>

class CObjItem;
class CVantoraDoc;

enum class EEditOutcome {
    kApplied,   // the value is written and one undo step pushed
    kUnchanged, // the object already had the value: nothing done
    kRefused,   // nothing changed (no object, no such property, no image, beyond the limits):
                // the control is to show the object's value again
};

// General bars.
EEditOutcome EditObjName(CVantoraDoc* doc, CObjItem* item, const std::string& name);
EEditOutcome EditOffsetX(CVantoraDoc* doc, CObjItem* item, int32_t x);
EEditOutcome EditOffsetY(CVantoraDoc* doc, CObjItem* item, int32_t y);
EEditOutcome EditTransparency(CVantoraDoc* doc, CObjItem* item, int32_t transparency);
// Gives the shape element the preset shape (type id below 1023) or the symbol (from 1023) of
// the id, keeping the displayed box: a preset shape gets the box's size at scale 1, a symbol
// the scale that stretches it over the box.
EEditOutcome ChangeShapeStyle(CVantoraDoc* doc, CObjItem* item, int typeId);
// Gives the banner background the preset shape of the kind with the old outline's box; a Round
// Rectangle takes the roundness.
EEditOutcome ChangeBackgroundShape(CVantoraDoc* doc, CObjItem* item, int kind, int roundness);

// Size pages: sides in pixels. A side given as the page shows the object's (the box's side
// rounded down, the image's rounded) keeps the object's exact size, even beyond the 1 to 2000
// pixels a typed side is held to.
EEditOutcome EditShapeSize(CVantoraDoc* doc, CObjItem* item, int width, int height);
// The image's displayed size in pixels, as scales of its pixel size; refused for an image
// without pixels.
EEditOutcome EditImageSize(CVantoraDoc* doc, CObjItem* item, int width, int height);
// The element's scale factors (the percentage pages).
EEditOutcome EditScale(CVantoraDoc* doc, CObjItem* item, double scaleX, double scaleY);
EEditOutcome EditRotation(CVantoraDoc* doc, CObjItem* item, int degrees);
EEditOutcome EditRoundness(CVantoraDoc* doc, CObjItem* item, int roundness);
// Percentages of the outline's fractions.
EEditOutcome EditInnerSize(CVantoraDoc* doc, CObjItem* item, int percent);
EEditOutcome EditHoleSize(CVantoraDoc* doc, CObjItem* item, int percent);
EEditOutcome EditSides(CVantoraDoc* doc, CObjItem* item, int sides);
EEditOutcome EditHoleSides(CVantoraDoc* doc, CObjItem* item, int sides);
EEditOutcome EditStarAngle(CVantoraDoc* doc, CObjItem* item, int degrees);

// Line and curve pages: one coordinate (the point commands' coordinate numbers) of a point;
// refused when the object would pass what a project file may hold.
EEditOutcome EditPoint(CVantoraDoc* doc, CObjItem* item, int coordinate, int value);
