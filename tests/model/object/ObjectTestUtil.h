// Fixtures for the drawable, item and frame tests: records that report their destruction, a
// content element that renders a fixed image, counted holders and small images.
#pragma once

#include "dib/DibHelpers.h"
#include "model/element/ElementBase.h"
#include "model/object/DibObject.h"
#include "model/object/MarkCanvas.h"
#include "model/object/ObjItem.h"
#include "model/object/ObjItemList.h"
#include "model/outline/PlainShapes.h"

#include "dib/DibTestUtil.h"

#include <memory>
#include <string>
#include <vector>

// Opaque colours of the test images, as 0xAARRGGBB.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// Holds one counted reference for the test's scope.
template <class T> struct RefDeleter {
    void operator()(T* p) const { p->Release(); }
};
template <class T> using Ref = std::unique_ptr<T, RefDeleter<T>>;
template <class T> Ref<T> Hold(T* p) {
    p->AddRef();
    return Ref<T>(p);
}

// Records that set a flag when they are destroyed.
struct ProbeItem : CObjItem {
    explicit ProbeItem(bool* gone) : m_gone(gone) {}
    ~ProbeItem() override { *m_gone = true; }
    bool* m_gone;
};
struct ProbeObject : CDibObject {
    explicit ProbeObject(bool* gone) : m_gone(gone) {}
    ~ProbeObject() override { *m_gone = true; }
    bool* m_gone;
};
struct ProbeOutline : CRectanglePathGear {
    explicit ProbeOutline(bool* gone) : m_gone(gone) {}
    ~ProbeOutline() override { *m_gone = true; }
    bool* m_gone;
};

// A content element whose render is a copy of a fixed image; its outline is a rectangle box.
class CFixedElement : public CElementBase {
public:
    explicit CFixedElement(const BITMAPINFOHEADER* image, bool* gone = nullptr)
        : m_image(CopyDib(image)), m_gone(gone) {
        m_nBevelOn = 0;
    }
    ~CFixedElement() override {
        if (m_gone)
            *m_gone = true;
    }
    BITMAPINFOHEADER* Render() override { return CopyDib(m_image.get()); }

    DibPtr m_image;
    bool* m_gone;
};

// The list's items in order.
inline std::vector<CObjItem*> ItemsOf(const CObjItemList& list) {
    return {list.begin(), list.end()};
}

// A rectangle outline with its box.
inline CRectanglePathGear* NewBox(double left, double top, double width, double height) {
    auto* gear = new CRectanglePathGear;
    gear->m_dLeft = left;
    gear->m_dTop = top;
    gear->m_dWidth = width;
    gear->m_dHeight = height;
    return gear;
}

// A drawable (count 0) holding a w x h image of one colour.
inline CDibObject* NewSolidObject(int w, int h, uint32_t argb) {
    auto* object = new CDibObject;
    object->SetBitmap(Filled32(w, h, argb).release());
    return object;
}

// An item (count 0) at (x, y) showing the drawable.
inline CObjItem* NewItem(CDibObject* object, int x, int y, int transparency = 0) {
    auto* item = new CObjItem;
    item->SetObject(object);
    item->m_nX = x;
    item->m_nY = y;
    item->m_nTransparency = transparency;
    return item;
}

// Draws into a list of calls.
class CMarkRecorder : public CMarkCanvas {
public:
    struct SCall {
        std::string what;
        RECT rect{};
        POINT from{}, to{};
        COLORREF colour = 0;
        int icon = 0;
    };
    void FillRect(const RECT& rect, COLORREF colour) override {
        calls.push_back({"rect", rect, {}, {}, colour, 0});
    }
    void FillEllipse(const RECT& rect, COLORREF colour) override {
        calls.push_back({"ellipse", rect, {}, {}, colour, 0});
    }
    void DrawDottedLine(POINT from, POINT to, COLORREF colour) override {
        calls.push_back({"line", {}, from, to, colour, 0});
    }
    void DrawIcon(int iconId, const RECT& rect) override {
        calls.push_back({"icon", rect, {}, {}, 0, iconId});
    }
    std::vector<SCall> calls;
};
