// CResizeBannerCmd: undoes a canvas resize: the banner size and the background outline's size
// at the other end of the change.
#pragma once

#include "model/undo/UndoCmd.h"

#include <cstdint>

class CResizeBannerCmd : public CUndoCmd {
public:
    CResizeBannerCmd(int32_t bannerWidth, int32_t bannerHeight, double outlineWidth,
                     double outlineHeight);

    // The current document's banner size and background outline size change places with the
    // saved ones, the background is rendered again; views told with hint 1 and the editing
    // view's current frame.
    void Undo() override;
    void Redo() override;

    int32_t GetBannerWidth() const { return m_nBannerWidth; }
    int32_t GetBannerHeight() const { return m_nBannerHeight; }
    double GetOutlineWidth() const { return m_dOutlineWidth; }
    double GetOutlineHeight() const { return m_dOutlineHeight; }

private:
    int32_t m_nBannerWidth;
    int32_t m_nBannerHeight;
    double m_dOutlineWidth;
    double m_dOutlineHeight;
};
