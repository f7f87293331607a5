/*
 * Schedules a preview update on the preview window around the page, if there is one.
 */
#include "animation/ui/CompressionSetting.h"

#include "animation/ui/PreviewImageFrameWnd.h"
#include "qel/controls/WindowMessages.h"

void RefreshPreviewOf(const QWidget* page) {
    if (CPreviewImageFrameWnd* frame = FindAncestor<CPreviewImageFrameWnd>(page))
        frame->SchedulePreviewUpdate();
}
