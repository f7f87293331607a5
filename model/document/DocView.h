// How the document reaches its views. The GUI's views implement these interfaces; the model
// knows no more of them.
#pragma once

#include <string>

class CAnimFrame;
class CFramesSelection;

// View-update hints.
enum EViewHint : int {
    kHintFrames = 1,   // the frame array or the banner size changed; the frame is to be current
    kHintObjects = 2,  // the objects of one frame changed; the frame is that frame
    kHintProperty = 3, // a property of an object or of the banner changed; no frame
};

class IDocView {
public:
    virtual ~IDocView() = default;
    // One update of the document; sender is the view that caused it (not told) or null.
    virtual void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) = 0;
};

// The editing view: the frame it shows and edits.
class IEditView : public IDocView {
public:
    virtual CAnimFrame* GetCurrentFrame() const = 0;
};

// The main tab view: Compose, Effects and Preview.
class IMainView : public IDocView {
public:
    // Activates the Effects tab and selects the effect with this display name there.
    virtual void SelectEffect(const std::string& name) = 0;
    // The document's contents are about to give way to a new banner or a read project: the tab
    // on show lets go of what it shows of them.
    virtual void OnDocumentReplacing() = 0;
};

// The effects preview of the Effects tab.
class IEffectsRenderView : public IDocView {};

// The frames list: the selected frames, in the order they were selected, each held by a
// counted reference, with the anchor of a Shift range; the last one is the frame the other views
// show.
class IFramesListView : public IDocView {
public:
    virtual CFramesSelection& GetSelection() = 0;
    // Appends the frame to the selection with a reference.
    virtual void SelectFrame(CAnimFrame* frame);
    // Releases every selected frame and empties the selection.
    virtual void ClearSelection();
    // Repaints the list without an update of the document (frame delays changed).
    virtual void Invalidate() {}
};
