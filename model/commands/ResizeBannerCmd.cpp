/*
 * Exchanges the current document's banner size and background outline size with the values held
 * here, so one routine serves both directions and each run leaves the command ready for the
 * opposite one. The background is rendered after both sizes are in place.
 */
#include "model/commands/ResizeBannerCmd.h"

#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/ShapePathGear.h"

#include <utility>

CResizeBannerCmd::CResizeBannerCmd(int32_t bannerWidth, int32_t bannerHeight, double outlineWidth,
                                   double outlineHeight)
    : CUndoCmd("Undo Resize Banner"), m_nBannerWidth(bannerWidth), m_nBannerHeight(bannerHeight),
      m_dOutlineWidth(outlineWidth), m_dOutlineHeight(outlineHeight) {}

void CResizeBannerCmd::Undo() {
    if (CVantoraDoc* doc = GetCurrentDoc()) {
        // With 300 x 250 held and a document of 728 x 90, the document becomes 300 x 250 and the
        // command holds 728 x 90.
        std::swap(doc->m_nWidth, m_nBannerWidth);
        std::swap(doc->m_nHeight, m_nBannerHeight);
        if (CShapePathGear* outline = doc->GetBackgroundOutline()) {
            // Read before the fit changes them; these are what the opposite step restores.
            const double width = outline->m_dWidth, height = outline->m_dHeight;
            doc->FitBackgroundToBanner();
            // The fit gives the size the banner implies; the outline returns to the size it
            // really had, which a stroke width changed since may make differ.
            outline->m_dWidth = m_dOutlineWidth;
            outline->m_dHeight = m_dOutlineHeight;
            m_dOutlineWidth = width;
            m_dOutlineHeight = height;
            // Without an image the drawable keeps its bitmap.
            if (BITMAPINFOHEADER* image = doc->GetBackgroundElement()->Render())
                doc->GetBackgroundItem()->GetObject()->SetBitmap(image, TRUE);
        }
        doc->UpdateAllViews(nullptr, kHintFrames, doc->GetEditViewFrame());
    }
    SetName("Redo Resize Banner");
}

void CResizeBannerCmd::Redo() {
    Undo();
    SetName("Undo Resize Banner");
}
