// The "Image" and "Pattern" pages of the fill and stroke bars share CBitmapFillWnd: a preview of
// the page's image source, the apply button and Browse... for an image file. Each choice becomes
// the page's source and goes to the owning bar as WM_FILL_IMAGE_CHANGED (the page's id, the
// source); SetImage, used when the bar loads the page, reports nothing.
//
// CBitmapFillWndEx, the "Image" page, adds the two built-in background packs, each behind an
// image combo on its own tab (CTabImageResSheet).
#pragma once

#include "properties/GradientPreview.h"
#include "properties/RegularBarWnd.h"

#include <QImage>
#include <QTabWidget>

#include <optional>

class CImageComboBox;
class CImageSource;

class CBitmapFillWnd : public CRegularBarWnd {
    Q_OBJECT
public:
    static constexpr QRect kPreviewRect{12, 16, 120, 90};

    explicit CBitmapFillWnd(QWidget* parent = nullptr, int id = 0);
    ~CBitmapFillWnd() override;

    // Makes the source the page's (one reference held); repaints nothing, reports nothing.
    virtual void SetImage(CImageSource* source);
    CImageSource* GetImage() const { return m_pImage; }
    QPushButton* GetBrowseButton() const { return m_pBrowse; }

    // Where the picture of the page's source lies in the preview: fitted (never enlarged) and
    // centred; the whole preview without a source.
    QRect PictureRect() const;
    // What the preview shows there: the source's picture over the checkerboard, composed when
    // first shown and kept until the source changes; null when nothing is shown.
    const QImage& PreviewImage();

protected:
    virtual QString GetApplyCaption() const;
    // Makes the source the page's, reports it to the bar and repaints the preview.
    void Choose(CImageSource* source);
    void NotifyOwner();
    void OnBrowse();

    void paintEvent(QPaintEvent* event) override;

private:
    SPreviewFit Fit() const;

    CImageSource* m_pImage = nullptr; // one counted reference
    std::optional<QImage> m_Preview;
    QPushButton* m_pBrowse;
};

// The two background packs, each shown by an image combo on a tab of its own. A pick in a combo
// reaches the image page above the sheet.
class CTabImageResSheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabImageResSheet(QWidget* parent = nullptr);

    // Shows the pack of the background image (the first for any other number) and the image in
    // that pack's combo.
    void SelectImage(int imageId);
    // The combo of "BIN_BACKGROUND" (0) or "BIN_BACKGROUND2" (1).
    CImageComboBox* GetCombo(int sheet) const { return m_pCombos[sheet]; }

private:
    CImageComboBox* m_pCombos[2];
};

class CBitmapFillWndEx : public CBitmapFillWnd {
    Q_OBJECT
public:
    explicit CBitmapFillWndEx(QWidget* parent = nullptr, int id = 0);

    // The base's, then the background sheet shows the source's built-in image, or image 152.
    void SetImage(CImageSource* source) override;
    CTabImageResSheet* GetBackgroundSheet() const { return m_pSheet; }

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // A built-in background picked in a combo: the document's source of that image, else a new
    // one with a 32-bit copy of the picked image.
    void OnImageItemPicked(int imageId, const BITMAPINFOHEADER* image);

    CTabImageResSheet* m_pSheet;
};
