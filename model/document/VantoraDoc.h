// CVantoraDoc: the one document of the program: the frame container with the banner size and
// the frames, the banner background object, and the undo history. It builds new banners, opens
// and saves project files with progress, resizes the canvas and tells its views what changed.
#pragma once

#include "model/document/Document.h"
#include "model/frame/Animation.h"
#include "model/undo/UndoManager.h"
#include "platform/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CDocProgress;
class CFile;
class CFileImageSource;
class CImageSourceList;
class CObjItem;
class CResImageSource;
class CShapeElement;
class CShapePathGear;

class CVantoraDoc : public CDocument, public CAnimation {
public:
    // No background, empty history; becomes the current document.
    CVantoraDoc();
    // What an open reads a project into, apart from the document in use: it never becomes the
    // current document, and the JPEG background colour it reads stays its own.
    struct SApart {};
    explicit CVantoraDoc(SApart);
    // Releases the background and every command, then the frames.
    ~CVantoraDoc() override;

    // Frames released, history cleared, background released, the application's JPEG background
    // colour back to white; views told with hint 1 and no frame.
    void DeleteContents() override;
    // A Rectangle background of the configured new-banner size and colour and one empty frame;
    // views told with hint 1.
    BOOL OnNewDocument() override;
    // Reads the project file with progress as a long job (platform/LongJob.h), into a document
    // apart, then takes its contents and the path's name. The document and its views stay as
    // they were until the read is complete. When the read fails the document becomes what
    // OnNewDocument makes, untitled, and then says "Loading the project from file '<name>'
    // failed!". FALSE when the file does not open at all, the read fails, or the document
    // read has no frame.
    BOOL OnOpenDocument(const std::string& path) override;
    // Writes the project into a new file beside the target, as a long job, and puts it in the
    // target's place only once complete, so a failed save leaves the target as it was. Clears
    // the modified flag on success; "Saving the project to file '<name>' failed!" on failure.
    BOOL OnSaveDocument(const std::string& path) override;

    // The application's JPEG background colour; a document apart has its own.
    COLORREF GetJpegBackground() const;
    void SetJpegBackground(COLORREF colour);
    // Exchanges the frames, banner size and export settings, background and JPEG background
    // colour with the other document; views, path, title, history and modified flag stay.
    void SwapContents(CVantoraDoc& other);

    // Replaces the background with a shape of the kind covering width x height, filled with
    // the colour, unstroked and without bevel; FALSE (no background) when it does not render.
    BOOL CreateNewBanner(int width, int height, int shapeKind, COLORREF colour);
    // Fits the background outline to the banner (less the stroke width, at least 1 x 1),
    // places and renders it; FALSE when the render fails (the old image stays). TRUE without a
    // background.
    BOOL FitBackgroundToBanner();
    // Blends the background's image at banner position (0, 0) onto the destination as items are
    // drawn at that zoom, without its shadow; nothing without a background.
    void DrawBackground(BITMAPINFOHEADER* dst, POINT dstPos, int zoom) const;
    // Resizes the banner with an undo command and fits the background; TRUE when resized.
    // Nothing when the size does not change, a side lies outside 1..2000, or the background at
    // the new size would pass one of the document's limits (CanRenderObject, the limit named).
    BOOL ResizeCanvas(int width, int height);

    // The first view of each kind, or null.
    IEditView* GetEditView() const { return FindView<IEditView>(); }
    IFramesListView* GetFramesListView() const { return FindView<IFramesListView>(); }
    IMainView* GetMainView() const { return FindView<IMainView>(); }
    IEffectsRenderView* GetEffectsRenderView() const { return FindView<IEffectsRenderView>(); }
    // The frame the editing view shows; null without an editing view.
    CAnimFrame* GetEditViewFrame() const;

    // The first image source with that key used by the background, then by the items of every
    // frame in order; null when none.
    CFileImageSource* FindFileImageSource(int64_t fileTime, uint32_t size,
                                          const std::string& path) const;
    CResImageSource* FindResImageSource(int32_t number) const;
    // The built-in image for an edit: the document's own source of it when that has pixels,
    // else a new one (count 0) from the image packs; null, said in a message, when it cannot
    // be made.
    CResImageSource* GetBuiltinImageForEdit(int32_t number) const;
    // True when a built-in image in use has no pixels (it could not be made when read).
    bool LacksBuiltinImage() const;
    // Every file image in use, once (the project writer's image table).
    void CollectImageSources(CImageSourceList& list) const;
    // Gives the file images in use the pixels loaded into the list (the project readers).
    void BindImageSources(const CImageSourceList& list);
    // After loading: drawables without content get their shadow rebuilt, drawables with
    // content but no image are rendered; each drawable once, on every core, and a shape whose
    // content was read from the same record as another's takes a copy of that one's render.
    void RenderMissingBitmaps();

    // Reverses the frames selected in the frames list among the places they occupy; nothing
    // without a frames list.
    void ReverseSelectedFrames();
    // The same for the given frames: unlisted frames keep their places.
    void ReverseFramesAmong(const std::vector<CAnimFrame*>& frames);

    // A background thumbnail of the Preset Objects bar (42204..42249: image id - 42052,
    // 43356..43406: id - 43000): the background's fill becomes that built-in image with one
    // "Modify Filled Image" command, pushed even when the fill already shows it. FALSE, nothing
    // changed, without a background, when the image cannot be loaded (said in a message) or
    // does not render.
    BOOL OnFillByImageIndex(UINT id);

    // Edit > Undo and Redo: run the command and set the modified flag; nothing without one.
    // The frame whose objects the command changes is shown first when another one is.
    void OnEditUndo();
    void OnEditRedo();
    // The frame holding the change of a step: the frame it names, else the first frame holding
    // one of its items (the shown frame before any other); null for steps on frames or the
    // banner and for items in no frame.
    CAnimFrame* FindFrameEditedBy(const CUndoCmd& command) const;

    CObjItem* GetBackgroundItem() const { return m_pBackground; }
    // Makes the item (or none) the background: the new one referenced, the old one released.
    void SetBackgroundItem(CObjItem* item);
    // The background's shape element and preset-shape outline, or null.
    CShapeElement* GetBackgroundElement() const;
    CShapePathGear* GetBackgroundOutline() const;

    CUndoManager m_UndoManager;

protected:
    // The last frame of the frames selection is the frame the views show: a frame that an
    // update brings on screen becomes the whole selection unless it is its last frame already.
    void OnUpdatingViews(int hint, CAnimFrame* frame) override;

    // The project file's reader, into the emptied document given (one apart from this one),
    // and writer, reporting progress; FALSE or an exception on failure. Either may run on a
    // job's worker: neither touches views or shows a message.
    virtual BOOL ReadProjectFile(CFile& file, CVantoraDoc& into, CDocProgress& progress);
    virtual BOOL WriteProjectFile(CFile& file, CDocProgress& progress);

private:
    // Shows the frame the step changes, as a click in the frames list does, when the editing
    // view or the frames selection is on another one.
    void ShowFrameEditedBy(const CUndoCmd& command);
    // Releases the frames and resets the application's JPEG background colour with them.
    void ResetFrames();
    // A fresh banner of the configured size and colour with the given background shape and one
    // empty frame; FALSE when the background does not render (no frame added then).
    BOOL BuildDefaultBanner(int shapeKind);
    // Visits the background item, then every item of every frame in order, until the visitor
    // returns true; true when it did.
    bool ForEachItem(const std::function<bool(CObjItem*)>& visit) const;

    CObjItem* m_pBackground = nullptr; // one counted reference
    const bool m_bApart = false;
    COLORREF m_crApartJpegBackground = 0xFFFFFF;
};

// The document the program works on: the one constructed last and not yet destroyed, documents
// apart aside.
CVantoraDoc* GetCurrentDoc();

// The export name of the document's title (see the title overload); empty without a document.
std::string GetDefaultExportName(const CVantoraDoc* doc);
