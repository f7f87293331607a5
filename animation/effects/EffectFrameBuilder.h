// What the effects bar builds with the selected effect item: the snapshot of the current frame
// that frame mode transforms, the step items of the transition, and the frames that "OK -> Add
// to Animation" puts into the document as one undoable command.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

class CAnimation;
class CAnimFrame;
class CObjItem;
class CTransitionEffect;
class CVantoraDoc;

// The application's frame-generation settings a build uses.
struct SEffectFrameSettings {
    int count = 10;    // new steps (N), 1 .. 300
    int delay = 20;    // of every new frame, 1/100 s
    int keyDelay = 50; // of the frame the effect starts from
    // The values the application holds now.
    static SEffectFrameSettings FromApp();
};

// How the steps join the animation.
enum class EEffectBuildMode {
    kFrame,         // the whole frame, one new frame per step
    kWithinFrame,   // the selected object, in copies of the current frame
    kBetweenFrames, // the selected object, on top of the frames before or after the current one
};

// The item's mode for a current frame at that index: "between other frames" falls back to
// "within" when entering on the first frame or leaving on the last.
EEffectBuildMode GetEffectBuildMode(const CTransitionEffect& item, int currentIndex,
                                    int frameCount);

enum class EEffectBuildResult {
    kBuilt,
    kNoSource, // no snapshot, or no selected object in object mode; reported
    kTooLarge, // the frames would not fit into memory; reported
    kFailed,   // memory ran out part-way; reported, nothing changed
};

// The memory the build would hold: the step images, the object copies of the new frames and a
// few images of working space.
uint64_t EstimateEffectBuildBytes(const CAnimation& frames, int currentIndex,
                                  const CObjItem& source, EEffectBuildMode mode, bool entering,
                                  int count);

class CEffectFrameBuilder {
public:
    CEffectFrameBuilder() = default;
    CEffectFrameBuilder(const CEffectFrameBuilder&) = delete;
    CEffectFrameBuilder& operator=(const CEffectFrameBuilder&) = delete;
    ~CEffectFrameBuilder();

    // Replaces the snapshot with the frame rendered into one width x height image, held by an
    // item at (0, 0); FALSE, and no snapshot, when there is no frame or no image.
    BOOL TakeFrameSnapshot(const CAnimFrame* frame, int width, int height);
    void ReleaseSnapshot();
    CObjItem* GetSnapshot() const { return m_pSnapshot; }

    // What the item's steps transform: the snapshot in frame mode, the frame's selected object
    // (the last of its selection) in object mode; null when there is none.
    CObjItem* GetStepSource(const CTransitionEffect& item, const CAnimFrame* frame) const;
    // The item of step 0 .. n of the item's transition over the frame (see GetEffectStepItem):
    // the source itself at the key end, else a new item (count 0) or null.
    CObjItem* GetStepImage(CTransitionEffect* item, const CAnimFrame* frame, int step, int n) const;

    // Builds the item's frames from the current frame and records them as one command of the
    // document's undo list; the current frame gets the key delay. Every frame and step is made
    // apart from the document first, so a failure leaves the document and its undo list as
    // they were. Progress goes to the progress display; failures are reported by message box.
    EEffectBuildResult ApplyEffectToFrames(CVantoraDoc& doc, CAnimFrame* current,
                                           CTransitionEffect& item,
                                           const SEffectFrameSettings& settings) const;

private:
    CObjItem* m_pSnapshot = nullptr; // one counted reference
};

// The messages of a build.
extern const char* const kBuildingFramesText;    // the progress caption
extern const char* const kBuildFramesFailedText; // no source, or a failure part-way
