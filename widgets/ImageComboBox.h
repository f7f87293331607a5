// CImageComboBox: shows one built-in background of a background pack as a thumbnail with its
// size ("%d x %d") under it; a click opens CImageListBox, a drop list of every image of the
// pack. A pick there becomes the combo's image and is posted as WM_IMAGE_ITEM_PICKED (wParam the
// image id, lParam the image, a copy owned by the message) to the first ancestor that receives
// messages. The images are decoded from the resource library's bytes.
//
// Use: SetResourceType("BIN_BACKGROUND" or "BIN_BACKGROUND2"), SetCurImageId(152) before the
// combo first shows; it then shows that image. ShowImage(id) shows another one without posting.
#pragma once

#include "dib/DibHelpers.h"

#include <QComboBox>
#include <QImage>
#include <QPointer>

#include <string>

class CImageListBox;

class CImageComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CImageComboBox(QWidget* parent = nullptr);
    ~CImageComboBox() override;

    void SetResourceType(const std::string& packName) { m_strResType = packName; }
    const std::string& GetResourceType() const { return m_strResType; }
    // The image shown when the combo first shows (ShowImage of it).
    void SetCurImageId(int id) { m_nCurImageId = id; }
    int GetCurImageId() const { return m_nCurImageId; }
    // The shown image (32-bit or the pack's own depth); null while none.
    const BITMAPINFOHEADER* GetImage() const { return m_pImage.get(); }

    // Shows the built-in image `id`: nothing when it is shown already; false, with nothing
    // changed, when it cannot be loaded.
    bool ShowImage(int id);
    // Opens the drop list under (or over) the combo; nothing while one is open.
    void ShowDropList();
    CImageListBox* GetDropList() const { return m_pDropList; }
    // A pick in the drop list: a new id takes the image (null for the id shown already); then
    // the pick is posted with a copy of the shown image.
    void OnImagePicked(int id, DibPtr image);

    // Thumbnail height + caption height + 10.
    int ItemHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void showPopup() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SetImage(int id, DibPtr image);

    int m_nThumbHeight = 40;
    DibPtr m_pImage;
    QImage m_Shown;
    int m_nCurImageId = -1;
    std::string m_strResType;
    bool m_bCreated = false;
    QPointer<CImageListBox> m_pDropList;
};

// Draws one item of the combo or its list: the picture stretched into the item less the caption
// line, the caption centred under it; the highlight when selected.
class QPainter;
void DrawImageItem(QPainter& painter, const QRect& rect, const QImage& picture,
                   const QString& caption, bool selected, const QPalette& palette);
