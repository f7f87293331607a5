// CEffectOptionsPage: the option page of the selected effect item, shown in the effects bar's
// "Options" group. It is built from the item's row of the page table (its objectName is the
// row's class name), opens with the item's settings and writes each change straight into the
// item, then plays the preview again from its start. No OK, no undo: the settings live as long
// as the bar.
#pragma once

#include "animation/effects/EffectPageTable.h"
#include "qel/controls/WindowMessages.h"

#include <QWidget>

#include <map>
#include <string>

class CTransitionEffect;
class QButtonGroup;

class CEffectOptionsPage : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    // The page of the row for the owner item, which it edits and never owns.
    CEffectOptionsPage(CTransitionEffect* owner, const SPageRow& row, QWidget* parent = nullptr);

    CTransitionEffect* GetOwner() const { return m_pOwner; }
    const SPageRow& GetRow() const { return m_Row; }
    // The control with that id on this page; null when it has none.
    QWidget* GetDlgItem(int id) const;

    // Every control shows the item's value (the edits without reporting it).
    void UpdateControls();
    // The preview of the frame window the page sits in plays again from step 0.
    void RestartPreview();

    // Values of the numeric edits (0x818) and turns of the angle wheel (0x405).
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    QWidget* MakeControl(const SPageControl& control);
    // Stores the user's value when it changed, then restarts the preview and shows the item.
    void Commit(const SPageControl& control, int value);
    void OnWheelTurned(const SPageControl& wheel, bool final);
    void OnPreset(const SPageControl& preset);

    CTransitionEffect* m_pOwner;
    const SPageRow& m_Row;
    std::map<int, QWidget*> m_Controls;
    std::map<std::string, QButtonGroup*> m_RadioGroups;
};
