/*
 * Shows the current frame and turns window events into calls on the active tool. Mouse events
 * record the pointer and button state and go on to the tool, which draws its feedback back through
 * paintEvent and may capture the mouse across events. Document updates arrive in OnUpdate, which
 * switches the frame, refits the scroll area and refreshes the properties bar. The tool, the
 * capture flag and the frame depend on one another, so whatever changes the tool, zoom, frame,
 * focus or visibility goes through CancelTool first.
 */
#include "shell/EditBannerView.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/edit/SelectionEdits.h"
#include "model/frame/AnimFrame.h"
#include "shell/AppShell.h"
#include "shell/BannerCanvas.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditTool.h"
#include "shell/MainFrame.h"
#include "shell/ProgressStatusBar.h"
#include "shell/ViewCanvas.h"
#include "widgets/FrameDrawing.h"
#include "widgets/SelectionListener.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kStatusMessageMs = 5000;

// buttons() holds the state after the event, so MK_LBUTTON is missing from the flags of the
// release that lets the left button go.
UINT MouseFlags(const QMouseEvent* event) {
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Rounds down instead of towards zero: -0.5 becomes -1, so a point just left of or above the
// window stays negative, which AutoScroll tests for. The clamp comes before the cast because
// converting a double outside the integer's range is undefined.
POINT ClientPoint(const QMouseEvent* event) {
    const QPointF p = event->position();
    return POINT{LONG(std::clamp(std::floor(p.x()), double(INT32_MIN), double(INT32_MAX))),
                 LONG(std::clamp(std::floor(p.y()), double(INT32_MIN), double(INT32_MAX)))};
}

// The composed banner rows, top first, into the image at the position; the image shows them
// opaque whatever their alpha.
void CopyToImage(const BITMAPINFOHEADER* dib, QImage& image, QPoint at) {
    // Nothing is clipped here: the caller must pass a 32-bit picture that fits the image at this
    // position. Row y of the source lands in row at.y() + y.
    for (int y = 0; y < dib->biHeight; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(GetDibRow(dib, y));
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < dib->biWidth; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
}

} // namespace

CEditBannerView::CEditBannerView(QWidget* parent) : COriginalView(parent) {
    // The mouse lands on the viewport, but keys are handled by the view, so the viewport passes
    // its focus on. Tracking delivers moves with no button held, which the cursor and drawings by
    // clicks need.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusProxy(this);
    viewport()->setMouseTracking(true);
}

CEditBannerView::~CEditBannerView() {
    // The tool is cancelled while the frame is still held. The watcher is taken off before the
    // reference is released, since the frame may live on with other owners and must not call a
    // destroyed view.
    CancelTool();
    if (m_pFrame)
        m_pFrame->m_SelList.SetWatcher(nullptr);
    SafeRelease(m_pFrame);
}

CVantoraDoc* CEditBannerView::Document() const {
    return GetCurrentDoc();
}

void CEditBannerView::SetCurrentFrame(CAnimFrame* frame) {
    if (frame == m_pFrame)
        return;
    // The old frame is still current here, so the tool ends its work on the frame it began on.
    // Setting the same frame again returns above and leaves a drag running.
    CancelTool();
    if (m_pFrame)
        m_pFrame->m_SelList.SetWatcher(nullptr);
    ReplaceRef(m_pFrame, frame);
    if (m_pFrame)
        m_pFrame->m_SelList.SetWatcher(this);
    emit selectionChanged();
}

void CEditBannerView::OnUpdate(IDocView*, int hint, CAnimFrame* frame) {
    // A null frame is taken at its word under this hint and leaves the view empty; under the
    // objects hint it means no change of frame.
    if (hint == kHintFrames) {
        SetCurrentFrame(frame);
        UpdateScrollSizes();
        UpdateImageRect();
    } else if (hint == kHintObjects && frame) {
        SetCurrentFrame(frame);
    }
    RefreshPropertiesBarForSelection();
    viewport()->update();
}

void CEditBannerView::OnInitialUpdate() {
    COriginalView::OnInitialUpdate();
    // The pickers below only show their items; the select tool stays active until a command
    // chooses another.
    SetTool(GetSelectTool(), 0);
    if (auto* compose = FindComposeFrame(this)) {
        compose->SetShapeItem(11);
        compose->SetSymbolItem(1064);
        compose->SetCurveItem(900);
    }
}

CViewMapping CEditBannerView::GetMapping() const {
    // The mapping is a snapshot of zoom, banner and scroll position. Fetch a new one after
    // scrolling or zooming.
    CViewMapping mapping;
    mapping.m_nZoom = m_nZoom;
    mapping.m_rcBanner = m_rcBanner;
    const QPoint scroll = GetScrollPosition();
    mapping.m_ptScroll = POINT{scroll.x(), scroll.y()};
    return mapping;
}

POINT CEditBannerView::ClientToScroll(POINT client) const {
    return GetMapping().ClientToScroll(client);
}

POINT CEditBannerView::DocFromView(POINT scroll) const {
    return GetMapping().DocFromView(scroll);
}

SViewPoint CEditBannerView::DocToView(POINT doc) const {
    return GetMapping().DocToView(doc);
}

SViewRect CEditBannerView::DocToViewRect(const SViewRect& doc) const {
    return GetMapping().DocToViewRect(doc);
}

RECT CEditBannerView::ScrollToClient(const SViewRect& scroll) const {
    return GetMapping().ScrollToClient(scroll,
                                       RECT{0, 0, viewport()->width(), viewport()->height()});
}

void CEditBannerView::AutoScroll(POINT client) {
    const CVantoraDoc* doc = Document();
    if (!doc)
        return;
    const CViewMapping mapping = GetMapping();
    const SViewPoint first = mapping.DocToView(POINT{0, 0});
    const SViewPoint last = mapping.DocToView(POINT{doc->m_nWidth - 1, doc->m_nHeight - 1});
    // Both corners of the banner are brought to client coordinates: a negative left or top means
    // that part of it is hidden beyond that edge. Without that test a drag could scroll on into
    // the empty margin.
    const int64_t left = first.x - mapping.m_ptScroll.x, top = first.y - mapping.m_ptScroll.y;
    const int64_t right = last.x - mapping.m_ptScroll.x, bottom = last.y - mapping.m_ptScroll.y;
    const int64_t width = viewport()->width(), height = viewport()->height();

    // Tells whether the bar really moved; at its limit it does not, and no repaint is asked for.
    // In a window 400 wide, a pointer at 420 asks for 20 to the right, cut to the bar's range.
    auto scrollBy = [this](QScrollBar* bar, int64_t delta) {
        const int64_t target =
            std::clamp<int64_t>(int64_t(bar->value()) + delta, bar->minimum(), bar->maximum());
        if (target == bar->value())
            return false;
        bar->setValue(int(target));
        return true;
    };
    bool scrolled = false;
    if (client.x < 0 && left < 0)
        scrolled |= scrollBy(horizontalScrollBar(), client.x);
    else if (client.x >= width && right > width)
        scrolled |= scrollBy(horizontalScrollBar(), client.x - width);
    if (client.y < 0 && top < 0)
        scrolled |= scrollBy(verticalScrollBar(), client.y);
    else if (client.y > height && bottom > height)
        scrolled |= scrollBy(verticalScrollBar(), client.y - height);
    if (scrolled)
        viewport()->update();
}

void CEditBannerView::SetTool(CEditTool* tool, int mode) {
    // The old tool must be cancelled while it is still m_pTool. Choosing the active tool again
    // also ends what it had under way.
    CancelTool();
    m_pTool = tool;
    m_nMode = mode;
}

void CEditBannerView::CancelTool() {
    // Called even when nothing is under way, so a tool's Cancel has to bear that. The capture is
    // released here whether or not the tool did so itself.
    if (m_pTool)
        m_pTool->Cancel(this);
    ReleaseCapture();
}

bool CEditBannerView::IsDragging() const {
    // Either sign is enough: a tool may hold the mouse without these flags, and a drag may be
    // armed without the capture.
    return m_bCaptured ||
           (ToolDragState().flags & (SToolDragState::kArmed | SToolDragState::kFeedback));
}

bool CEditBannerView::IsDrawingByClicks() const {
    return m_bCaptured && !m_bButtonDown;
}

// Points kept by a tool are in the old zoom's scroll coordinates: anything under way ends.
void CEditBannerView::OnZoomChanging() {
    CancelTool();
}

void CEditBannerView::OnZoomIn() {
    const int zoom = m_nZoom + 1;
    // Zoom values skip 0 and -1, as 1 is actual size and -2 is one half. From -2 the sum is -1,
    // which becomes 1; from -3 it is -2 and stands.
    SetZoom(zoom == -1 ? 1 : zoom);
}

void CEditBannerView::OnZoomOut() {
    // The same gap crossed downwards: 1 goes straight to -2, while 2 gives 1 and -2 gives -3.
    SetZoom(m_nZoom == 1 ? -2 : m_nZoom - 1);
}

void CEditBannerView::OnActualSize() {
    SetZoom(1);
}

void CEditBannerView::SetCapture() {
    if (m_bCaptured)
        return;
    m_bCaptured = true;
    viewport()->grabMouse();
}

void CEditBannerView::ReleaseCapture() {
    if (!m_bCaptured)
        return;
    // Cleared before the grab is given up, so that an ungrab event raised by this very release is
    // not taken in viewportEvent for a loss of the mouse.
    m_bCaptured = false;
    viewport()->releaseMouse();
}

void CEditBannerView::InvalidateScrollRect(const SViewRect& scroll) {
    const RECT client = ScrollToClient(scroll);
    if (client.right > client.left && client.bottom > client.top)
        viewport()->update(client.left, client.top, client.right - client.left,
                           client.bottom - client.top);
}

void CEditBannerView::InvalidateView() {
    viewport()->update();
}

void CEditBannerView::RefreshPropertiesBar(CObjItem* item) {
    if (m_pSelectionListener)
        m_pSelectionListener->OnSelectionChanged(item);
}

void CEditBannerView::RefreshPropertiesBarForSelection() {
    RefreshPropertiesBar(m_pFrame ? m_pFrame->m_SelList.GetTail() : nullptr);
}

void CEditBannerView::ActivatePropertiesTab(int index) {
    if (m_pSelectionListener)
        m_pSelectionListener->OnShowPropertiesTab(index);
}

void CEditBannerView::ShowStatusMessage(const std::string& text) {
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        if (CProgressStatusBar* bar = frame->GetStatusBar())
            bar->showMessage(QString::fromStdString(text), kStatusMessageMs);
}

void CEditBannerView::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect().intersected(viewport()->rect());
    if (clip.isEmpty())
        return;
    // Two coordinate systems meet here: clip is in the window, clipScroll the same area in scroll
    // coordinates. With a scroll position of (100, 0), a clip at (10, 20) becomes (110, 20), and
    // that point is pixel (0, 0) of the image.
    const QRect clipScroll = clip.translated(GetScrollPosition());
    QImage image(clip.size(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    QPainter painter(&image);
    // Drawn before the painter is shifted, so the scroll offset is passed as an argument.
    FillHatchedBackdrop(painter, image.rect(), -clipScroll.topLeft());

    const CVantoraDoc* doc = Document();
    if (m_pFrame && doc) {
        painter.translate(-clipScroll.left(), -clipScroll.top());
        const QRect banner(m_rcBanner.left, m_rcBanner.top, m_rcBanner.right - m_rcBanner.left,
                           m_rcBanner.bottom - m_rcBanner.top);
        const QColor face = palette().color(QPalette::Button);
        DrawSunkenFrame(painter, banner.adjusted(-2, -2, 2, 2),
                        RGB(face.red(), face.green(), face.blue()));
        // A repaint of the margin alone composes nothing but still shows marks and feedback.
        const QRect shown = banner & clipScroll;
        if (!shown.isEmpty()) {
            // QRect's right() and bottom() are the last pixels inside, while RECT ends one past
            // them, hence the + 1. With the banner's left at 10 and pixels 10 to 59 shown, the
            // area runs from 0 to 50.
            const RECT area{shown.left() - banner.left(), shown.top() - banner.top(),
                            shown.right() + 1 - banner.left(), shown.bottom() + 1 - banner.top()};
            if (DibPtr part = ComposeBannerArea(*doc, m_pFrame, m_nZoom, area)) {
                // The painter must let go of the image before its rows are written directly.
                // Beginning again resets the transformation, so the shift is repeated for the
                // marks and feedback.
                painter.end();
                CopyToImage(part.get(), image, shown.topLeft() - clipScroll.topLeft());
                painter.begin(&image);
                painter.translate(-clipScroll.left(), -clipScroll.top());
            }
        }
        // Marks come after the picture, and the tool's feedback after the marks, so each lies on
        // top of the one before.
        CPainterMarkCanvas marks(painter, clipScroll);
        m_pFrame->DrawSelectionMarks(&marks, POINT{m_rcBanner.left, m_rcBanner.top}, m_nZoom);
        if (m_pTool) {
            // Whatever the tool sets on the painter is undone by the restore.
            painter.save();
            painter.setClipRect(clipScroll);
            m_pTool->DrawFeedback(this, painter);
            painter.restore();
        }
    }
    painter.end();
    QPainter target(viewport());
    target.drawImage(clip.topLeft(), image);
}

void CEditBannerView::mousePressEvent(QMouseEvent* event) {
    // Recorded for any button, though only the left one reaches the tool.
    m_ptMouse = ClientPoint(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_bButtonDown = true;
    if (m_pTool)
        m_pTool->OnLButtonDown(this, MouseFlags(event), ClientPoint(event));
}

void CEditBannerView::mouseMoveEvent(QMouseEvent* event) {
    // Updated before the tool is asked for a cursor, because GetCursor is given no point and can
    // only ask the view for it.
    m_ptMouse = ClientPoint(event);
    // The one cursor of this point: tools set none themselves.
    const std::optional<QCursor> cursor =
        m_pTool ? m_pTool->GetCursor(this) : std::optional<QCursor>();
    if (cursor)
        viewport()->setCursor(*cursor);
    else
        viewport()->unsetCursor();
    if (m_pTool)
        m_pTool->OnMouseMove(this, MouseFlags(event), ClientPoint(event));
}

void CEditBannerView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the tool hears of the release. If the tool keeps the capture past this point,
    // IsDrawingByClicks becomes true until the next press.
    m_bButtonDown = false;
    if (m_pTool)
        m_pTool->OnLButtonUp(this, MouseFlags(event), ClientPoint(event));
}

void CEditBannerView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double-click stands for the second press.
    if (event->button() != Qt::LeftButton)
        return;
    m_bButtonDown = true;
    if (m_pTool)
        m_pTool->OnLButtonDblClk(this, MouseFlags(event), ClientPoint(event));
}

void CEditBannerView::keyPressEvent(QKeyEvent* event) {
    // A drag keeps the positions from its start and records them on release: a nudge in
    // between would leave undo steps through places the objects never stood.
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                       event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (arrow && IsDragging())
        return;
    const CVantoraApp* app = AfxGetApp();
    // Without an application object the arrows move by 1.
    const int stepX = app ? app->m_nArrowStepX : 1;
    const int stepY = app ? app->m_nArrowStepY : 1;
    switch (event->key()) {
    case Qt::Key_Up:
        MoveSelectionBy(0, -stepY);
        return;
    case Qt::Key_Down:
        MoveSelectionBy(0, stepY);
        return;
    case Qt::Key_Left:
        MoveSelectionBy(-stepX, 0);
        return;
    case Qt::Key_Right:
        MoveSelectionBy(stepX, 0);
        return;
    case Qt::Key_Escape:
        CancelTool();
        return;
    default:
        COriginalView::keyPressEvent(event);
    }
}

void CEditBannerView::MoveSelectionBy(int dx, int dy) {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame || m_pFrame->m_SelList.IsEmpty())
        return;
    MoveSelectedObjects(*doc, *m_pFrame, POINT{dx, dy});
}

void CEditBannerView::focusOutEvent(QFocusEvent* event) {
    // Keys such as Escape no longer arrive once the focus is gone, so a drag or drawing ends here,
    // even one that waits between clicks.
    CancelTool();
    COriginalView::focusOutEvent(event);
}

void CEditBannerView::hideEvent(QHideEvent* event) {
    // A hidden view that kept the grab would keep the mouse from the other widgets.
    CancelTool();
    COriginalView::hideEvent(event);
}

bool CEditBannerView::viewportEvent(QEvent* event) {
    // Another window took the mouse from a tool that still holds it.
    if (event->type() == QEvent::UngrabMouse && m_bCaptured) {
        // The grab is already lost: with the flag down, ReleaseCapture inside CancelTool has
        // nothing to release, and only the tool's own state is cleared.
        m_bCaptured = false;
        CancelTool();
    }
    return COriginalView::viewportEvent(event);
}
