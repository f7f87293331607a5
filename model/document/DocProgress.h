// CDocProgress: the progress of project open and save and of the image exports and imports,
// shown with a caption on the status bar's progress control (the platform progress display).
// It pumps no messages.
#pragma once

#include "qel/imageio/QelImageIOProgress.h"

#include <string>

class CDocProgress : public CQelImageIOProgress {
public:
    explicit CDocProgress(std::string caption = {}) : m_strCaption(std::move(caption)) {}

    // Position 0, then the caption shown.
    void Begin() override;
    void SetRange(int lower, int upper) override;
    // Stores the position and shows it.
    void SetPos(int pos) override;
    void End() override;

    const std::string& GetCaption() const { return m_strCaption; }

private:
    std::string m_strCaption;
};
