/*
 * Gives the frames list its default selection steps, built on GetSelection.
 */
#include "model/document/DocView.h"

#include "model/frame/FramesSelection.h"

void IFramesListView::SelectFrame(CAnimFrame* frame) {
    GetSelection().AddTail(frame);
}

void IFramesListView::ClearSelection() {
    GetSelection().ReleaseAll();
}
