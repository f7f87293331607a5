/*
 * Keeps the document's background, frames, banner size and undo history in step with one another
 * and with the views. Every change of background goes through SetBackgroundItem, which keeps both
 * the reference and the render tally right. A new document is emptied first, then given a rendered
 * background and one frame, and only then shown. Edits record their undo command and set the
 * modified flag, while undo and redo first bring the affected frame on screen. View updates that
 * name a frame also pass through OnUpdatingViews, which moves the frames list selection to it.
 */
#include "model/document/VantoraDoc.h"

#include "model/app/VantoraApp.h"
#include "model/commands/FrameArray.h"
#include "model/commands/ResizeBannerCmd.h"
#include "model/element/ShapeElement.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "model/limits/RenderTally.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/ReadLimits.h"
#include "model/undo/UndoCmd.h"
#include "platform/SystemMemory.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

CVantoraDoc* g_pCurrentDoc = nullptr;

// The background outline covering a banner of width x height, less the stroke, at least 1 x 1.
void FitOutline(CShapePathGear& outline, const CShapeElement& element, int width, int height) {
    // The stroke comes off once per side length: a 300 wide banner with a stroke of 2 gives an
    // outline of 298, and a stroke of 400 gives 1 rather than a negative width.
    const double stroke = element.m_dStrokeWidth;
    outline.m_dWidth = std::max(1.0, double(uint32_t(width)) - stroke);
    outline.m_dHeight = std::max(1.0, double(uint32_t(height)) - stroke);
}

} // namespace

CVantoraDoc* GetCurrentDoc() {
    return g_pCurrentDoc;
}

CVantoraDoc::CVantoraDoc() {
    // The tally must exist before the first SetBackgroundItem, which uses it without a null check.
    KeepRenderTally();
    g_pCurrentDoc = this;
}

CVantoraDoc::CVantoraDoc(SApart) : m_bApart(true) {
    // Its contents, and their count, become the document's in use.
    KeepRenderTally();
}

CVantoraDoc::~CVantoraDoc() {
    // Goes through the setter rather than a plain release so that the background also leaves the
    // render tally.
    SetBackgroundItem(nullptr);
    m_UndoManager.Clear();
    // Destroying a document apart, or one since superseded, leaves the current one in place. When
    // the current one goes the pointer becomes null and does not fall back to an earlier document.
    if (g_pCurrentDoc == this)
        g_pCurrentDoc = nullptr;
    // The frames go with the container, after this: their memory is handed back once they have.
    RemoveAll();
    ReleaseFreeMemory();
}

COLORREF CVantoraDoc::GetJpegBackground() const {
    return m_bApart ? m_crApartJpegBackground : AfxGetApp()->m_crJpegBackground;
}

void CVantoraDoc::SetJpegBackground(COLORREF colour) {
    if (m_bApart)
        m_crApartJpegBackground = colour;
    else
        AfxGetApp()->m_crJpegBackground = colour;
}

void CVantoraDoc::SwapContents(CVantoraDoc& other) {
    CAnimation::SwapContents(other);
    std::swap(m_pBackground, other.m_pBackground);
    // The colour goes through the accessors because each side may keep it in a different place: a
    // document apart in its own member, any other in the application.
    const COLORREF jpegBackground = GetJpegBackground();
    SetJpegBackground(other.GetJpegBackground());
    other.SetJpegBackground(jpegBackground);
}

void CVantoraDoc::ResetFrames() {
    RemoveAll();
    SetJpegBackground(0xFFFFFF);
}

void CVantoraDoc::DeleteContents() {
    ResetFrames();
    m_UndoManager.Clear();
    SetBackgroundItem(nullptr);
    CDocument::DeleteContents();
    // The views let go of the frames that are gone before anything can repaint them.
    UpdateAllViews(nullptr, kHintFrames, nullptr);
    // What the old contents held goes back to the system, not only to the allocator.
    ReleaseFreeMemory();
}

BOOL CVantoraDoc::BuildDefaultBanner(int shapeKind) {
    const CVantoraApp* app = AfxGetApp();
    if (!CreateNewBanner(app->m_nNewBannerWidth, app->m_nNewBannerHeight, shapeKind,
                         app->m_crNewBannerFill))
        return FALSE;
    // The frame is added only after the background has rendered, so a failure returns with no
    // frame added.
    AddFrame(new CAnimFrame);
    m_nWidth = app->m_nNewBannerWidth;
    m_nHeight = app->m_nNewBannerHeight;
    return TRUE;
}

BOOL CVantoraDoc::OnNewDocument() {
    if (IMainView* view = GetMainView())
        view->OnDocumentReplacing();
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!BuildDefaultBanner(PathGearType::Rectangle))
        return FALSE;
    // The frame passed is the one BuildDefaultBanner has just appended.
    UpdateAllViews(nullptr, kHintFrames, GetFrame(GetFrameCount() - 1));
    return TRUE;
}

BOOL CVantoraDoc::CreateNewBanner(int width, int height, int shapeKind, COLORREF colour) {
    // The old background goes first, so each failure below leaves the document without one.
    SetBackgroundItem(nullptr);
    CShapePathGear* outline = CreateShapePathGear(shapeKind, width, height);
    if (!outline)
        return FALSE;
    auto* element = new CShapeElement;
    // This reference keeps the element alive while it is set up and rendered. It is dropped on
    // both ways out: after a failed render, and once the object has been given the element.
    element->AddRef();
    element->SetPathGear(outline);
    element->m_bFilled = 1;
    element->m_dStrokeWidth = 0.0;
    element->m_FillPaint.m_crColor = colour;
    element->m_nBevelOn = 0;
    BITMAPINFOHEADER* image = element->Render();
    if (!image) {
        element->Release();
        return FALSE;
    }
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetBitmap(image, TRUE);
    object->SetContent(element);
    element->Release();
    auto* item = new CObjItem;
    item->SetObject(object);
    SetBackgroundItem(item);
    return TRUE;
}

void CVantoraDoc::SetBackgroundItem(CObjItem* item) {
    // Setting the same item again must change neither its reference nor the tally.
    if (item == m_pBackground)
        return;
    // The new item is referenced before the old one is released, so it survives even if the old
    // one held the last other reference to something they share.
    SafeAddRef(item);
    // The old background leaves the count before it may go.
    CRenderTally* tally = GetRenderTally();
    if (m_pBackground)
        tally->CountItem(*m_pBackground, -1);
    if (item)
        tally->CountItem(*item, 1);
    SafeRelease(m_pBackground);
    m_pBackground = item;
}

CShapeElement* CVantoraDoc::GetBackgroundElement() const {
    // Each step may be missing, so the result is null without a background, without an object, or
    // when the content is not a shape element.
    CDibObject* object = m_pBackground ? m_pBackground->GetObject() : nullptr;
    return object ? dynamic_cast<CShapeElement*>(object->GetContent()) : nullptr;
}

CShapePathGear* CVantoraDoc::GetBackgroundOutline() const {
    CShapeElement* element = GetBackgroundElement();
    return element ? dynamic_cast<CShapePathGear*>(element->GetPathGear()) : nullptr;
}

BOOL CVantoraDoc::FitBackgroundToBanner() {
    CShapeElement* element = GetBackgroundElement();
    CShapePathGear* outline = GetBackgroundOutline();
    // A background without a preset-shape outline has nothing to fit, which counts as success.
    if (!element || !outline)
        return TRUE;
    FitOutline(*outline, *element, m_nWidth, m_nHeight);
    POINT origin{};
    // The origin is asked after the outline has its new size, since the item's position has to
    // match the image rendered from that outline.
    element->GetRenderOrigin(&origin);
    m_pBackground->m_nX = origin.x;
    m_pBackground->m_nY = origin.y;
    BITMAPINFOHEADER* image = element->Render();
    if (!image)
        return FALSE;
    m_pBackground->GetObject()->SetBitmap(image, TRUE);
    return TRUE;
}

void CVantoraDoc::DrawBackground(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const {
    CDibObject* object = m_pBackground ? m_pBackground->GetObject() : nullptr;
    if (!object || !object->GetBitmap())
        return;
    // The image is pinned to the banner's corner; the item's own m_nX and m_nY are not used here.
    BlendAtZoom(dst, dstPos, object->GetBitmap(), POINT{0, 0}, zoom, 0);
}

BOOL CVantoraDoc::ResizeCanvas(int width, int height) {
    auto inRange = [](int side) {
        return side >= ReadLimits::kMinBannerSide && side <= ReadLimits::kMaxBannerSide;
    };
    if (!inRange(width) || !inRange(height) || (width == m_nWidth && height == m_nHeight))
        return FALSE;
    // These stay 0 when the background has no preset-shape outline, and the command then records 0
    // x 0 for it.
    double outlineWidth = 0.0, outlineHeight = 0.0;
    if (CShapePathGear* outline = GetBackgroundOutline()) {
        outlineWidth = outline->m_dWidth;
        outlineHeight = outline->m_dHeight;
        // The background grows with the banner: asked at the new size, then given its own back.
        FitOutline(*outline, *GetBackgroundElement(), width, height);
        // The check reads the live outline, so the trial size is set on it and taken back whatever
        // the answer. A refused resize therefore changes nothing, and an accepted one still has
        // the old outline size for the undo command.
        const bool fits = CanRenderObject(*this, *m_pBackground);
        outline->m_dWidth = outlineWidth;
        outline->m_dHeight = outlineHeight;
        if (!fits)
            return FALSE;
    }
    // The command is made while the members still hold the old banner size, so it must come before
    // they are assigned.
    m_UndoManager.AddCommand(
        new CResizeBannerCmd(m_nWidth, m_nHeight, outlineWidth, outlineHeight));
    SetModifiedFlag(TRUE);
    m_nWidth = width;
    m_nHeight = height;
    FitBackgroundToBanner();
    UpdateAllViews(nullptr, kHintFrames, GetEditViewFrame());
    return TRUE;
}

CAnimFrame* CVantoraDoc::GetEditViewFrame() const {
    IEditView* view = GetEditView();
    return view ? view->GetCurrentFrame() : nullptr;
}

void CVantoraDoc::ReverseSelectedFrames() {
    IFramesListView* view = GetFramesListView();
    if (!view)
        return;
    const CAnimFrameList& selection = view->GetSelection();
    ReverseFramesAmong(std::vector<CAnimFrame*>(selection.begin(), selection.end()));
}

void CVantoraDoc::ReverseFramesAmong(const std::vector<CAnimFrame*>& frames) {
    std::vector<CAnimFrame*> order = GetFrames();
    auto listed = [&](int i) {
        return std::find(frames.begin(), frames.end(), order[size_t(i)]) != frames.end();
    };
    // Two indices close in from the ends, skip unlisted frames and swap the listed pairs. With A B
    // C D E and A, C, D listed, A and D swap; then lo passes B and meets hi at C, giving D B C A
    // E. An empty document starts with hi at -1 and ends at once.
    int lo = 0, hi = static_cast<int>(order.size()) - 1;
    for (;;) {
        while (lo < hi && !listed(lo))
            ++lo;
        while (hi > lo && !listed(hi))
            --hi;
        if (lo >= hi)
            break;
        std::swap(order[size_t(lo)], order[size_t(hi)]);
        ++lo;
        --hi;
    }
    // The order was worked out on a copy; the document's frames change only here, in one
    // replacement.
    ReplaceFrameArray(*this, order);
}

void CVantoraDoc::OnEditUndo() {
    const CUndoCmd* command = m_UndoManager.GetUndoCmd();
    if (!command)
        return;
    // The frame is looked up and shown before the step runs, while the items are still where the
    // command last left them.
    ShowFrameEditedBy(*command);
    m_UndoManager.Undo();
    SetModifiedFlag(TRUE);
}

void CVantoraDoc::OnEditRedo() {
    const CUndoCmd* command = m_UndoManager.GetRedoCmd();
    if (!command)
        return;
    ShowFrameEditedBy(*command);
    m_UndoManager.Redo();
    SetModifiedFlag(TRUE);
}

CAnimFrame* CVantoraDoc::FindFrameEditedBy(const CUndoCmd& command) const {
    // A named frame settles the matter: if it is no longer in the document the answer is null, and
    // the items are not searched.
    if (CAnimFrame* frame = command.GetEditedFrame())
        return FindFrame(frame) >= 0 ? frame : nullptr;
    const std::vector<CObjItem*> edited = command.GetEditedItems();
    if (edited.empty())
        return nullptr;
    // A set keeps the search to one lookup per item in each frame, however many items the command
    // edited.
    const std::unordered_set<const CObjItem*> items(edited.begin(), edited.end());
    auto holds = [&items](const CAnimFrame* frame) {
        return std::any_of(frame->m_ObjList.begin(), frame->m_ObjList.end(),
                           [&items](const CObjItem* item) { return items.count(item) != 0; });
    };
    // An item may stand in several frames: the one on screen needs no change of frame.
    CAnimFrame* shown = GetEditViewFrame();
    if (shown && FindFrame(shown) >= 0 && holds(shown))
        return shown;
    for (CAnimFrame* frame : GetFrames())
        if (holds(frame))
            return frame;
    return nullptr;
}

void CVantoraDoc::ShowFrameEditedBy(const CUndoCmd& command) {
    IEditView* view = GetEditView();
    CAnimFrame* frame = view ? FindFrameEditedBy(command) : nullptr;
    if (!frame)
        return;
    IFramesListView* list = GetFramesListView();
    // An update is sent if either the editing view or the tail of the list's selection is
    // elsewhere, as the two can differ.
    if (view->GetCurrentFrame() != frame || (list && list->GetSelection().GetTail() != frame))
        UpdateAllViews(nullptr, kHintObjects, frame);
}

void CVantoraDoc::OnUpdatingViews(int hint, CAnimFrame* frame) {
    if ((hint != kHintFrames && hint != kHintObjects) || !frame)
        return;
    IFramesListView* list = GetFramesListView();
    // A multiple selection already ending in this frame is kept whole. A frame not in the document
    // is ignored, so the list never gets one to select here.
    if (!list || list->GetSelection().GetTail() == frame || FindFrame(frame) < 0)
        return;
    list->ClearSelection();
    list->SelectFrame(frame);
}

std::string GetDefaultExportName(const CVantoraDoc* doc) {
    return doc ? GetDefaultExportName(doc->GetTitle()) : std::string();
}
