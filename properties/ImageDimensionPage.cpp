/*
 * Works out an image's displayed size as its pixel size times the element's scale, and turns an
 * edited width or height into an image size edit. UpdateFromGear fills the edits from the
 * drawable; deliver goes the other way, reading both edits and passing them to EditImageSize. Both
 * depend on PixelSize, so an image without pixels neither shows nor accepts a size.
 */
#include "properties/ImageDimensionPage.h"

#include "model/document/VantoraDoc.h"
#include "model/edits/PropertyEdits.h"
#include "model/element/ImageElement.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/object/PropertyMath.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/CurrentObjItem.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>

using namespace PropertyMath;

namespace {

// The image element's pixel size, both sides positive; false without pixels.
bool PixelSize(const CDibObject* drawable, double& width, double& height) {
    const auto* element =
        drawable ? dynamic_cast<const CImageElement*>(drawable->GetContent()) : nullptr;
    const BITMAPINFOHEADER* image = element ? element->GetImage() : nullptr;
    if (!image)
        return false;
    // biHeight is negative for a top-down bitmap, so the sign is dropped: -480 gives 480.
    width = std::fabs(double(image->biWidth));
    height = std::fabs(double(image->biHeight));
    return width >= 1 && height >= 1;
}

} // namespace

CImageDimensionPage::CImageDimensionPage(QWidget* parent) : CDimensionPage(parent) {
    // The rotation of an image is neither shown nor edited here.
    m_pRotateEdit->hide();
    m_pRotateLabel->hide();
}

void CImageDimensionPage::UpdateFromGear(CDibObject* drawable, CPathGear*) {
    if (!drawable)
        return;
    m_pKeepRatio->setChecked(drawable->m_nKeepRatio != 0);
    double width = 0, height = 0;
    const CElementBase* element = drawable->GetContent();
    // Keep Ratio is already updated here; without pixels the two edits keep their old numbers.
    if (!element || !PixelSize(drawable, width, height))
        return;
    m_pWidthEdit->SetPos(RoundToInt(width * element->m_dScaleX));
    m_pHeightEdit->SetPos(RoundToInt(height * element->m_dScaleY));
}

LRESULT CImageDimensionPage::deliver(UINT msg, WPARAM wParam, LPARAM) {
    const int id = int(wParam);
    if (msg != WM_EDIT_VALUE_CHANGED || CAttachedObjDialogBar::IsReloading() ||
        (id != IDC_WIDTH && id != IDC_HEIGHT))
        return 0;
    CObjItem* item = Item();
    CDibObject* drawable = item ? item->GetObject() : nullptr;
    if (!drawable || drawable->m_nKind != CDibObject::kImage)
        return 0;
    double imageWidth = 0, imageHeight = 0;
    if (!PixelSize(drawable, imageWidth, imageHeight)) {
        // An image without pixels has no size to scale to.
        Reload();
        return 0;
    }
    int w = m_pWidthEdit->GetPos();
    int h = m_pHeightEdit->GetPos();
    if (m_pKeepRatio->isChecked()) {
        // The edited side goes first and the other follows in the image's proportion: a width of
        // 400 for an 800 x 600 image calls for a height of 300. When KeepRatioSide gives no value,
        // the other side keeps the number it shows.
        if (id == IDC_WIDTH) {
            h = KeepRatioSide(w, imageWidth, imageHeight, kMinSide, kMaxSide).value_or(h);
            m_pHeightEdit->SetPos(h);
        } else {
            w = KeepRatioSide(h, imageHeight, imageWidth, kMinSide, kMaxSide).value_or(w);
            m_pWidthEdit->SetPos(w);
        }
    }
    FinishEdit(EditImageSize(GetCurrentDoc(), item, w, h), [this] { Reload(); });
    return 0;
}
