// Progress of the exports on the status bar's progress control (the platform progress display):
// a sink that the export phases step by fractions, and the progress object the colour
// quantiser reports its rows to.
#pragma once

#include "qel/transform/QelObjProgress.h"

#include <string>

// Shows one phase: a caption and a position between the base and the base plus the range.
class CStatusProgressSink {
public:
    virtual ~CStatusProgressSink() = default;

    // Range 0..range, the caption shown, the position set to the base.
    void Begin(const std::string& caption, int range, int base);
    // Position = the range times the fraction (0..1, truncated) plus the base.
    virtual void Step(double fraction);
    // Hides the progress display.
    void End();

    int m_nBase = 0;

private:
    int m_nLow = 0;
    int m_nHigh = 0;
};

// The quantiser's progress on the status bar: begin shows the caption at position 0, the range
// and positions go to the display, end hides it.
class CQuantizerProgress : public CQelObjProgress {
public:
    explicit CQuantizerProgress(std::string caption = {}) : m_strCaption(std::move(caption)) {}

    void Begin() override;
    void SetRange(int low, int high) override;
    void SetPos(int pos) override;
    void End() override;

private:
    std::string m_strCaption;
};

// The status bar's own calls: one phase shown with its caption at position 0 (range 0..100),
// a position, and the end of the display. Nothing happens without a display.
void BeginStatusProgress(const std::string& caption);
void SetStatusProgressPos(int pos);
void EndStatusProgress();
