// The document's operations on its frame array and on the objects of the current frame that
// the frames list and the editing view call: frames added from image or animation files,
// selected frames moved, and an image file added as an object. The frames selection comes from
// the frames list view (IFramesListView); the current frame from the editing view.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CVantoraDoc;
class IFramesListView;

// Loads each file as frames and inserts them, in file order, after the current frame (at the
// front without one); the frames of the last file that loaded become the frames selection.
// A file that fails to load is reported ("Load file <path> fail!") and skipped; so is a file
// whose frames would take the document past one of its limits (CanAddFrames, the limit named).
// One undo command covers every file. TRUE when at least one file was added; otherwise nothing
// changes.
BOOL AddFramesFromFiles(CVantoraDoc& doc, const std::vector<std::string>& paths);

// Moves every frame selected in the view n places towards the front or the back, selected
// frames keeping their order: n is the first selected frame's index for Move To First, the
// count of frames after the last selected one for Move To Last, and 1 for Previous and Next.
// A target beyond either end is held at that end. No undo command and no view update: the
// caller pushes and updates.
void MoveSelectedFrames(CVantoraDoc& doc, IFramesListView& view, int n, BOOL towardsFront);

// Adds the first image of the file as a new object on top of the current frame, named with the
// next "Image - %d" and made the only selected object, with one undo command. FALSE, nothing
// changed, without a current frame, when the file fails to load (reported as above), holds no
// image, or the object would pass one of the document's limits: the limit is named in *refusal
// when given, else in a message box (ReportLimit).
BOOL AddImageObjectsFromFiles(CVantoraDoc& doc, const std::string& path,
                              std::string* refusal = nullptr);
