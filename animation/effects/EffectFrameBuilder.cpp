#include "animation/effects/EffectFrameBuilder.h"

#include "animation/effects/EffectItemSet.h"
#include "animation/effects/StepItemBuild.h"
#include "model/app/VantoraApp.h"
#include "model/commands/AddFramesCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/DibObject.h"
#include "platform/Hooks.h"
#include "platform/LongJob.h"
#include "platform/SystemMemory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

const char* const kBuildingFramesText = "Building frames...";
const char* const kBuildFramesFailedText = "Building new frames with the specified effect failed!";

namespace {

template <class T> struct ReleaseRef {
    void operator()(T* p) const { p->Release(); }
};
// One counted reference, taken when the pointer is adopted.
template <class T> using RefPtr = std::unique_ptr<T, ReleaseRef<T>>;
template <class T> RefPtr<T> Adopt(T* p) {
    if (p)
        p->AddRef();
    return RefPtr<T>(p);
}

uint64_t ItemBytes(const CObjItem* item) {
    const CDibObject* drawable = item ? item->GetObject() : nullptr;
    if (!drawable)
        return 0;
    uint64_t bytes = 0;
    if (const BITMAPINFOHEADER* image = drawable->GetBitmap())
        bytes += GetDibTotalSize(image);
    if (const BITMAPINFOHEADER* shadow = drawable->GetShadowBitmap())
        bytes += GetDibTotalSize(shadow);
    return bytes;
}

uint64_t FrameBytes(const CAnimFrame* frame, const CObjItem* except = nullptr) {
    uint64_t bytes = 0;
    for (const CObjItem* item : frame->m_ObjList)
        if (item != except)
            bytes += ItemBytes(item);
    return bytes;
}

std::string Megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu",
                  static_cast<unsigned long long>((bytes + (1u << 20) - 1) >> 20));
    return text;
}

void ReportTooLarge(uint64_t need, uint64_t available) {
    AfxMessageBox("Building these frames needs about " + Megabytes(need) +
                      " MB of memory, more than half of the " + Megabytes(available) +
                      " MB still available. Choose fewer frames or make the banner smaller.",
                  MB_OK | MB_ICONEXCLAMATION);
}

void ReportFailure() {
    AfxMessageBox(kBuildFramesFailedText, MB_OK | MB_ICONSTOP);
}

// The status bar's progress over one build; ended however the build ends.
class CBuildProgress {
public:
    CBuildProgress() : m_pDisplay(GetProgressDisplay()) {
        if (m_pDisplay) {
            m_pDisplay->SetRange(0, 100);
            m_pDisplay->Begin(kBuildingFramesText);
        }
    }
    ~CBuildProgress() { End(); }
    void SetPos(int pos) {
        if (m_pDisplay)
            m_pDisplay->SetPos(pos);
    }
    void End() {
        if (m_pDisplay)
            m_pDisplay->End();
        m_pDisplay = nullptr;
    }

private:
    IProgressDisplay* m_pDisplay;
};

// The build before it touches the document: new frames in creation order, and the step items
// that go on top of existing frames, each list in the order they go there.
struct SStagedFrames {
    std::vector<RefPtr<CAnimFrame>> newFrames;
    std::map<CAnimFrame*, CObjItemList> additions;
};

// What the staged frames and step items would add to the document, within its limits or not.
ELimit CheckStaged(const CVantoraDoc& doc, const SStagedFrames& staged) {
    std::vector<CAnimFrame*> frames;
    std::vector<CObjItem*> added;
    for (const RefPtr<CAnimFrame>& frame : staged.newFrames) {
        frames.push_back(frame.get());
        added.insert(added.end(), frame->m_ObjList.begin(), frame->m_ObjList.end());
    }
    for (const auto& [frame, items] : staged.additions)
        added.insert(added.end(), items.begin(), items.end());
    if (const ELimit limit = CheckAddFrames(doc, frames); limit != ELimit::kNone)
        return limit;
    return CheckAddObjects(doc, added);
}

// A step item gets a default name for its drawable. One that shows the drawable of a document
// object (a still or moved copy of it) leaves that object's name alone: renaming it would change
// an existing object outside the undo list.
void NameStepItem(CObjItem& step, const CObjItem& source, bool sourceInDocument) {
    CDibObject* drawable = step.GetObject();
    if (drawable && !(sourceInDocument && drawable == source.GetObject()))
        drawable->GetDefaultName();
}

// A copy of the item with a copy of its drawable under a new default name. Given an earlier copy
// of the same item, the drawable copies that one's render instead of rendering again.
RefPtr<CObjItem> CopyItemForFrame(const CObjItem& item, const CObjItem* rendered = nullptr) {
    RefPtr<CObjItem> copy = Adopt(new CObjItem(item));
    if (const CDibObject* object = item.GetObject()) {
        const CDibObject* earlier = rendered ? rendered->GetObject() : nullptr;
        auto* drawable = earlier ? CDibObject::CopyRendered(*earlier) : new CDibObject(*object);
        copy->SetObject(drawable);
        drawable->GetDefaultName();
    }
    return copy;
}

RefPtr<CAnimFrame> NewEmptyFrame(int delay) {
    RefPtr<CAnimFrame> frame = Adopt(new CAnimFrame);
    frame->m_wDelay = WORD(std::clamp(delay, 0, 0xFFFF));
    return frame;
}

} // namespace

SEffectFrameSettings SEffectFrameSettings::FromApp() {
    const CVantoraApp* app = AfxGetApp();
    return {app->m_nGeneratedFramesCount, app->m_nGeneratedFramesDelay,
            app->m_nGeneratedKeyFrameDelay};
}

EEffectBuildMode GetEffectBuildMode(const CTransitionEffect& item, int currentIndex,
                                    int frameCount) {
    if (!item.HasFlags(EffectFlags::kObjectChosen))
        return EEffectBuildMode::kFrame;
    if (item.HasFlags(EffectFlags::kWithinFrame))
        return EEffectBuildMode::kWithinFrame;
    if (item.IsEntering() ? currentIndex <= 0 : currentIndex >= frameCount - 1)
        return EEffectBuildMode::kWithinFrame;
    return EEffectBuildMode::kBetweenFrames;
}

uint64_t EstimateEffectBuildBytes(const CAnimation& frames, int currentIndex,
                                  const CObjItem& source, EEffectBuildMode mode, bool entering,
                                  int count) {
    const uint64_t n = uint64_t(std::max(count, 0));
    const uint64_t step = ItemBytes(&source);
    // The renderers hold a few images of the source's size while a step is made.
    uint64_t need = n * step + 4 * step;
    const int frameCount = frames.GetFrameCount();
    if (currentIndex < 0 || currentIndex >= frameCount)
        return need;
    const CAnimFrame* current = frames.GetFrame(currentIndex);
    switch (mode) {
    case EEffectBuildMode::kFrame:
        break;
    case EEffectBuildMode::kWithinFrame:
        need += n * FrameBytes(current, current->m_SelList.GetTail());
        break;
    case EEffectBuildMode::kBetweenFrames: {
        // Steps that find no frame before (entering) or after (leaving) go into copies of the
        // first or the last frame.
        const int64_t existing = entering ? currentIndex : frameCount - 1 - currentIndex;
        const uint64_t copies = uint64_t(std::max<int64_t>(0, int64_t(n) - existing));
        const CAnimFrame* copied = frames.GetFrame(entering ? 0 : frameCount - 1);
        need += copies * FrameBytes(copied);
        break;
    }
    }
    return need;
}

CEffectFrameBuilder::~CEffectFrameBuilder() {
    ReleaseSnapshot();
}

BOOL CEffectFrameBuilder::TakeFrameSnapshot(const CAnimFrame* frame, int width, int height) {
    ReleaseSnapshot();
    if (!frame)
        return FALSE;
    DibPtr image(frame->RenderToDib(nullptr, width, height));
    if (!image)
        return FALSE;
    try {
        auto item = std::make_unique<CObjItem>();
        item->SetObject(NewImageDrawable(std::move(image), POINT{0, 0}));
        m_pSnapshot = SafeAddRef(item.release());
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

void CEffectFrameBuilder::ReleaseSnapshot() {
    SafeRelease(m_pSnapshot);
}

CObjItem* CEffectFrameBuilder::GetStepSource(const CTransitionEffect& item,
                                             const CAnimFrame* frame) const {
    if (!item.HasFlags(EffectFlags::kObjectChosen))
        return m_pSnapshot;
    return frame ? frame->m_SelList.GetTail() : nullptr;
}

CObjItem* CEffectFrameBuilder::GetStepImage(CTransitionEffect* item, const CAnimFrame* frame,
                                            int step, int n) const {
    if (!item)
        return nullptr;
    return GetEffectStepItem(item, GetStepSource(*item, frame), step, n);
}

EEffectBuildResult
CEffectFrameBuilder::ApplyEffectToFrames(CVantoraDoc& doc, CAnimFrame* current,
                                         CTransitionEffect& item,
                                         const SEffectFrameSettings& settings) const {
    const int index = doc.FindFrame(current);
    CObjItem* source = index >= 0 ? GetStepSource(item, current) : nullptr;
    if (!source) {
        ReportFailure();
        return EEffectBuildResult::kNoSource;
    }
    const int frameCount = doc.GetFrameCount();
    const int n = settings.count;
    const bool entering = item.IsEntering();
    const EEffectBuildMode mode = GetEffectBuildMode(item, index, frameCount);
    // Each step shows at most the source's image: what the document may take is asked before
    // anything is rendered, and asked again of the frames as made.
    const CDibObject* drawable = source->GetObject();
    if (!CanAddFrames(doc, n, drawable ? drawable->GetWidth() : 0,
                      drawable ? drawable->GetHeight() : 0))
        return EEffectBuildResult::kTooLarge;
    if (const uint64_t available = GetAvailableMemory()) {
        const uint64_t need = EstimateEffectBuildBytes(doc, index, *source, mode, entering, n);
        if (need > available / 2) {
            ReportTooLarge(need, available);
            return EEffectBuildResult::kTooLarge;
        }
    }

    IFramesListView* view = doc.GetFramesListView();
    std::unique_ptr<CAddFramesCmd> command;
    SStagedFrames staged;
    std::vector<std::pair<int, CAnimFrame*>> inserts;
    CAnimFrameList newSelection;
    CBuildProgress progress;
    try {
        // The step of pass k; leaving, the last pass shows nothing (the object is gone).
        auto stepOf = [&](int k) -> RefPtr<CObjItem> {
            if (!entering && k + 1 == n)
                return nullptr;
            CObjItem* step = GetEffectStepItem(&item, source, entering ? k : k + 1, n);
            if (!step || step == source)
                return nullptr;
            RefPtr<CObjItem> held = Adopt(step);
            NameStepItem(*held, *source, mode != EEffectBuildMode::kFrame);
            return held;
        };
        std::vector<const CObjItem*> firstCopies;
        // In place: the steps copy and name the document's own objects, whose counts the
        // window's thread must not see change under it; the window still paints at each step.
        RunLongJob(EJobThread::kCaller, [&] {
            for (int k = 0; k < n; ++k) {
                RefPtr<CObjItem> step = stepOf(k);
                switch (mode) {
                case EEffectBuildMode::kFrame: {
                    RefPtr<CAnimFrame> frame = NewEmptyFrame(settings.delay);
                    frame->m_ObjList.AddTail(step.get());
                    staged.newFrames.push_back(std::move(frame));
                    break;
                }
                case EEffectBuildMode::kWithinFrame: {
                    // The other objects are rendered for the first frame; the later frames copy
                    // those renders (firstCopies, held by the first frame).
                    const bool first = k == 0;
                    RefPtr<CAnimFrame> frame = NewEmptyFrame(settings.delay);
                    size_t i = 0;
                    for (CObjItem* object : current->m_ObjList) {
                        if (object == source) {
                            frame->m_ObjList.AddTail(step.get());
                        } else {
                            RefPtr<CObjItem> copy =
                                CopyItemForFrame(*object, first ? nullptr : firstCopies[i]);
                            if (first)
                                firstCopies.push_back(copy.get());
                            frame->m_ObjList.AddTail(copy.get());
                        }
                        i += object == source ? 0 : 1;
                    }
                    staged.newFrames.push_back(std::move(frame));
                    break;
                }
                case EEffectBuildMode::kBetweenFrames: {
                    const int j = entering ? k - n + index : k + index + 1;
                    if (j >= 0 && j < frameCount) {
                        if (step)
                            staged.additions[doc.GetFrame(j)].AddTail(step.get());
                        break;
                    }
                    // No frame there: a copy of the first or last frame as it stands before the
                    // build, so steps never pile up in the copies.
                    const CAnimFrame* model = doc.GetFrame(entering ? 0 : frameCount - 1);
                    RefPtr<CAnimFrame> frame = Adopt(model->Duplicate());
                    frame->m_ObjList.AddTail(step.get());
                    frame->m_wDelay = WORD(std::clamp(settings.delay, 0, 0xFFFF));
                    staged.newFrames.push_back(std::move(frame));
                    break;
                }
                }
                progress.SetPos(int((int64_t(k) + 1) * 100 / n));
            }
        });

        if (const ELimit limit = CheckStaged(doc, staged); limit != ELimit::kNone) {
            progress.End();
            ReportLimit(limit);
            return EEffectBuildResult::kTooLarge;
        }

        // The state before the change, for Undo.
        command = std::make_unique<CAddFramesCmd>(current, current->m_wDelay);
        for (CAnimFrame* frame : doc.GetFrames()) {
            command->AddSavedFrame(frame);
            command->AddFrameObjects(frame);
        }
        if (view)
            for (CAnimFrame* frame : view->GetSelection())
                command->AddFrame(frame);

        // Where the new frames go: entering before the current frame (or before the frames
        // that receive steps), leaving after it.
        int p = index;
        if (mode == EEffectBuildMode::kBetweenFrames)
            p = entering ? std::max(0, index - n) : std::min(index + n, frameCount - 1);
        int count = frameCount;
        inserts.reserve(staged.newFrames.size());
        for (const RefPtr<CAnimFrame>& frame : staged.newFrames) {
            if (entering) {
                inserts.emplace_back(p++, frame.get());
            } else {
                ++p;
                inserts.emplace_back(std::min(p, count), frame.get());
            }
            ++count;
            newSelection.AddTail(frame.get());
        }
        doc.ReserveFrames(count);
        // The last step that can fail: from here on nothing allocates.
        doc.m_UndoManager.AddCommand(command.get());
        command.release();
    } catch (const std::bad_alloc&) {
        progress.End();
        ReportFailure();
        return EEffectBuildResult::kFailed;
    }
    progress.End();

    for (const auto& [at, frame] : inserts)
        doc.InsertFrameAt(at, frame);
    for (auto& [frame, items] : staged.additions)
        frame->m_ObjList.Splice(items);
    if (view && !inserts.empty()) {
        view->ClearSelection();
        view->GetSelection().Splice(newSelection);
    }
    current->m_wDelay = WORD(std::clamp(settings.keyDelay, 0, 0xFFFF));

    doc.SetModifiedFlag(TRUE);
    CAnimFrame* shown = view ? view->GetSelection().GetTail() : nullptr;
    if (!shown)
        shown = inserts.empty() ? current : inserts.back().second;
    doc.UpdateAllViews(nullptr, kHintFrames, shown);
    return EEffectBuildResult::kBuilt;
}
