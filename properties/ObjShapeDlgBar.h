// CObjShapeDlgBar: the "Background Shape" tab of the banner: one of the 15 preset shapes as the
// outline of the banner background, and the corner roundness of the Round Rectangle.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CListPresetedBkgndShapesWnd;
class CQelDigitalEdit;
class QLabel;

class CObjShapeDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1037;
    enum : int {
        IDC_ROUNDNESS = 1023,
        IDC_ROUNDNESS_LABEL = 1030,
        IDC_ROUNDNESS_RANGE = 1031,
        IDC_SHAPES_GRID = 1101,
    };
    static constexpr int kDefaultRoundness = 20;

    explicit CObjShapeDlgBar(QWidget* parent = nullptr);

    // The background's outline: the roundness of a Round Rectangle, the roundness controls
    // enabled only for it.
    void UpdateFromObject(CObjItem* item) override;
    // WM_PRESET_SHAPE_PICKED from the grid (lParam the kind); the roundness edit.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Gives the background the preset shape of the kind; TRUE when the outline was replaced.
    BOOL ChangeBackgroundShape(int kind);
    void EnableRoundness(BOOL enable);

    CQelDigitalEdit* GetRoundnessEdit() const { return m_pRoundnessEdit; }
    CListPresetedBkgndShapesWnd* GetShapesGrid() const { return m_pGrid; }

private:
    CListPresetedBkgndShapesWnd* m_pGrid;
    CQelDigitalEdit* m_pRoundnessEdit;
    QLabel* m_pRoundnessLabel;
    QLabel* m_pRangeLabel;
};
