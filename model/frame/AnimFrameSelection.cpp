// Operations of a frame on its selection as a whole: the stacking passes and the flattening of
// the selected items into one image.
#include "model/frame/AnimFrame.h"

#include "dib/Compositing.h"
#include "model/object/DibObject.h"
#include "model/object/ItemGeometry.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// The frame's items bottom to top with a flag per item telling whether it is selected.
struct SOrder {
    std::vector<CObjItem*> items;
    std::vector<char> selected; // 1 for a selected item
};

SOrder ReadOrder(const CAnimFrame& frame) {
    const std::unordered_set<const CObjItem*> chosen(frame.m_SelList.begin(),
                                                     frame.m_SelList.end());
    SOrder order;
    for (CObjItem* item : frame.m_ObjList) {
        order.items.push_back(item);
        order.selected.push_back(chosen.count(item) != 0 ? 1 : 0);
    }
    return order;
}

// One pass upwards: from the top down, a selected item changes places with the unselected one
// directly above it. True when something moved.
bool RaisePass(SOrder& order) {
    bool moved = false;
    for (size_t i = order.items.size(); i-- > 1;) {
        const size_t below = i - 1;
        if (order.selected[below] && !order.selected[i]) {
            std::swap(order.items[below], order.items[i]);
            std::swap(order.selected[below], order.selected[i]);
            moved = true;
        }
    }
    return moved;
}

// One pass downwards, from the bottom up.
bool LowerPass(SOrder& order) {
    bool moved = false;
    for (size_t i = 0; i + 1 < order.items.size(); ++i) {
        const size_t above = i + 1;
        if (order.selected[above] && !order.selected[i]) {
            std::swap(order.items[above], order.items[i]);
            std::swap(order.selected[above], order.selected[i]);
            moved = true;
        }
    }
    return moved;
}

void WriteOrder(CAnimFrame& frame, const SOrder& order) {
    CObjItemList list;
    for (CObjItem* item : order.items)
        list.AddTail(item);
    frame.m_ObjList.Copy(list);
}

// Repeats the pass until the end item is selected, at most count - 1 times.
bool RepeatPass(CAnimFrame& frame, bool (*pass)(SOrder&), bool towardsTop) {
    SOrder order = ReadOrder(frame);
    bool moved = false;
    for (size_t n = 1; n < order.items.size(); ++n) {
        if (towardsTop ? order.selected.back() : order.selected.front())
            break;
        if (!pass(order))
            break;
        moved = true;
    }
    if (moved)
        WriteOrder(frame, order);
    return moved;
}

// One image of a flattened selection: what it shows and where its top-left pixel lies.
struct SLayer {
    const BITMAPINFOHEADER* image;
    POINT position;
    int threshold;
};

// The selected items' layers bottom to top: each shadow under its object.
std::vector<SLayer> SelectionLayers(const CAnimFrame& frame) {
    const std::unordered_set<const CObjItem*> chosen(frame.m_SelList.begin(),
                                                     frame.m_SelList.end());
    std::vector<SLayer> layers;
    for (const CObjItem* item : frame.m_ObjList) {
        const CDibObject* object = item->GetObject();
        if (!object || !chosen.count(item))
            continue;
        const int t = ClampTransparency(item->m_nTransparency);
        if (const BITMAPINFOHEADER* shadow = object->GetShadowBitmap())
            layers.push_back({shadow, ShadowPosition(*item),
                              CDibObject::CombineTransparency(object->m_byShadowTransparency, t)});
        if (const BITMAPINFOHEADER* image = object->GetBitmap())
            layers.push_back({image, POINT{item->m_nX, item->m_nY}, t});
    }
    return layers;
}

} // namespace

bool CAnimFrame::RaiseSelection() {
    SOrder order = ReadOrder(*this);
    if (!RaisePass(order))
        return false;
    WriteOrder(*this, order);
    return true;
}

bool CAnimFrame::LowerSelection() {
    SOrder order = ReadOrder(*this);
    if (!LowerPass(order))
        return false;
    WriteOrder(*this, order);
    return true;
}

bool CAnimFrame::RaiseSelectionToTop() {
    return RepeatPass(*this, RaisePass, true);
}

bool CAnimFrame::LowerSelectionToBottom() {
    return RepeatPass(*this, LowerPass, false);
}

bool CAnimFrame::GetSelectionExtent(int64_t out[4]) const {
    const std::vector<SLayer> layers = SelectionLayers(*this);
    if (layers.empty())
        return false;
    out[0] = out[1] = INT64_MAX;
    out[2] = out[3] = INT64_MIN;
    for (const SLayer& layer : layers) {
        out[0] = std::min<int64_t>(out[0], layer.position.x);
        out[1] = std::min<int64_t>(out[1], layer.position.y);
        out[2] = std::max<int64_t>(out[2], int64_t(layer.position.x) + layer.image->biWidth);
        out[3] = std::max<int64_t>(out[3], int64_t(layer.position.y) + layer.image->biHeight);
    }
    return true;
}

DibPtr CAnimFrame::FlattenSelection(POINT* origin) const {
    DibPtr result;
    POINT at{0, 0};
    for (const SLayer& layer : SelectionLayers(*this)) {
        if (!result) {
            // The first layer is copied into an image of its own size.
            result.reset(CreateTransparentDib(layer.image->biWidth, layer.image->biHeight));
            if (!result)
                return nullptr;
            at = layer.position;
            CopyDibAlphaThreshold(result.get(), at, layer.image, layer.position, layer.threshold);
            continue;
        }
        BITMAPINFOHEADER* combined = nullptr;
        POINT combinedAt{0, 0};
        if (!CombineDibs(result.get(), at, 0, layer.image, layer.position, layer.threshold,
                         combined, combinedAt))
            return nullptr;
        result.reset(combined);
        at = combinedAt;
    }
    if (result && origin)
        *origin = at;
    return result;
}
