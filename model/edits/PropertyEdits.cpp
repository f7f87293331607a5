/*
 * Applies the values of property pages to an object through undo command classes and reports
 * whether each was applied, unchanged or refused. Numbers are held to their property's range
 * first, except that a direct scale is refused when it is not positive and finite. Edits that may
 * enlarge the render are tried on the object and refused if it would pass the document's limits;
 * the others go straight to the command. Both paths end in EditProperty, whose result is
 * translated for the caller.
 */
#include "model/edits/PropertyEdits.h"

#include "model/commands/DimensionCmds.h"
#include "model/commands/GeneralCmds.h"
#include "model/commands/PropertyEdit.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/PropertyMath.h"
#include "model/outline/PathGearFactory.h"
#include "model/outline/RoundShapes.h"
#include "model/outline/SymbolPathGear.h"

#include <algorithm>
#include <cmath>

using PropertyMath::kMaxPosition;

namespace {

// A result other than applied or unchanged counts as refused.
EEditOutcome OutcomeOf(EEditResult result) {
    switch (result) {
    case EEditResult::kApplied:
        return EEditOutcome::kApplied;
    case EEditResult::kUnchanged:
        return EEditOutcome::kUnchanged;
    default:
        return EEditOutcome::kRefused;
    }
}

// Whether the object may take the value: written for the question, then the old value back.
// A refusal names the limit in a message box.
template <class Cmd>
bool CanTake(CVantoraDoc& doc, CObjItem& item, const typename Cmd::Value& value, int selector) {
    // The trial writes straight to the object and records no undo. The old value must be back
    // before returning, whatever the answer, because EditProperty reads and changes the object
    // afterwards. Callers check Applies first, since Read and Write rely on it.
    const typename Cmd::Value old = Cmd::Read(item, selector);
    Cmd::Write(item, value, selector);
    const bool fits = CanRenderObject(doc, item);
    Cmd::Write(item, old, selector);
    return fits;
}

// The edit through the command class, for properties that change the size of the render: a
// value whose render would pass the document's limits (so that a saved file would not open
// again) is refused.
template <class Cmd>
EEditOutcome EditWithin(CVantoraDoc* doc, CObjItem* item, const typename Cmd::Value& value,
                        int selector = 0) {
    if (!doc || !item || !Cmd::Applies(*item, selector))
        return EEditOutcome::kRefused;
    // Compared before the limits are asked, so giving back the present value is reported as
    // unchanged even for an object that is already too large.
    if (SameValue(Cmd::Read(*item, selector), value))
        return EEditOutcome::kUnchanged;
    if (!CanTake<Cmd>(*doc, *item, value, selector))
        return EEditOutcome::kRefused;
    return OutcomeOf(EditProperty<Cmd>(doc, item, value, selector));
}

// The edit through the command class, for properties that leave the render's size alone.
template <class Cmd>
EEditOutcome Edit(CVantoraDoc* doc, CObjItem* item, const typename Cmd::Value& value,
                  int selector = 0) {
    return OutcomeOf(EditProperty<Cmd>(doc, item, value, selector));
}

// A side of a size page as a value per unit: the side given as the page shows the object's
// keeps the object's exact value, even beyond the range a side accepts when typed; another is
// held to that range.
double GivenSide(int given, int shown, double current, double unit) {
    // An image 200 pixels wide at scale 0.3333 is shown as 67. Getting 67 back keeps 0.3333, where
    // 67 / 200 would alter it to 0.335; a typed 100, if within the range, gives 100 / 200 = 0.5.
    if (given == shown)
        return current;
    return std::clamp(given, PropertyMath::kMinSide, PropertyMath::kMaxSide) / unit;
}

CShapeElement* ShapeOf(CObjItem* item) {
    return item ? OwnerOf<CShapeElement>(*item) : nullptr;
}

// The edit of the outline and scale of a shape element, refused beyond the limits.
EEditOutcome EditShapeStyle(CVantoraDoc* doc, CObjItem* item, const SShapeStyleScale& style) {
    if (!doc || !item || !CModifyShapeStyleScaleCmd::Applies(*item))
        return EEditOutcome::kRefused;
    if (!CanTake<CModifyShapeStyleScaleCmd>(*doc, *item, style, 0))
        return EEditOutcome::kRefused;
    return Edit<CModifyShapeStyleScaleCmd>(doc, item, style);
}

} // namespace

EEditOutcome EditObjName(CVantoraDoc* doc, CObjItem* item, const std::string& name) {
    return Edit<CModifyObjNameCmd>(doc, item, name);
}

EEditOutcome EditOffsetX(CVantoraDoc* doc, CObjItem* item, int32_t x) {
    return Edit<COffsetObjCmd>(doc, item, std::clamp(x, -kMaxPosition, kMaxPosition));
}

EEditOutcome EditOffsetY(CVantoraDoc* doc, CObjItem* item, int32_t y) {
    return Edit<COffsetObjYCmd>(doc, item, std::clamp(y, -kMaxPosition, kMaxPosition));
}

EEditOutcome EditTransparency(CVantoraDoc* doc, CObjItem* item, int32_t transparency) {
    return Edit<CModifyObjTransparencyCmd>(doc, item, std::clamp(transparency, 0, 255));
}

EEditOutcome ChangeShapeStyle(CVantoraDoc* doc, CObjItem* item, int typeId) {
    CShapeElement* element = ShapeOf(item);
    if (!element || !element->GetPathGear())
        return EEditOutcome::kRefused;
    // Only the type is compared, so choosing the present type again does not reset an outline the
    // user has changed.
    if (element->GetPathGear()->GetType() == typeId)
        return EEditOutcome::kUnchanged;
    // The object keeps its displayed box.
    double box[4];
    element->GetDisplayBounds(box);
    double width = box[2] - box[0], height = box[3] - box[1];
    SShapeStyleScale style;
    if (typeId < PathGearType::FirstSymbol) {
        // The shape is made at the displayed size, so the object's scale is already in its width
        // and height and style.scale keeps its default. The factory gives null for a type it
        // cannot make.
        CShapePathGear* shape = CreateShapePathGear(typeId, width, height);
        if (!shape)
            return EEditOutcome::kRefused;
        shape->m_dLeft = box[0];
        shape->m_dTop = box[1];
        style.outline = shape;
    } else {
        // SymbolEnd itself is outside the range of symbols.
        if (typeId >= PathGearType::SymbolEnd)
            return EEditOutcome::kRefused;
        auto* symbol = new CSymbolPathGear(typeId);
        symbol->m_dOriginX = box[0];
        symbol->m_dOriginY = box[1];
        style.outline = symbol;
        // The scale that stretches the symbol over the box; a flat side keeps the object's.
        CShapeElement probe;
        probe.SetPathGear(symbol);
        probe.m_dScaleX = element->m_dScaleX;
        probe.m_dScaleY = element->m_dScaleY;
        probe.SetDisplaySize(&width, &height);
        style.scale = {probe.m_dScaleX, probe.m_dScaleY};
    }
    return EditShapeStyle(doc, item, style);
}

EEditOutcome ChangeBackgroundShape(CVantoraDoc* doc, CObjItem* item, int kind, int roundness) {
    CShapeElement* element = ShapeOf(item);
    const CPathGear* old = element ? element->GetPathGear() : nullptr;
    if (!old)
        return EEditOutcome::kRefused;
    if (old->GetType() == kind)
        return EEditOutcome::kUnchanged;
    double box[4];
    // These are the outline's own bounds, not the displayed ones as in ChangeShapeStyle: the
    // command replaces the outline alone, and the element's scale goes on applying to the new one.
    old->GetBounds(box);
    CShapePathGear* shape = CreateShapePathGear(kind, box[2] - box[0], box[3] - box[1]);
    if (!shape)
        return EEditOutcome::kRefused;
    // Held from here on, so a refused edit frees the new outline.
    const TRefPtr<CPathGear> outline(shape);
    // Other kinds of outline ignore the roundness.
    if (auto* round = dynamic_cast<CRoundRectPathGear*>(shape))
        round->m_dRoundness = std::clamp(roundness, 0, 50);
    shape->m_dLeft = box[0];
    shape->m_dTop = box[1];
    return EditWithin<CModifyShapeStyleCmd>(doc, item, outline);
}

EEditOutcome EditShapeSize(CVantoraDoc* doc, CObjItem* item, int width, int height) {
    // Checked here as well as in EditWithin, because the value is read before EditWithin is
    // reached.
    if (!item || !CScaleShapeObjCmd::Applies(*item, 0))
        return EEditOutcome::kRefused;
    using PropertyMath::FloorToInt;
    // For this command the pair holds the width and height themselves, hence the unit of 1.0. A
    // width of 120.7 is shown as 120, and 120 given back keeps 120.7.
    const SScale old = CScaleShapeObjCmd::Read(*item, 0);
    const SScale size{GivenSide(width, FloorToInt(old.x), old.x, 1.0),
                      GivenSide(height, FloorToInt(old.y), old.y, 1.0)};
    return EditWithin<CScaleShapeObjCmd>(doc, item, size);
}

EEditOutcome EditImageSize(CVantoraDoc* doc, CObjItem* item, int width, int height) {
    CDibObject* drawable = item ? item->GetObject() : nullptr;
    const auto* element =
        drawable ? dynamic_cast<const CImageElement*>(drawable->GetContent()) : nullptr;
    const BITMAPINFOHEADER* image = element ? element->GetImage() : nullptr;
    // An image without pixels has no size to scale to.
    if (!image || image->biWidth == 0 || image->biHeight == 0)
        return EEditOutcome::kRefused;
    using PropertyMath::RoundToInt;
    // A bitmap stored top-down has a negative height, so the sizes are taken without their sign.
    const double pixelsX = std::fabs(double(image->biWidth));
    const double pixelsY = std::fabs(double(image->biHeight));
    const SScale scale{
        GivenSide(width, RoundToInt(pixelsX * element->m_dScaleX), element->m_dScaleX, pixelsX),
        GivenSide(height, RoundToInt(pixelsY * element->m_dScaleY), element->m_dScaleY, pixelsY)};
    return EditWithin<CScaleObjCmd>(doc, item, scale);
}

EEditOutcome EditScale(CVantoraDoc* doc, CObjItem* item, double scaleX, double scaleY) {
    // Written as a negated test so that NaN is refused too: every comparison with it is false.
    if (!(scaleX > 0 && scaleY > 0 && std::isfinite(scaleX) && std::isfinite(scaleY)))
        return EEditOutcome::kRefused;
    return EditWithin<CScaleObjCmd>(doc, item, SScale{scaleX, scaleY});
}

EEditOutcome EditRotation(CVantoraDoc* doc, CObjItem* item, int degrees) {
    // Held to the range, not wrapped: 360 becomes 359 and -10 becomes 0.
    return EditWithin<CRotateObjCmd>(doc, item, double(std::clamp(degrees, 0, 359)));
}

EEditOutcome EditRoundness(CVantoraDoc* doc, CObjItem* item, int roundness) {
    return Edit<CModifyRoundnessCmd>(doc, item, double(std::clamp(roundness, 0, 50)));
}

EEditOutcome EditInnerSize(CVantoraDoc* doc, CObjItem* item, int percent) {
    // The page gives a percentage and the command takes a fraction: 35 becomes 0.35, and 150 is
    // held to 100 and becomes 1.
    return Edit<CModifyInnerSizeCmd>(doc, item, std::clamp(percent, 0, 100) * 0.01);
}

EEditOutcome EditHoleSize(CVantoraDoc* doc, CObjItem* item, int percent) {
    return Edit<CModifyGearHoleSizeCmd>(doc, item, std::clamp(percent, 0, 100) * 0.01);
}

EEditOutcome EditSides(CVantoraDoc* doc, CObjItem* item, int sides) {
    // Three is the fewest sides that enclose an area.
    return Edit<CModifySidesCmd>(doc, item, std::clamp(sides, 3, 100));
}

EEditOutcome EditHoleSides(CVantoraDoc* doc, CObjItem* item, int sides) {
    return Edit<CModifyHoleSidesCmd>(doc, item, std::clamp(sides, 3, 100));
}

EEditOutcome EditStarAngle(CVantoraDoc* doc, CObjItem* item, int degrees) {
    return Edit<CModifyStarAngleCmd>(doc, item, std::clamp(degrees, 0, 359));
}

EEditOutcome EditPoint(CVantoraDoc* doc, CObjItem* item, int coordinate, int value) {
    // The coordinate travels as the command's selector and says which value is replaced. Moving a
    // point can enlarge the outline, so the limits are asked here too.
    return EditWithin<CModifyPointCmd>(
        doc, item, double(std::clamp(value, -kMaxPosition, kMaxPosition)), coordinate);
}
