/*
 * Edits the bevel and texture of the current item's element and paints a preview of the texture.
 * UpdateFromObject loads the controls. Input comes back through deliver or the click handlers, is
 * tested with CanTakeValue where the document may refuse it, and is then applied as a property
 * command. A texture is first placed in m_pTexture by SetTexture; EditTexture then offers it to
 * the element and reads back what the element holds. The Ex class adds disabling without an
 * element and direct writing into an object.
 */
#include "properties/TextureDlgBar.h"

#include "properties/CurrentObjItem.h"

#include "dib/Compositing.h"
#include "model/base/RefObject.h"
#include "model/commands/BevelCmds.h"
#include "model/commands/PropertyEdit.h"
#include "model/commands/PropertyLimits.h"
#include "model/document/BrowseImage.h"
#include "model/document/VantoraDoc.h"
#include "model/image/ImageSource.h"
#include "model/image/ResourceImages.h"
#include "properties/BitmapFillWnd.h"
#include "properties/GradientFillWnd.h"
#include "properties/PresetPatternWnd.h"
#include "properties/RegularBarWnd.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/DibImage.h"
#include "widgets/FrameDrawing.h"
#include "widgets/ImageFileDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <cstdlib>

namespace {

// The edits and wheels are told apart by these ids when their messages reach deliver and OnValue.
enum : int {
    kBarId = 1036,
    kAzimuthId = 1027,
    kAzimuthWheelId = 1029,
    kElevationId = 1030,
    kElevationWheelId = 1032,
    kWidthId = 1033,
};

QLabel* RightLabel(const char* text, QWidget* parent, const QRect& rect) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(rect);
    return label;
}

// Passes a null item through as a null element, so callers need only one test.
CElementBase* ElementOfItem(CObjItem* item) {
    return item ? ElementOf(*item) : nullptr;
}

} // namespace

CTextureDlgBar::CTextureDlgBar(QWidget* parent) : CAttachedObjDialogBar(parent, kBarId) {
    setFont(PageFont());
    m_pBevel = new QCheckBox(QStringLiteral("Enable Bevel"), this);
    m_pBevel->setGeometry(10, 6, 160, 22);
    connect(m_pBevel, &QCheckBox::clicked, this, &CTextureDlgBar::OnBevelClicked);

    m_pAzimuthLabel = RightLabel("Azimuth:", this, QRect(0, 40, 80, 24));
    m_pAzimuth = new CQelDigitalEdit(this, kAzimuthId);
    m_pAzimuth->setGeometry(84, 40, 56, 24);
    m_pAzimuthWheel = new CQelAngleWnd(this, kAzimuthWheelId);
    m_pAzimuthWheel->setGeometry(148, 32, 40, 40);

    m_pElevationLabel = RightLabel("Elevation:", this, QRect(0, 90, 80, 24));
    m_pElevation = new CQelDigitalEdit(this, kElevationId);
    m_pElevation->setGeometry(84, 90, 56, 24);
    m_pElevationWheel = new CQelAngleWnd(this, kElevationWheelId);
    m_pElevationWheel->setGeometry(148, 82, 40, 40);

    m_pWidthLabel = RightLabel("Bevel Width:", this, QRect(0, 136, 80, 24));
    m_pWidth = new CQelDigitalEdit(this, kWidthId);
    m_pWidth->setGeometry(84, 136, 56, 24);

    m_pTextureCheck = new QCheckBox(QStringLiteral("Enable Texture"), this);
    m_pTextureCheck->setGeometry(196, 6, 130, 22);
    connect(m_pTextureCheck, &QCheckBox::clicked, this, &CTextureDlgBar::OnTextureClicked);
    m_pBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    m_pBrowse->setGeometry(kPreviewRect.left(), 136, kPreviewRect.width(), 26);
    connect(m_pBrowse, &QPushButton::clicked, this, &CTextureDlgBar::OnBrowse);

    auto* presets = new QLabel(QStringLiteral("Preset Textures:"), this);
    presets->setGeometry(332, 2, 320, 18);
    m_pSheet = new CTabTextureSheet(this);
    m_pSheet->setGeometry(332, 20, 320, 152);

    // The ranges are set before ShowBevel gives the edits their first positions.
    m_pAzimuth->SetRange(0, 359);
    m_pElevation->SetRange(0, 359);
    m_pWidth->SetRange(2, 10);
    ShowBevel(false, 135, 45, 4);
    setMinimumSize(660, 176);
}

// Gives up the reference the bar holds on its current texture.
CTextureDlgBar::~CTextureDlgBar() {
    SafeRelease(m_pTexture);
}

// Sets each angle edit together with its wheel, so the two show the same angle.
void CTextureDlgBar::ShowBevel(bool on, int azimuth, int elevation, int width) {
    m_pBevel->setChecked(on);
    m_pAzimuth->SetPos(azimuth);
    m_pAzimuthWheel->SetAngle(azimuth);
    m_pElevation->SetPos(elevation);
    m_pElevationWheel->SetAngle(elevation);
    m_pWidth->SetPos(width);
}

void CTextureDlgBar::EnableBevelControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_pAzimuthLabel, m_pAzimuth, m_pAzimuthWheel,
                                                      m_pElevationLabel, m_pElevation,
                                                      m_pElevationWheel, m_pWidthLabel, m_pWidth})
        w->setEnabled(enable);
}

void CTextureDlgBar::SetTexture(CImageSource* source) {
    ReplaceRef(m_pTexture, source);
    // Drops the cached picture so that the next paint composes it from the new source. The repaint
    // area is 4 pixels wider on each side to take in the sunken frame.
    m_Preview.reset();
    update(kPreviewRect.adjusted(-4, -4, 4, 4));
}

void CTextureDlgBar::UpdateFromObject(CObjItem* item) {
    if (const CElementBase* element = ElementOfItem(item)) {
        ShowBevel(element->m_nBevelOn != 0, element->m_nBevelAzimuth, element->m_nBevelElevation,
                  element->m_nBevelWidth);
        m_pTextureCheck->setChecked(element->GetTexture() != nullptr);
        SetTexture(element->GetTexture());
    } else {
        ShowBevel(false, 45, 45, 5);
        m_pTextureCheck->setChecked(false);
        SetTexture(nullptr);
    }
    // Must follow ShowBevel, since the check box it sets decides whether the angle and width
    // controls are usable.
    EnableBevelControls(m_pBevel->isChecked());
}

LRESULT CTextureDlgBar::deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive while the bar is locked or being filled are swallowed, so loading
    // values does not create document edits.
    if (IsLocked() || IsReloading())
        return 0;
    switch (msg) {
    case WM_EDIT_VALUE_CHANGED:
        OnValue(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case WM_ANGLE_CHANGED: {
        // A wheel id other than these two gives null and the message is ignored.
        CQelAngleWnd* wheel = wParam == kAzimuthWheelId     ? m_pAzimuthWheel
                              : wParam == kElevationWheelId ? m_pElevationWheel
                                                            : nullptr;
        if (!wheel)
            break;
        CQelDigitalEdit* edit = wheel == m_pAzimuthWheel ? m_pAzimuth : m_pElevation;
        const int angle = WheelDegrees(wheel->GetAngle());
        edit->SetPos(angle);
        // With lParam 0 the new angle reaches only the edit beside the wheel; any other value also
        // sends it to the document through OnValue.
        if (lParam != 0)
            OnValue(edit->GetDlgCtrlID(), angle);
        break;
    }
    case WM_PRESET_PATTERN_PICKED:
        // PickTexture only loads the texture into the bar; EditTexture then applies it to the
        // element. If the pick fails, the check box and the element stay as they were.
        if (PickTexture(static_cast<int>(lParam))) {
            m_pTextureCheck->setChecked(true);
            EditTexture();
        }
        break;
    default:
        break;
    }
    return 0;
}

void CTextureDlgBar::OnValue(int id, int value) {
    CVantoraDoc* doc = GetCurrentDoc();
    CObjItem* item = GetEditedItem();
    if (!ElementOfItem(item))
        return;
    switch (id) {
    case kAzimuthId: {
        // An angle outside the circle is cut off, not wrapped: 400 becomes 359 and -10 becomes 0.
        // The wheel follows the clamped value.
        const int angle = std::clamp(value, 0, 359);
        m_pAzimuthWheel->SetAngle(angle);
        EditProperty<CModifyAzimuthCmd>(doc, item, angle);
        break;
    }
    case kElevationId: {
        const int angle = std::clamp(value, 0, 359);
        m_pElevationWheel->SetAngle(angle);
        EditProperty<CModifyElevationCmd>(doc, item, angle);
        break;
    }
    case kWidthId: {
        // The bevel widens the render: asked against the document's limits first.
        const int width = std::clamp(value, 2, 10);
        if (CanTakeValue<CModifyBevelWidthCmd>(doc, item, width))
            EditProperty<CModifyBevelWidthCmd>(doc, item, width);
        // Reads the width back from the element, so the edit shows what really applies. Typing 15
        // asks for 10; if the document refuses that and the element has 4, the edit returns to 4.
        m_pWidth->SetPos(ElementOfItem(item)->m_nBevelWidth);
        break;
    }
    default:
        break;
    }
}

void CTextureDlgBar::OnBevelClicked(bool checked) {
    if (IsLocked() || IsReloading())
        return;
    CObjItem* item = GetEditedItem();
    if (const CElementBase* element = ElementOfItem(item)) {
        if (CanTakeValue<CEnableBevelCmd>(GetCurrentDoc(), item, checked ? 1 : 0))
            EditProperty<CEnableBevelCmd>(GetCurrentDoc(), item, checked ? 1 : 0);
        // Qt has already toggled the box when clicked arrives, so a refused change is undone here
        // from the element's state. setChecked does not emit clicked, so the handler is not
        // entered again.
        m_pBevel->setChecked(element->m_nBevelOn != 0);
    }
    EnableBevelControls(m_pBevel->isChecked());
}

// Takes the built-in image from the document if there is one, otherwise creates it from the
// resources. On false the bar's current texture is untouched.
bool CTextureDlgBar::PickTexture(int imageId) {
    CVantoraDoc* doc = GetCurrentDoc();
    CImageSource* source =
        doc ? doc->GetBuiltinImageForEdit(imageId) : CreateResImageSource(imageId);
    if (!source)
        return false;
    SetTexture(source);
    return true;
}

void CTextureDlgBar::EditTexture() {
    CObjItem* item = GetEditedItem();
    const CElementBase* element = ElementOfItem(item);
    if (!element)
        return;
    // A null m_pTexture goes through here as well: that is how clearing the check box removes the
    // element's texture.
    if (CanTakeValue<CModifyTextureCmd>(GetCurrentDoc(), item, m_pTexture))
        EditProperty<CModifyTextureCmd>(GetCurrentDoc(), item, m_pTexture);
    // Shows the texture the element has now: one the render refused is not kept.
    SetTexture(element->GetTexture());
    m_pTextureCheck->setChecked(m_pTexture != nullptr);
}

void CTextureDlgBar::OnTextureClicked(bool checked) {
    if (IsLocked() || IsReloading())
        return;
    if (checked) {
        // The second cell of the visible sheet; a texture that cannot be made changes nothing.
        const CPresetPatternWnd* grid = m_pSheet->GetGrid(m_pSheet->GetActiveSheet());
        // The index counts from zero, so 1 is the second cell. Clicking has already checked the
        // box, so it must be cleared when no texture results.
        if (!grid || !PickTexture(grid->GetSheet().GetResourceId(1))) {
            m_pTextureCheck->setChecked(false);
            return;
        }
    } else {
        SetTexture(nullptr);
    }
    EditTexture();
}

void CTextureDlgBar::OnBrowse() {
    if (IsLocked() || IsReloading())
        return;
    CBrowseImageDialog dialog(this, QString(), ImageFileFilters());
    if (!dialog.DoModal())
        return;
    CImageSource* source = FindOrLoadFileImage(GetCurrentDoc(), dialog.GetPathName().toStdString());
    if (!source)
        return;
    // The extra reference keeps the source alive while SetTexture swaps it in; after the release
    // the bar's own reference remains.
    SafeAddRef(source);
    SetTexture(source);
    SafeRelease(source);
    m_pTextureCheck->setChecked(true);
    EditTexture();
}

// Fits the texture into the preview rectangle. Without a texture or image the fit is empty, which
// paintEvent takes as the sign to draw the checkerboard.
SPreviewFit CTextureDlgBar::TextureFit() const {
    const BITMAPINFOHEADER* image = m_pTexture ? m_pTexture->GetImage() : nullptr;
    if (!image)
        return {};
    // A DIB stored top-down has a negative height, so -64 must count as 64 here.
    return FitPreview(QSize(std::abs(image->biWidth), std::abs(image->biHeight)), kPreviewRect);
}

QRect CTextureDlgBar::TexturePictureRect() const {
    return TextureFit().rect;
}

const QImage& CTextureDlgBar::TextureImage() {
    if (!m_Preview) {
        // An empty image is cached first, so a failed composition is not tried again at each
        // paint; only SetTexture clears the cache.
        m_Preview = QImage();
        const SPreviewFit fit = TextureFit();
        const QRect& picture = fit.rect;
        // The test for an empty rectangle also covers a missing texture, so the blend below can
        // use m_pTexture and its image without testing them. The solid backdrop means that
        // transparent parts show the dark checker colour.
        DibPtr composed(picture.isEmpty()
                            ? nullptr
                            : CreateSolidDib(picture.width(), picture.height(), kCheckerDark, 255));
        if (composed) {
            (g_bMmxAvailable ? BlendDibScaledMmx : BlendDibScaled)(
                composed.get(), m_pTexture->GetImage(), POINT{0, 0}, fit.BlendScale(), 0);
            m_Preview = ImageFromDib32(composed.get());
        }
    }
    return *m_Preview;
}

void CTextureDlgBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    DrawSunkenFrame(painter, kPreviewRect.adjusted(-4, -4, 4, 4),
                    RefFromColor(palette().color(QPalette::Window)));
    painter.setPen(Qt::black);
    // A one-pixel pen makes drawRect reach one pixel further right and down than the rectangle, so
    // adding 1 there leaves the same distance to the preview as -2 does at the left and top.
    painter.drawRect(kPreviewRect.adjusted(-2, -2, 1, 1));
    const QRect picture = TexturePictureRect();
    if (picture.isEmpty())
        FillCheckerboard(painter, kPreviewRect, kCheckerLight, kCheckerDark);
    else
        painter.drawImage(picture.topLeft(), TextureImage());
}

CTextureDlgBarEx::CTextureDlgBarEx(QWidget* parent) : CTextureDlgBar(parent) {}

void CTextureDlgBarEx::UpdateFromObject(CObjItem* item) {
    // A null item stands for the currently edited one; the controls are disabled only if that has
    // no element either.
    CObjItem* target = item ? item : GetEditedItem();
    if (!ElementOfItem(target)) {
        ShowBevel(false, 45, 45, 5);
        SetTexture(nullptr);
        EnableChildWindows(this, FALSE);
        return;
    }
    // Must come before the base update: it enables the child windows, and the base then disables
    // the bevel controls again if the bevel is off.
    Reenable();
    CTextureDlgBar::UpdateFromObject(target);
}

void CTextureDlgBarEx::Reenable() {
    // Clears the lock outright, whatever value it had, rather than undoing one step of it.
    m_nLocked = 0;
    EnableChildWindows(this, TRUE);
}

// Writes the shown values directly into the element, with no property command and no CanTakeValue
// test, unlike the handlers above.
void CTextureDlgBarEx::ApplyToObject(CObjItem* item) const {
    CElementBase* element = ElementOfItem(item);
    if (!element)
        return;
    element->m_nBevelOn = GetBevelCheck()->isChecked() ? 1 : 0;
    element->m_nBevelAzimuth = GetAzimuthEdit()->GetPos();
    element->m_nBevelElevation = GetElevationEdit()->GetPos();
    element->m_nBevelWidth = GetWidthEdit()->GetPos();
    element->SetTexture(GetTexture());
}

void CTextureDlgBarEx::EnableControls(BOOL enable) {
    EnableChildWindows(this, enable);
    if (enable)
        EnableBevelControls(GetBevelCheck()->isChecked());
}
