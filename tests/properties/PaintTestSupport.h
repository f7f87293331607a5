// Helpers of the property bar tests: an application with its gradient presets and the built-in
// image packs, a banner document whose editing view reloads the bar under test after every
// update (as the program's editing view reloads the properties bar), small shape objects, a
// bar that records the messages its pages send, and image files made on the spot.
#pragma once

#include "dib/DibTestUtil.h"
#include "model/app/VantoraApp.h"
#include "model/document/DocView.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/image/ResourceLibrary.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/undo/UndoManager.h"
#include "model/undo/UndoRefresh.h"
#include "platform/Hooks.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/CurrentObjItem.h"
#include "qel/imageio/QelImageIO.h"
#include "widgets/FileChooser.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// The whole DIB, header and pixels; empty for none.
inline std::vector<BYTE> DibBytes(const BITMAPINFOHEADER* dib) {
    if (!dib)
        return {};
    const BYTE* p = reinterpret_cast<const BYTE*>(dib);
    return {p, p + GetDibTotalSize(dib)};
}

// One message a page sent to its bar.
struct SMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A bar that only records what its pages report.
class CRecordingBar : public CAttachedObjDialogBar {
public:
    CRecordingBar() : CAttachedObjDialogBar(nullptr, 0) {}
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override {
        m_Messages.push_back({msg, wParam, lParam});
        return 0;
    }
    std::vector<SMessage> m_Messages;
};

// The editing view of the tests: after every update it reloads the bar, as the program does.
class CReloadingView : public IEditView {
public:
    void OnUpdate(IDocView*, int hint, CAnimFrame*) override {
        m_Hints.push_back(hint);
        if (m_pBar)
            m_pBar->UpdateFromObject(g_pCurrentObjItem);
    }
    CAnimFrame* GetCurrentFrame() const override { return nullptr; }

    CAttachedObjDialogBar* m_pBar = nullptr;
    std::vector<int> m_Hints;
};

// Holds one counted reference while it lives.
template <class T> class CHeld {
public:
    explicit CHeld(T* p = nullptr) : m_p(p) {
        if (m_p)
            m_p->AddRef();
    }
    ~CHeld() {
        if (m_p)
            m_p->Release();
    }
    CHeld(const CHeld&) = delete;
    CHeld& operator=(const CHeld&) = delete;
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }

private:
    T* m_p;
};

// The application, the packs and a new 468 x 60 banner with white background.
class CPaintSession {
public:
    CPaintSession() {
        m_App.BuildGradientPresets();
        m_pResources = CResourceLibrary::Load(std::string(VANTORA_BINARY_DIR) + "/res/" +
                                              kResourceLibraryFileName);
        SetResourceLibrary(m_pResources.get());
        m_Doc.AddView(&m_View);
        m_Doc.OnNewDocument();
        g_pCurrentObjItem = nullptr;
        SetMessageBoxHook([this](const std::string& text, UINT) {
            m_Messages.push_back(text);
            return IDOK;
        });
    }
    ~CPaintSession() {
        SetMessageBoxHook({});
        g_pCurrentObjItem = nullptr;
        m_Doc.m_UndoManager.Clear();
        m_Doc.RemoveView(&m_View);
        SetResourceLibrary(nullptr);
        SetFileChooser({});
    }
    CPaintSession(const CPaintSession&) = delete;
    CPaintSession& operator=(const CPaintSession&) = delete;

    CVantoraDoc& Doc() { return m_Doc; }
    // Puts the item into the first frame, where the document finds the images it uses.
    CObjItem* Place(CObjItem* item) {
        m_Doc.GetFrame(0)->m_ObjList.AddTail(item);
        return item;
    }
    CReloadingView& View() { return m_View; }
    bool HasPacks() const { return m_pResources != nullptr; }
    // Removes the packs, as when the resource library is missing.
    void DropPacks() { SetResourceLibrary(nullptr); }

    std::string UndoText() const { return m_Doc.m_UndoManager.GetUndoMenuState().text; }
    std::string RedoText() const { return m_Doc.m_UndoManager.GetRedoMenuState().text; }
    int UndoCount() const { return m_Doc.m_UndoManager.GetUndoCount(); }
    // The texts of the message boxes shown so far.
    const std::vector<std::string>& Messages() const { return m_Messages; }

private:
    CVantoraApp m_App;
    std::unique_ptr<CResourceLibrary> m_pResources;
    CReloadingView m_View;
    CVantoraDoc m_Doc;
    std::vector<std::string> m_Messages;
};

// A rectangle of the size at (left, top) (count 0), filled red, stroked blue with the width, no
// bevel; rendered and placed unless told not to.
inline CObjItem* NewShapeItem(double width, double height, double strokeWidth = 0.0,
                              double left = 10, double top = 10, bool render = true) {
    CShapePathGear* outline = CreateShapePathGear(0, width, height);
    outline->m_dLeft = left;
    outline->m_dTop = top;
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    element->m_nBevelOn = 0;
    element->m_dStrokeWidth = strokeWidth;
    element->m_FillPaint.m_crColor = RGB(200, 0, 0);
    element->m_StrokePaint.m_crColor = RGB(0, 0, 200);
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(element);
    auto* item = new CObjItem;
    item->SetObject(object);
    if (render) {
        RenderItem(item);
        PositionItem(item);
    }
    return item;
}

inline CShapeElement* ShapeOfItem(const CObjItem* item) {
    return item && item->GetObject() ? dynamic_cast<CShapeElement*>(item->GetObject()->GetContent())
                                     : nullptr;
}

// The drawable's image equals a fresh render of its element.
inline bool MatchesFreshRender(const CObjItem* item) {
    CElementBase* element = item->GetObject()->GetContent();
    DibPtr fresh(element->Render());
    const BITMAPINFOHEADER* shown = item->GetObject()->GetBitmap();
    if (!fresh || !shown)
        return !fresh && !shown;
    return fresh->biWidth == shown->biWidth && fresh->biHeight == shown->biHeight &&
           Pixels(fresh.get()) == Pixels(shown);
}

// Writes a w x h 32-bit picture of one colour to a file of the format.
inline bool WriteImageFile(const QString& path, LONG format, int w, int h, uint32_t argb) {
    DibPtr dib = Filled32(w, h, argb);
    CQelImageInfoPack pack;
    pack.SetPath(path.toStdString());
    pack.m_nFormat = format;
    pack.m_pDib = dib.get();
    const bool ok = SaveImage(&pack, nullptr) == QEL_OK;
    pack.m_pDib = nullptr;
    return ok;
}

// Types the text over the edit's value and commits it with Enter, as the user does.
inline void TypeInto(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Answers the next file dialogs with the paths, in order; an empty path cancels.
inline void AnswerFileDialogs(QStringList answers) {
    auto queue = std::make_shared<QStringList>(std::move(answers));
    SetFileChooser([queue](const FileChooserRequest&) -> QStringList {
        if (queue->isEmpty())
            return {};
        const QString path = queue->takeFirst();
        return path.isEmpty() ? QStringList() : QStringList{path};
    });
}
