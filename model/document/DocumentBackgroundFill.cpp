// The background fills of the Preset Objects bar's background thumbnails.
#include "model/document/VantoraDoc.h"

#include "model/commands/PaintCmds.h"
#include "model/commands/PropertyEdit.h"

namespace {

constexpr UINT kSecondSheetBase = 43000;
constexpr UINT kFirstSheetBase = 42052;

} // namespace

BOOL CVantoraDoc::OnFillByImageIndex(UINT id) {
    if (!m_pBackground)
        return FALSE;
    const int32_t number = id >= kSecondSheetBase ? int32_t(id - kSecondSheetBase)
                                                  : int32_t(id) - int32_t(kFirstSheetBase);
    // A picture in use is shared, so that the project stores it once.
    TRefPtr<CImageSource> source(GetBuiltinImageForEdit(number));
    if (!source)
        return FALSE;
    // The same picture again still makes a step, whose Undo gives back the kind as well.
    const EEditResult result =
        EditProperty<CModifyFilledImageCmd>(this, m_pBackground, {RenderPaint::kImage, source}, 0,
                                            CModifyFilledImageCmd::kEditFlags | kEditAlways);
    return result == EEditResult::kApplied;
}
