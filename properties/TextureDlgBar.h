// CTextureDlgBar: the "Bevel/Texture" tab of the properties bar: the content element's bevel
// (on, light azimuth and elevation, width) and its texture, picked from the built-in texture
// sheets or loaded with Browse..., with a preview. Every change re-renders the object and is one
// undo command; an angle turned on a wheel is one command, on release.
//
// CTextureDlgBarEx adds the locked flag and the defaults shown while there is no object.
#pragma once

#include "properties/AttachedObjDialogBar.h"
#include "properties/GradientPreview.h"

#include <QImage>

#include <optional>

class CElementBase;
class CImageSource;
class CQelAngleWnd;
class CQelDigitalEdit;
class CTabTextureSheet;
class QCheckBox;
class QLabel;
class QPushButton;

class CTextureDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    static constexpr QRect kPreviewRect{200, 36, 120, 90};

    explicit CTextureDlgBar(QWidget* parent = nullptr);
    ~CTextureDlgBar() override;

    void UpdateFromObject(CObjItem* item) override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CImageSource* GetTexture() const { return m_pTexture; }
    // Where the texture's picture lies in the preview: fitted (never enlarged) and centred;
    // empty without a texture.
    QRect TexturePictureRect() const;
    // What the preview shows there: the texture on grey, composed when first shown and kept
    // until the texture changes; null without a texture.
    const QImage& TextureImage();

    QCheckBox* GetBevelCheck() const { return m_pBevel; }
    QCheckBox* GetTextureCheck() const { return m_pTextureCheck; }
    CQelDigitalEdit* GetAzimuthEdit() const { return m_pAzimuth; }
    CQelDigitalEdit* GetElevationEdit() const { return m_pElevation; }
    CQelDigitalEdit* GetWidthEdit() const { return m_pWidth; }
    CQelAngleWnd* GetAzimuthWheel() const { return m_pAzimuthWheel; }
    CQelAngleWnd* GetElevationWheel() const { return m_pElevationWheel; }
    QPushButton* GetBrowseButton() const { return m_pBrowse; }
    CTabTextureSheet* GetTextureSheet() const { return m_pSheet; }

protected:
    virtual bool IsLocked() const { return false; }
    // Makes the source the bar's texture (one reference held) and repaints the preview.
    void SetTexture(CImageSource* source);
    // Shows bevel on, azimuth, elevation and width.
    void ShowBevel(bool on, int azimuth, int elevation, int width);
    void EnableBevelControls(bool enable);

    void paintEvent(QPaintEvent* event) override;

private:
    // The texture's picture fitted into the preview; empty without a texture.
    SPreviewFit TextureFit() const;
    void OnBevelClicked(bool checked);
    void OnTextureClicked(bool checked);
    void OnBrowse();
    // A built-in texture: the document's source of it, else a new one; false when none can be
    // made (nothing changes then).
    bool PickTexture(int imageId);
    void OnValue(int id, int value);
    void EditTexture();

    CImageSource* m_pTexture = nullptr; // one counted reference
    std::optional<QImage> m_Preview;
    QCheckBox* m_pBevel;
    QLabel* m_pAzimuthLabel;
    CQelDigitalEdit* m_pAzimuth;
    CQelAngleWnd* m_pAzimuthWheel;
    QLabel* m_pElevationLabel;
    CQelDigitalEdit* m_pElevation;
    CQelAngleWnd* m_pElevationWheel;
    QLabel* m_pWidthLabel;
    CQelDigitalEdit* m_pWidth;
    QCheckBox* m_pTextureCheck;
    QPushButton* m_pBrowse;
    CTabTextureSheet* m_pSheet;
};

class CTextureDlgBarEx : public CTextureDlgBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1036;

    explicit CTextureDlgBarEx(QWidget* parent = nullptr);

    // Without an object: bevel off, 45, 45, width 5, no texture, all disabled. With one:
    // unlocks, then loads.
    void UpdateFromObject(CObjItem* item) override;
    void Reenable();
    // Writes the shown bevel settings and texture into a new object's element.
    void ApplyToObject(CObjItem* item) const;
    // Disables the bar, or enables it again with the bevel controls by the bevel check.
    void EnableControls(BOOL enable);

    int m_nLocked = 0;

protected:
    bool IsLocked() const override { return m_nLocked != 0; }
};
