/*
 * Brings frames or an image object from files into the document, and shifts selected frames within
 * it. Both imports load into a separate CAnimation first, so a file that fails to load adds
 * nothing to the document, and they hand over their undo command once something was added.
 * MoveSelectedFrames just replaces the frame order; the undo step and the view update are left to
 * its caller.
 */
#include "animation/import/DocFrameOperations.h"

#include "animation/import/AnimationImport.h"
#include "animation/import/UnifyFrameObjects.h"
#include "model/commands/FrameArray.h"
#include "model/commands/FramesCmd.h"
#include "model/commands/ObjectsCmd.h"
#include "model/document/BrowseImage.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"
#include "model/limits/DocLimitChecks.h"
#include "model/object/ContentKinds.h"
#include "model/object/DefaultNames.h"
#include "model/object/DibObject.h"
#include "platform/Hooks.h"
#include "platform/LongJob.h"

#include <algorithm>
#include <memory>

namespace {

// Loads the file into the container, which nothing else uses, as a long job.
BOOL LoadApart(CAnimation& loader, const std::string& path) {
    BOOL loaded = FALSE;
    // The job writes loaded through a reference to this stack frame, so it has to be finished when
    // RunLongJob returns.
    RunLongJob(EJobThread::kWorker, [&] { loaded = LoadAnimationFile(loader, path, 0); });
    return loaded;
}

} // namespace

BOOL AddFramesFromFiles(CVantoraDoc& doc, const std::vector<std::string>& paths) {
    CAnimation loader;
    // One command, filled with the order and selection before the first file is read, covers all
    // the files as a single undo step.
    auto command = std::make_unique<CFramesCmd>(kAddFrame);
    for (CAnimFrame* frame : doc.GetFrames())
        command->AddSavedFrame(frame);
    IFramesListView* view = doc.GetFramesListView();
    if (view)
        for (CAnimFrame* frame : view->GetSelection())
            command->AddFrame(frame);

    // The position runs on across files: from 2, a file of two frames fills 3 and 4, and the next
    // file starts at 5. A skipped file does not advance it. When the current frame is not found it
    // starts at -1, so the first new frame goes to the front.
    int at = doc.FindFrame(doc.GetEditViewFrame());
    bool loaded = false;
    CAnimFrame* lastAdded = nullptr;
    for (const std::string& path : paths) {
        loader.RemoveAll();
        if (!LoadApart(loader, path)) {
            ReportImageLoadFailure(path);
            continue;
        }
        // Frames that would take the banner past a limit stay out, as a file that fails does.
        if (!CanAddFrames(doc, loader.GetFrames())) {
            loader.RemoveAll();
            continue;
        }
        loaded = true;
        // Cleared again for each file that is added, so the frames of the last such file end up
        // selected.
        if (view)
            view->ClearSelection();
        for (CAnimFrame* frame : loader.GetFrames()) {
            ++at;
            if (at == doc.GetFrameCount())
                doc.AddFrame(frame);
            else
                doc.InsertFrameAt(at, frame);
            frame->MakeImageElements();
            if (view)
                view->SelectFrame(frame);
            lastAdded = frame;
        }
        loader.RemoveAll();
    }
    // When no file added a frame, the command is discarded with its unique_ptr and the document is
    // not marked modified.
    if (!loaded)
        return FALSE;
    doc.m_UndoManager.AddCommand(command.release());
    doc.SetModifiedFlag(TRUE);
    CAnimFrame* shown = view ? view->GetSelection().GetTail() : lastAdded;
    doc.UpdateAllViews(nullptr, kHintFrames, shown);
    return TRUE;
}

void MoveSelectedFrames(CVantoraDoc& doc, IFramesListView& view, int n, BOOL towardsFront) {
    const CAnimFrameList& selection = view.GetSelection();
    const std::vector<CAnimFrame*> frames = doc.GetFrames();
    std::vector<CAnimFrame*> order;
    order.reserve(frames.size());
    for (CAnimFrame* frame : frames)
        if (!selection.Contains(frame))
            order.push_back(frame);
    // Selected frames go back in ascending order, so each insert lands behind those already placed
    // and does not shift them. Moving B and D of A B C D E forward by 1 starts from A C E: B at 2
    // gives A C B E, then D at 4 gives A C B E D.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!selection.Contains(frames[i]))
            continue;
        // Signed 64-bit arithmetic lets i - n go below zero and be clamped; in size_t it would
        // wrap to a huge index.
        const int64_t target = towardsFront ? int64_t(i) - n : int64_t(i) + n;
        // The callers' steps keep every target in range; anything else stays at an end rather
        // than writing outside the array.
        const int64_t t = std::clamp<int64_t>(target, 0, int64_t(order.size()));
        order.insert(order.begin() + t, frames[i]);
    }
    ReplaceFrameArray(doc, order);
}

BOOL AddImageObjectsFromFiles(CVantoraDoc& doc, const std::string& path, std::string* refusal) {
    CAnimFrame* current = doc.GetEditViewFrame();
    if (!current)
        return FALSE;
    auto command = std::make_unique<CObjectsCmd>(current, kAddImageObject);
    // The frame's state is saved before the item joins its list and the selection is replaced.
    command->SaveFrameState();
    CAnimation loader;
    if (!LoadApart(loader, path)) {
        ReportImageLoadFailure(path);
        return FALSE;
    }
    UnifyFrameObjects(loader);
    // Just the first item of the first frame is used; a file that yields none ends in FALSE.
    CObjItem* item = loader.GetFrameCount() > 0 ? loader.GetFrame(0)->GetFirstItem() : nullptr;
    if (!item || !ReportLimit(CheckAddObjects(doc, {&item, 1}), refusal))
        return FALSE;
    if (CDibObject* object = item->GetObject()) {
        object->m_strName = NewImageObjectName();
        // Content that is already there is kept. If no element can be made, the object keeps its
        // kind and the content stays unset, yet the item is still added.
        if (!object->GetContent()) {
            // The element takes the drawable's image block over, as for imported frames.
            if (CElementBase* element =
                    NewImageElement(object->GetBitmap(), item->m_nX, item->m_nY)) {
                object->m_nKind = CDibObject::kImage;
                object->SetContent(element);
            }
        }
    }
    current->m_ObjList.AddUnique(item);
    doc.m_UndoManager.AddCommand(command.release());
    doc.SetModifiedFlag(TRUE);
    current->m_SelList.ReleaseAll();
    current->m_SelList.AddTail(item);
    doc.UpdateAllViews(nullptr, kHintProperty, nullptr);
    return TRUE;
}
