#include "model/edits/PropertyEdits.h"

// Waits for the property commands: until they exist no edit changes the document.

EEditOutcome EditObjName(CVantoraDoc*, CObjItem*, const std::string&) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditOffsetX(CVantoraDoc*, CObjItem*, int32_t) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditOffsetY(CVantoraDoc*, CObjItem*, int32_t) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditTransparency(CVantoraDoc*, CObjItem*, int32_t) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome ChangeShapeStyle(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome ChangeBackgroundShape(CVantoraDoc*, CObjItem*, int, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditShapeSize(CVantoraDoc*, CObjItem*, int, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditImageSize(CVantoraDoc*, CObjItem*, int, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditScale(CVantoraDoc*, CObjItem*, double, double) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditRotation(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditRoundness(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditInnerSize(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditHoleSize(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditSides(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditHoleSides(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditStarAngle(CVantoraDoc*, CObjItem*, int) {
    return EEditOutcome::kUnchanged;
}

EEditOutcome EditPoint(CVantoraDoc*, CObjItem*, int, int) {
    return EEditOutcome::kUnchanged;
}
