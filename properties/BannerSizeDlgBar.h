// CBannerSizeDlgBar: the "Size" tab of the banner: the canvas width and height, typed or picked
// from 18 common web banner sizes.
#pragma once

#include "properties/AttachedObjDialogBar.h"

#include <array>

class CQelDigitalEdit;
class QRadioButton;

class CBannerSizeDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1033;
    enum : int { IDC_WIDTH = 1000, IDC_HEIGHT = 1002, IDC_FIRST_SIZE = 1004 };

    struct SCommonSize {
        int id;
        const char* text;
        int width;
        int height;
    };
    static const std::array<SCommonSize, 18> kCommonSizes;

    explicit CBannerSizeDlgBar(QWidget* parent = nullptr);

    // The document's canvas size (the item is not used); the button of exactly that size
    // checked, the others not.
    void UpdateFromObject(CObjItem* item) override;
    // The two size edits.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CQelDigitalEdit* GetWidthEdit() const { return m_pWidthEdit; }
    CQelDigitalEdit* GetHeightEdit() const { return m_pHeightEdit; }
    QRadioButton* GetSizeButton(int index) const { return m_Buttons[size_t(index)]; }

private:
    void OnSizeButton(int index);
    void Resize(int width, int height);

    CQelDigitalEdit* m_pWidthEdit;
    CQelDigitalEdit* m_pHeightEdit;
    std::array<QRadioButton*, 18> m_Buttons{};
};
