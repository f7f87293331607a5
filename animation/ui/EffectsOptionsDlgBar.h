// CEffectsOptionsDlgBar: the bar docked below the effects preview. It lists the effects usable
// on the current frame, shows the chosen effect's option page and its style controls (frame or
// object, within or between frames, fading, entering or leaving), holds the frame-generation
// settings, and builds the effect's frames into the document with one undo command ("OK -> Add
// to Animation"). It owns the 40 effect items.
#pragma once

#include "animation/effects/EffectFrameBuilder.h"
#include "animation/effects/EffectItemSet.h"
#include "animation/effects/EffectOptionsHost.h"
#include "qel/controls/WindowMessages.h"

#include <QDockWidget>

#include <map>
#include <string>

class CAnimFrame;
class CEffectsRenderView;
class CQelDigitalEdit;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class CEffectsOptionsDlgBar : public QDockWidget, public CEffectOptionsHost, public CMessageTarget {
    Q_OBJECT
public:
    explicit CEffectsOptionsDlgBar(QWidget* parent = nullptr);
    // The current item lets go of its page; the snapshot is released.
    ~CEffectsOptionsDlgBar() override;

    // The bar's own control with that id (not a page's); null when none.
    QWidget* GetDlgItem(int id) const;

    // Refills the effect list with the items usable on the frame and selects the item to keep
    // when it is listed, else the preselected one (the setting RenderEffectIndex, else the
    // first); returns its item. The controls are enabled; a frame without objects empties the
    // list, disables every control and returns null.
    CTransitionEffect* FillEffectList(const CAnimFrame* frame,
                                      const CTransitionEffect* keep = nullptr);
    // Selects the entry of that display name and runs the selection, unless it is selected or
    // not listed. What the Effect menu calls through the main view.
    void SelectEffectByName(const std::string& name);
    // Every control enabled again (or disabled).
    void EnableChildWindows(BOOL enable);

    // The snapshot of the frame that frame mode transforms.
    BOOL TakeFrameSnapshot(const CAnimFrame* frame);
    void ReleaseSnapshot();
    // The source of the item's steps on the current frame; null when there is none.
    CObjItem* GetStepSource(const CTransitionEffect& item) const;
    // The current item lets go of its page.
    void DeactivateCurrent();
    // "OK -> Add to Animation": builds the selected effect's frames; when built the preview
    // stops and the Compose tab shows.
    void ApplyEffectToFrames();
    // True while ApplyEffectToFrames changes the document.
    bool IsBuildingFrames() const { return m_bBuilding; }

    CTransitionEffect* GetCurrentItem() const { return m_pCurrentItem; }
    // The item of the selected list entry; null without one.
    CTransitionEffect* GetSelectedItem();
    CEffectItemSet& GetItems() { return m_Items; }
    const CEffectFrameBuilder& GetBuilder() const { return m_Builder; }

    // CEffectOptionsHost.
    void EnableStyleControls(CTransitionEffect* item) override;
    CEffectOptionsPage* CreateOptionsPage(CTransitionEffect* owner, int dialogId) override;
    void PlaceOptionsPage(CEffectOptionsPage* page) override;
    void DestroyOptionsPage(CEffectOptionsPage* page) override;
    void EnableFadeCheck(BOOL enable) override;

    // Values of the three numeric edits (0x818).
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateControls();
    void OnSelChangeEffectList();
    // Changes the previewed effect's flags and plays it again, when the preview has an effect.
    void ChangeViewEffect(DWORD set, DWORD clear);
    CEffectsRenderView* GetRenderView() const;
    CAnimFrame* GetCurrentFrame() const;
    bool HasSelectedObject() const;
    template <class T> T* AddControl(T* control, int id);

    CEffectItemSet m_Items;
    CEffectFrameBuilder m_Builder;
    CTransitionEffect* m_pCurrentItem = nullptr;
    bool m_bBuilding = false;
    std::map<int, QWidget*> m_Controls;

    QWidget* m_pContent = nullptr;
    QListWidget* m_pList = nullptr;
    QGroupBox* m_pOptions = nullptr;
    QGridLayout* m_pOptionsLayout = nullptr;
    QRadioButton* m_pFrameRadio = nullptr;
    QRadioButton* m_pObjectRadio = nullptr;
    QRadioButton* m_pWithinRadio = nullptr;
    QRadioButton* m_pBetweenRadio = nullptr;
    QCheckBox* m_pFadeCheck = nullptr;
    QRadioButton* m_pEnterRadio = nullptr;
    QRadioButton* m_pExitRadio = nullptr;
    CQelDigitalEdit* m_pCountEdit = nullptr;
    CQelDigitalEdit* m_pDelayEdit = nullptr;
    CQelDigitalEdit* m_pKeyDelayEdit = nullptr;
    QPushButton* m_pApplyButton = nullptr;
};
