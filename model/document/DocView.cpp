#include "model/document/DocView.h"

#include "model/frame/AnimFrameList.h"

void IFramesListView::SelectFrame(CAnimFrame* frame) {
    GetSelection().AddTail(frame);
}

void IFramesListView::ClearSelection() {
    GetSelection().ReleaseAll();
}
