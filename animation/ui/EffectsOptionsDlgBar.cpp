/*
 * Builds the bar's controls and carries data between them, the effect items, the preview and the
 * application's settings. FillEffectList lists a frame's items with the list's signals blocked, so
 * its caller has to activate the item it returns, while a selection by the user or by name goes
 * through OnSelChangeEffectList, which swaps the active item itself. Clicks on the style controls
 * become flag bits in the previewed item through ChangeViewEffect, and EnableStyleControls goes
 * the other way, from flags to controls. Numeric edits arrive in deliver and are stored in the
 * application object. ApplyEffectToFrames hands the selected item to m_Builder, which also holds
 * the frame snapshot.
 */
#include "animation/ui/EffectsOptionsDlgBar.h"

#include "animation/ui/EffectOptionsPage.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsRenderView.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/ScrollingHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each id serves as the control's objectName and as its key in m_Controls; the ids of the three
// numeric edits also come back as wParam in deliver.
enum : int {
    kBarId = 1093,
    kEffectList = 1063,
    kApplyButton = 1067,
    kFrameRadio = 1064,
    kObjectRadio = 1065,
    kFadeCheck = 1066,
    kCountEdit = 1068,
    kDelayEdit = 1070,
    kEnterRadio = 1072,
    kExitRadio = 1073,
    kKeyDelayEdit = 1074,
    kOptionsGroup = 1076,
    kWithinRadio = 1175,
    kBetweenRadio = 1176,
};

constexpr int kListWidth = 170;
// A minimum, not a fixed width: PlaceOptionsPage may raise it for a wide page and
// DestroyOptionsPage sets it back.
constexpr int kOptionsWidth = 290;

QFrame* Separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

CEffectsOptionsDlgBar::CEffectsOptionsDlgBar(QWidget* parent) : QDockWidget(QString(), parent) {
    setObjectName(QString::number(kBarId));
    // Without any dock feature the user can neither close, move nor float the bar.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // A bar of controls, not a window: no title bar.
    setTitleBarWidget(new QWidget(this));
    CreateControls();
}

// The release runs in the destructor's body, while the items, the builder and the child widgets
// all still exist. Members are destroyed after the body and Qt deletes the children later still,
// so an item could not give back its page by then.
CEffectsOptionsDlgBar::~CEffectsOptionsDlgBar() {
    DeactivateCurrent();
    m_Builder.ReleaseSnapshot();
}

// Returns the control with its own type, so creation, registration and assignment to a member fit
// in one expression. Ids must be unique: a second control with the same id would replace the first
// in the map.
template <class T> T* CEffectsOptionsDlgBar::AddControl(T* control, int id) {
    control->setObjectName(QString::number(id));
    m_Controls[id] = control;
    return control;
}

void CEffectsOptionsDlgBar::CreateControls() {
    m_pContent = new QWidget(this);
    auto* row = new QHBoxLayout(m_pContent);
    row->setContentsMargins(6, 4, 6, 6);
    row->setSpacing(10);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Effects:"), m_pContent));
    m_pList = AddControl(new QListWidget(m_pContent), kEffectList);
    m_pList->setFixedWidth(kListWidth);
    listColumn->addWidget(m_pList);
    row->addLayout(listColumn);

    m_pOptions = AddControl(new QGroupBox(QStringLiteral("Options"), m_pContent), kOptionsGroup);
    m_pOptions->setMinimumWidth(kOptionsWidth);
    m_pOptionsLayout = new QGridLayout(m_pOptions);
    row->addWidget(m_pOptions, 1);

    auto* style = new QVBoxLayout;
    style->setSpacing(3);
    m_pFrameRadio = AddControl(
        new QRadioButton(QStringLiteral("Apply Effect to Frame"), m_pContent), kFrameRadio);
    m_pObjectRadio = AddControl(
        new QRadioButton(QStringLiteral("Apply Effect to Object"), m_pContent), kObjectRadio);
    m_pWithinRadio = AddControl(
        new QRadioButton(QStringLiteral("Transition within the current frame"), m_pContent),
        kWithinRadio);
    m_pBetweenRadio =
        AddControl(new QRadioButton(QStringLiteral("Transition between other frames"), m_pContent),
                   kBetweenRadio);
    m_pFadeCheck =
        AddControl(new QCheckBox(QStringLiteral("Fade in Fade out"), m_pContent), kFadeCheck);
    m_pEnterRadio =
        AddControl(new QRadioButton(QStringLiteral("Enter Scene"), m_pContent), kEnterRadio);
    m_pExitRadio =
        AddControl(new QRadioButton(QStringLiteral("Exit Scene"), m_pContent), kExitRadio);
    // All six radio buttons share the parent m_pContent, and Qt makes sibling radio buttons
    // exclusive by default. Without a group for each pair, checking Enter Scene would uncheck the
    // frame or object choice.
    for (auto [first, second] :
         {std::pair{m_pFrameRadio, m_pObjectRadio}, std::pair{m_pWithinRadio, m_pBetweenRadio},
          std::pair{m_pEnterRadio, m_pExitRadio}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(first);
        group->addButton(second);
    }
    style->addWidget(m_pFrameRadio);
    style->addWidget(m_pObjectRadio);
    // The two kinds of object transition belong to the object choice.
    for (QRadioButton* radio : {m_pWithinRadio, m_pBetweenRadio}) {
        auto* indented = new QHBoxLayout;
        indented->addSpacing(18);
        indented->addWidget(radio);
        style->addLayout(indented);
    }
    style->addWidget(Separator(m_pContent));
    style->addWidget(m_pFadeCheck);
    style->addWidget(Separator(m_pContent));
    style->addWidget(m_pEnterRadio);
    style->addWidget(m_pExitRadio);
    style->addStretch(1);
    row->addLayout(style);

    const CVantoraApp* app = AfxGetApp();
    auto* settings = new QGridLayout;
    settings->setVerticalSpacing(6);
    struct EditRow {
        // A reference to the member pointer, so the loop below fills m_pCountEdit and the others
        // through the table.
        CQelDigitalEdit*& edit;
        int id;
        const char* label;
        // Only label text; the limits that apply are minimum and maximum, so a changed range has
        // to be changed in both places.
        const char* range;
        int minimum, maximum, value;
    };
    const EditRow rows[] = {
        {m_pCountEdit, kCountEdit, "Frame Count:", "(1--300)", 1, 300,
         app->m_nGeneratedFramesCount},
        {m_pDelayEdit, kDelayEdit, "Frame Delay:", "(0--32767)", 0, 32767,
         app->m_nGeneratedFramesDelay},
        {m_pKeyDelayEdit, kKeyDelayEdit, "Key Frame Delay:", "(0--32767)", 0, 32767,
         app->m_nGeneratedKeyFrameDelay},
    };
    int line = 0;
    for (const EditRow& r : rows) {
        r.edit = AddControl(new CQelDigitalEdit(m_pContent, r.id), r.id);
        r.edit->SetRange(r.minimum, r.maximum);
        r.edit->SetPos(r.value);
        settings->addWidget(new QLabel(QString::fromUtf8(r.label), m_pContent), line, 0);
        settings->addWidget(r.edit, line, 1);
        settings->addWidget(new QLabel(QString::fromUtf8(r.range), m_pContent), line, 2);
        ++line;
    }
    // After the three edits line is 3: row 3 takes the spare height and the button goes into row
    // 4, across all three columns, at the bottom of the bar.
    settings->setRowStretch(line++, 1);
    m_pApplyButton = AddControl(
        new QPushButton(QStringLiteral("OK -> Add to Animation"), m_pContent), kApplyButton);
    settings->addWidget(m_pApplyButton, line, 0, 1, 3);
    row->addLayout(settings);
    setWidget(NewScrollingHost(m_pContent, this));

    // currentRowChanged also fires when code moves the selection, which is why the methods that do
    // so block the list's signals. The buttons below use clicked, which setChecked does not emit,
    // so showing an item's state never writes flags back into it.
    connect(m_pList, &QListWidget::currentRowChanged, this,
            [this](int) { OnSelChangeEffectList(); });
    connect(m_pObjectRadio, &QRadioButton::clicked, this, [this] {
        ChangeViewEffect(EffectFlags::kObjectChosen, 0);
        // ChangeViewEffect does not refresh the style controls, so the two transition choices are
        // enabled here, and disabled in the handler for Frame.
        m_pWithinRadio->setEnabled(true);
        m_pBetweenRadio->setEnabled(true);
    });
    connect(m_pFrameRadio, &QRadioButton::clicked, this, [this] {
        ChangeViewEffect(0, EffectFlags::kObjectChosen);
        m_pWithinRadio->setEnabled(false);
        m_pBetweenRadio->setEnabled(false);
    });
    connect(m_pFadeCheck, &QCheckBox::clicked, this, [this](bool checked) {
        ChangeViewEffect(checked ? EffectFlags::kFadeOn : 0, checked ? 0 : EffectFlags::kFadeOn);
    });
    // Enter and Exit share one bit: Exit is the absence of kEnterScene. Within and Between share
    // kWithinFrame in the same way.
    connect(m_pEnterRadio, &QRadioButton::clicked, this,
            [this] { ChangeViewEffect(EffectFlags::kEnterScene, 0); });
    connect(m_pExitRadio, &QRadioButton::clicked, this,
            [this] { ChangeViewEffect(0, EffectFlags::kEnterScene); });
    connect(m_pWithinRadio, &QRadioButton::clicked, this,
            [this] { ChangeViewEffect(EffectFlags::kWithinFrame, 0); });
    connect(m_pBetweenRadio, &QRadioButton::clicked, this,
            [this] { ChangeViewEffect(0, EffectFlags::kWithinFrame); });
    connect(m_pApplyButton, &QPushButton::clicked, this, [this] { ApplyEffectToFrames(); });
}

QWidget* CEffectsOptionsDlgBar::GetDlgItem(int id) const {
    const auto it = m_Controls.find(id);
    return it == m_Controls.end() ? nullptr : it->second;
}

// Null when the bar does not sit inside a CEffectsFrameWnd, so callers have to check the result.
CEffectsRenderView* CEffectsOptionsDlgBar::GetRenderView() const {
    const auto* frame = FindAncestor<CEffectsFrameWnd>(this);
    return frame ? frame->GetRenderView() : nullptr;
}

CAnimFrame* CEffectsOptionsDlgBar::GetCurrentFrame() const {
    const CVantoraDoc* doc = GetCurrentDoc();
    return doc ? doc->GetEditViewFrame() : nullptr;
}

bool CEffectsOptionsDlgBar::HasSelectedObject() const {
    const CAnimFrame* frame = GetCurrentFrame();
    return frame && !frame->m_SelList.IsEmpty();
}

// A row number is not an item index, because unlisted items are skipped. If items 0 and 1 are not
// listed, item 2 stands in row 0, and its index 2 is read from the entry's Qt::UserRole data.
CTransitionEffect* CEffectsOptionsDlgBar::GetSelectedItem() {
    const QListWidgetItem* entry = m_pList->currentItem();
    return entry ? m_Items.GetItem(entry->data(Qt::UserRole).toInt()) : nullptr;
}

CTransitionEffect* CEffectsOptionsDlgBar::FillEffectList(const CAnimFrame* frame,
                                                         const CTransitionEffect* keep) {
    // Clearing, adding and selecting would otherwise run OnSelChangeEffectList on a half-filled
    // list.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    if (!frame || frame->m_ObjList.IsEmpty()) {
        m_pFrameRadio->setChecked(true);
        m_pFadeCheck->setChecked(true);
        m_pEnterRadio->setChecked(true);
        EnableChildWindows(FALSE);
        return nullptr;
    }
    EnableChildWindows(TRUE);
    CVantoraApp* app = AfxGetApp();
    // Both are list rows, not item indexes; -1 means that the item was not listed.
    int selected = -1, kept = -1;
    for (int index = 0; index < kEffectItemCount; ++index) {
        const CTransitionEffect* item = m_Items.GetItem(index);
        if (!IsEffectItemListed(*item, *frame))
            continue;
        auto* entry = new QListWidgetItem(QString::fromStdString(item->GetName()), m_pList);
        entry->setData(Qt::UserRole, index);
        if (index == app->m_nRenderEffectIndex)
            selected = m_pList->count() - 1;
        if (item == keep)
            kept = m_pList->count() - 1;
    }
    // The kept item wins over the preselected one, and the application's setting stays as it was.
    if (kept >= 0) {
        m_pList->setCurrentRow(kept);
        return GetSelectedItem();
    }
    if (m_pList->count() == 0)
        return nullptr;
    // The preselected item is not listed on this frame, so the first entry replaces it in the
    // setting too. With the setting at 7 and item 2 in row 0, the setting becomes 2.
    if (selected < 0) {
        selected = 0;
        app->m_nRenderEffectIndex = m_pList->item(0)->data(Qt::UserRole).toInt();
    }
    m_pList->setCurrentRow(selected);
    return GetSelectedItem();
}

// Compares with the text shown in the list and takes the first match. With no current entry, as in
// an empty list, it does nothing.
void CEffectsOptionsDlgBar::SelectEffectByName(const std::string& name) {
    const QListWidgetItem* current = m_pList->currentItem();
    const QString wanted = QString::fromStdString(name);
    if (!current || current->text() == wanted)
        return;
    for (int row = 0; row < m_pList->count(); ++row) {
        if (m_pList->item(row)->text() != wanted)
            continue;
        {
            // Blocked so that the selection runs once, by the explicit call below, and not a
            // second time through the signal. The inner scope lifts the block before that call.
            const QSignalBlocker blocker(m_pList);
            m_pList->setCurrentRow(row);
        }
        OnSelChangeEffectList();
        return;
    }
}

// The old item is deactivated before the new one is activated, since option pages share a single
// layout cell. The preview gets the new item last, once it is active.
void CEffectsOptionsDlgBar::OnSelChangeEffectList() {
    CTransitionEffect* item = GetSelectedItem();
    if (!item)
        return;
    CEffectsRenderView* view = GetRenderView();
    // The page on show belongs to the previewed effect.
    CTransitionEffect* old = view && view->GetEffect() ? view->GetEffect() : m_pCurrentItem;
    if (old)
        old->Deactivate(this);
    item->Activate(this);
    if (view)
        view->SetEffect(item);
}

// Bits are set first and cleared after, so a bit in both masks ends up cleared. The flags live in
// the item, so each effect keeps its own choices while another one is shown. With both masks 0 the
// flags stay the same and the preview just restarts.
void CEffectsOptionsDlgBar::ChangeViewEffect(DWORD set, DWORD clear) {
    CEffectsRenderView* view = GetRenderView();
    CTransitionEffect* effect = view ? view->GetEffect() : nullptr;
    if (!effect)
        return;
    effect->m_dwFlags = (effect->m_dwFlags | set) & ~clear;
    view->RestartPreview();
}

// Acts on the container, from which Qt passes the state to the children. A control that was
// disabled on its own, such as Within in frame mode, stays disabled when the container is enabled
// again.
void CEffectsOptionsDlgBar::EnableChildWindows(BOOL enable) {
    m_pContent->setEnabled(enable != FALSE);
}

// Records the item even when it is null; DeactivateCurrent relies on this record. The mode flag is
// settled before the radio buttons are set, because they are read from it.
void CEffectsOptionsDlgBar::EnableStyleControls(CTransitionEffect* item) {
    m_pCurrentItem = item;
    if (!item)
        return;
    const bool object = HasSelectedObject();
    m_pFrameRadio->setEnabled(item->HasFlags(EffectFlags::kFrameAllowed));
    m_pObjectRadio->setEnabled(item->HasFlags(EffectFlags::kObjectAllowed) && object);
    if (item->HasFlags(EffectFlags::kObjectChosen)) {
        // Object mode needs a selected object and an item that allows it. The correction is
        // written into the item itself, so whatever reads its flags later sees the mode shown
        // here.
        if (!object || !item->HasFlags(EffectFlags::kObjectAllowed))
            item->m_dwFlags &= ~EffectFlags::kObjectChosen;
    } else if (!item->HasFlags(EffectFlags::kFrameAllowed)) {
        item->m_dwFlags |= EffectFlags::kObjectChosen;
    }
    // The transition choices belong to the object mode: they follow the mode that ends up
    // checked, also when Frame is forced for want of a selected object.
    const bool objectMode = item->HasFlags(EffectFlags::kObjectChosen);
    (objectMode ? m_pObjectRadio : m_pFrameRadio)->setChecked(true);
    m_pWithinRadio->setEnabled(objectMode);
    m_pBetweenRadio->setEnabled(objectMode);
    m_pFadeCheck->setEnabled(item->HasFlags(EffectFlags::kFadeAllowed));
    m_pFadeCheck->setChecked(item->HasFlags(EffectFlags::kFadeOn));
    (item->IsEntering() ? m_pEnterRadio : m_pExitRadio)->setChecked(true);
    (item->HasFlags(EffectFlags::kWithinFrame) ? m_pWithinRadio : m_pBetweenRadio)
        ->setChecked(true);
}

// Returns null for an id without a page row or for a null owner. The page keeps a pointer to the
// owner and a reference to the row, so both must outlive it. It starts hidden and outside the
// layout until PlaceOptionsPage is called.
CEffectOptionsPage* CEffectsOptionsDlgBar::CreateOptionsPage(CTransitionEffect* owner,
                                                             int dialogId) {
    const SPageRow* row = FindEffectPage(dialogId);
    if (!row || !owner)
        return nullptr;
    auto* page = new CEffectOptionsPage(owner, *row, m_pOptions);
    page->hide();
    return page;
}

// There is one cell for pages, so the previous page has to be destroyed first. If the box then
// needs 340 its minimum width becomes 340; if it needs 250, the minimum stays at 290.
void CEffectsOptionsDlgBar::PlaceOptionsPage(CEffectOptionsPage* page) {
    m_pOptionsLayout->addWidget(page, 0, 0, Qt::AlignCenter);
    page->show();
    // A page wider than the box widens it, so the bar scrolls rather than cutting the page off.
    m_pOptions->setMinimumWidth(std::max(kOptionsWidth, m_pOptions->minimumSizeHint().width()));
}

// The page is deleted at once and Qt takes it out of the layout, so the caller's pointer is
// invalid afterwards. The minimum width is reset so that a wide page does not leave the box wide
// for the next one.
void CEffectsOptionsDlgBar::DestroyOptionsPage(CEffectOptionsPage* page) {
    delete page;
    m_pOptions->setMinimumWidth(kOptionsWidth);
}

// Changes only whether the box can be clicked; its tick and the item's kFadeOn bit stay as they
// are.
void CEffectsOptionsDlgBar::EnableFadeCheck(BOOL enable) {
    m_pFadeCheck->setEnabled(enable != FALSE);
}

// The document's size goes along with the frame, so without a current document no snapshot is
// taken and the result is FALSE.
BOOL CEffectsOptionsDlgBar::TakeFrameSnapshot(const CAnimFrame* frame) {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return FALSE;
    return m_Builder.TakeFrameSnapshot(frame, doc->m_nWidth, doc->m_nHeight);
}

void CEffectsOptionsDlgBar::ReleaseSnapshot() {
    m_Builder.ReleaseSnapshot();
}

CObjItem* CEffectsOptionsDlgBar::GetStepSource(const CTransitionEffect& item) const {
    return m_Builder.GetStepSource(item, GetCurrentFrame());
}

// Works on the item last recorded by EnableStyleControls, and does nothing if there is none.
void CEffectsOptionsDlgBar::DeactivateCurrent() {
    if (m_pCurrentItem)
        m_pCurrentItem->Deactivate(this);
}

// Does nothing without a selected entry or a current document. Unless the builder reports kBuilt,
// the preview and the shown tab stay as they are.
void CEffectsOptionsDlgBar::ApplyEffectToFrames() {
    CTransitionEffect* item = GetSelectedItem();
    CVantoraDoc* doc = GetCurrentDoc();
    if (!item || !doc)
        return;
    EEffectBuildResult result;
    {
        // The build's own update of the views is no change to follow: the tab is left after it.
        const QScopedValueRollback<bool> building(m_bBuilding, true);
        // While this call runs, CEffectsFrameWnd::OnUpdate sees IsBuildingFrames and returns
        // without reloading. The rollback restores the flag on leaving the scope, also when an
        // exception is thrown.
        result = m_Builder.ApplyEffectToFrames(*doc, GetCurrentFrame(), *item,
                                               SEffectFrameSettings::FromApp());
    }
    if (result != EEffectBuildResult::kBuilt)
        return;
    if (CEffectsRenderView* view = GetRenderView())
        view->SetEffect(nullptr);
    // Back to Compose when this bar's frame window is a tab of the main view.
    auto* tabs = dynamic_cast<QTabWidget*>(doc->GetMainView());
    auto* frame = FindAncestor<CEffectsFrameWnd>(this);
    // indexOf gives -1 for a window that is not a tab page, and the shown tab is then left alone.
    if (tabs && frame && tabs->indexOf(frame) >= 0)
        tabs->setCurrentIndex(0);
}

// wParam is the id of the edit and lParam its new value. For 1070 and 50, the frame delay in the
// application object becomes 50 and the preview plays again; an unknown id changes nothing and
// restarts nothing.
LRESULT CEffectsOptionsDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_EDIT_VALUE_CHANGED)
        return 0;
    CVantoraApp* app = AfxGetApp();
    switch (int(wParam)) {
    case kCountEdit:
        app->m_nGeneratedFramesCount = int(lParam);
        break;
    case kDelayEdit:
        app->m_nGeneratedFramesDelay = int(lParam);
        break;
    case kKeyDelayEdit:
        app->m_nGeneratedKeyFrameDelay = int(lParam);
        break;
    default:
        return 0;
    }
    // No flag changes here: the empty masks only make the preview start over after the new setting
    // is stored.
    ChangeViewEffect(0, 0);
    return 0;
}
