// CGradientFillWnd: the "Gradient" page of the fill and stroke bars: a preview of the page's
// gradient, its type, angle (wheel and edit) and Reverse, the editor behind Edit... and the grid
// of the 48 built-in gradients. Each change goes to the owning bar as WM_GRADIENT_CHANGED with
// a code: 0 preset (index), 1 type (0..4), 2 angle (degrees), 3 reverse (0/1), 4 stops edited
// (the page's definition).
#pragma once

#include "properties/RegularBarWnd.h"
#include "qel/transform/QelGradientColorsDefine.h"

#include <QImage>

class CGradientPresetWnd;
class CQelAngleWnd;
class CQelDigitalEdit;
class RenderPaint;
class QCheckBox;
class QComboBox;
class QPushButton;

class CGradientFillWnd : public CRegularBarWnd {
    Q_OBJECT
public:
    enum Code { kPreset = 0, kType = 1, kAngle = 2, kReverse = 3, kStops = 4 };
    static constexpr QRect kPreviewRect{20, 35, 205, 32};

    explicit CGradientFillWnd(QWidget* parent = nullptr, int id = 0);

    // Shows the gradient with its reverse flag, angle and type (a type outside 0..4 selects
    // none); reports nothing.
    void SetGradient(const CQelGradientColorsDefine& gradient, int reverse, int angle, int type);
    // Preset 0, not reversed, angle 0, Linear.
    void ResetGradient();
    // Writes the page's definition, reverse flag, angle and type (0 when none) into the paint
    // and makes it a gradient paint.
    BOOL GetGradient(RenderPaint& paint) const;
    const CQelGradientColorsDefine& GetDefinition() const { return m_Gradient; }
    // The preview's picture: the gradient over the checkerboard, kept until the gradient
    // changes.
    const QImage& GetPreviewImage() const { return m_Preview; }

    CGradientPresetWnd* GetPresetGrid() const { return m_pPresets; }
    CQelAngleWnd* GetAngleWheel() const { return m_pAngle; }
    CQelDigitalEdit* GetAngleEdit() const { return m_pAngleEdit; }
    QComboBox* GetTypeCombo() const { return m_pType; }
    QCheckBox* GetReverseCheck() const { return m_pReverse; }
    QPushButton* GetEditButton() const { return m_pEdit; }

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NotifyOwnerBar(int code, LPARAM value);
    void BuildPreview();
    void OnEdit();

    CQelGradientColorsDefine m_Gradient;
    QImage m_Preview;
    CGradientPresetWnd* m_pPresets;
    QPushButton* m_pEdit;
    QCheckBox* m_pReverse;
    QComboBox* m_pType;
    CQelAngleWnd* m_pAngle;
    CQelDigitalEdit* m_pAngleEdit;
};

// The whole angle the wheel shows: a turn rounded to the nearest degree, 359.5 and above
// wrapping to 0.
int WheelDegrees(double angle);
