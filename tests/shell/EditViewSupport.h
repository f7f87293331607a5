// Helpers of the editing view's tests: the program started with a banner of a chosen size, the
// Compose tab's view, objects placed on the current frame, and real mouse events at banner
// points.
#pragma once

#include "ShellTestSupport.h"

#include "model/commands/ObjectsCmd.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/RefHolder.h"
#include "platform/Clipboard.h"
#include "platform/Hooks.h"
#include "shell/EditBannerView.h"
#include "shell/EditTool.h"

#include <QMouseEvent>

// A clipboard of the process's own while it lives.
struct SLocalClipboard {
    SLocalClipboard() { SetClipboardHook(&clipboard); }
    ~SLocalClipboard() { SetClipboardHook(nullptr); }
    CLocalClipboard clipboard;
};

class CEditViewSession {
public:
    explicit CEditViewSession(int width = 200, int height = 100) {
        QVERIFY(m_Session.Started());
        m_pView = dynamic_cast<CEditBannerView*>(Doc()->GetEditView());
        QVERIFY(m_pView);
        CVantoraDoc* doc = Doc();
        doc->m_nWidth = width;
        doc->m_nHeight = height;
        doc->FitBackgroundToBanner();
        doc->UpdateAllViews(nullptr, kHintFrames, doc->GetFrame(0));
        QVERIFY(QTest::qWaitForWindowExposed(m_Session.Frame()));
    }

    CEditBannerView* View() const { return m_pView; }
    QWidget* Viewport() const { return m_pView->viewport(); }
    CVantoraDoc* Doc() const { return m_Session.Doc(); }
    CAnimFrame* Frame() const { return m_pView->GetCurrentFrame(); }
    CShellSession& Session() { return m_Session; }
    CCommandRouter& Router() const { return m_Session.Router(); }
    int UndoCount() const { return Doc()->m_UndoManager.GetUndoCount(); }
    std::string UndoText() const { return Doc()->m_UndoManager.GetUndoMenuState().text; }
    std::vector<CObjItem*> Items() const {
        return {Frame()->m_ObjList.begin(), Frame()->m_ObjList.end()};
    }
    std::vector<CObjItem*> Selection() const {
        return {Frame()->m_SelList.begin(), Frame()->m_SelList.end()};
    }

    // A filled rectangle w x h at (x, y) on top of the current frame, not selected, with no
    // undo command.
    CObjItem* AddBox(double x, double y, double w, double h, COLORREF colour = RGB(200, 0, 0)) {
        TRefHolder<CShapeElement> element(new CShapeElement);
        element->m_nBevelOn = 0;
        element->m_FillPaint.m_crColor = colour;
        CShapePathGear* box = CreateShapePathGear(PathGearType::Rectangle, w, h);
        box->m_dLeft = x;
        box->m_dTop = y;
        element->SetPathGear(box);
        CObjItem* item = NewShapeItem(*Doc(), element.get());
        Frame()->m_ObjList.AddTail(item);
        m_pView->InvalidateView();
        return item;
    }

    // The client point of the banner pixel (x, y): its top-left corner at zoom 1 and below,
    // its centre when enlarged.
    QPoint ClientOf(int x, int y) const {
        const SViewPoint p = m_pView->DocToView(POINT{x, y});
        const QPoint scroll = m_pView->GetScrollPosition();
        const int half = m_pView->GetZoom() >= 2 ? m_pView->GetZoom() / 2 : 0;
        return QPoint(int(p.x) - scroll.x() + half, int(p.y) - scroll.y() + half);
    }

    void Press(QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(Viewport(), Qt::LeftButton, mods, at);
    }
    void Release(QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseRelease(Viewport(), Qt::LeftButton, mods, at);
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = {}) {
        Press(at, mods);
        Release(at, mods);
    }
    // A move as the window system sends it, with or without the left button held.
    void Move(QPoint at, bool held, Qt::KeyboardModifiers mods = {}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton, mods);
        QApplication::sendEvent(Viewport(), &move);
    }
    // Press, moves in steps with the button held, release.
    void Drag(QPoint from, QPoint to, int steps = 3, Qt::KeyboardModifiers mods = {}) {
        Press(from, mods);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * i / steps, true, mods);
        Release(to, mods);
    }
    // A double-click as the window system reports it: press, release, double-click, release.
    void DoubleClick(QPoint at) {
        Click(at);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, at);
        Release(at);
    }
    void Command(UINT id) { QVERIFY(Router().Execute(id)); }

private:
    CTempSettings m_Settings;
    CShellSession m_Session;
    CEditBannerView* m_pView = nullptr;
};
