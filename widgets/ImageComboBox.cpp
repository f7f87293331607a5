/*
 * Shows one pack image as a combo box whose single item is the image's size, and opens a
 * CImageListBox instead of the usual popup. An image arrives through ShowImage, which loads it by
 * id, or through OnImagePicked from the list. Both store it with SetImage, which keeps the DIB,
 * its id, the drawn picture and the caption in step.
 */
#include "widgets/ImageComboBox.h"

#include "model/image/ResourceImages.h"
#include "qel/controls/WindowMessages.h"
#include "widgets/GalleryImages.h"
#include "widgets/ImageListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// The caption line's height.
int CaptionHeight(const QWidget* widget) {
    return widget->fontMetrics().boundingRect(QStringLiteral("123456789x")).height();
}

} // namespace

void DrawImageItem(QPainter& painter, const QRect& rect, const QImage& picture,
                   const QString& caption, bool selected, const QPalette& palette) {
    painter.fillRect(rect, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const int h = painter.fontMetrics().boundingRect(QStringLiteral("123456789x")).height();
    // The corners are inclusive. With h = 15, an item of 160 x 65 at the origin gives a picture
    // from (4, 3) to (155, 46), and the caption takes rows 47 to 64. An item too low for both
    // gives an invalid rectangle, and the picture is skipped.
    const QRect pictureRect(QPoint(rect.left() + 4, rect.top() + 3),
                            QPoint(rect.right() - 4, rect.bottom() - 3 - h));
    if (!picture.isNull() && pictureRect.isValid()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(pictureRect, picture);
        painter.restore();
    }
    painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QRect(QPoint(rect.left() + 4, pictureRect.bottom() + 1),
                           QPoint(rect.right() - 4, rect.bottom())),
                     Qt::AlignCenter | Qt::TextSingleLine, caption);
}

CImageComboBox::CImageComboBox(QWidget* parent) : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
}

// The list is a child of the combo; deleting it here ends it while the combo is still whole. The
// QPointer is null if the list has already deleted itself.
CImageComboBox::~CImageComboBox() {
    if (m_pDropList)
        delete m_pDropList.data();
}

int CImageComboBox::ItemHeight() const {
    return m_nThumbHeight + CaptionHeight(this) + 10;
}

QSize CImageComboBox::sizeHint() const {
    return {160, ItemHeight() + 6};
}

void CImageComboBox::showEvent(QShowEvent* event) {
    QComboBox::showEvent(event);
    if (!m_bCreated) {
        m_bCreated = true;
        ShowImage(m_nCurImageId);
    }
}

bool CImageComboBox::ShowImage(int id) {
    // The id alone proves nothing, since SetCurImageId stores one before any image is loaded.
    if (id == m_nCurImageId && m_pImage)
        return true;
    DibPtr image = LoadResourceImage(m_strResType, id);
    if (!image)
        return false;
    SetImage(id, std::move(image));
    return true;
}

// The image must not be null, as its size is read for the caption; both callers check this first.
void CImageComboBox::SetImage(int id, DibPtr image) {
    m_pImage = std::move(image);
    m_nCurImageId = id;
    m_Shown = OpaqueImageFromDib(m_pImage.get());
    clear();
    addItem(QStringLiteral("%1 x %2").arg(m_pImage->biWidth).arg(m_pImage->biHeight));
    setCurrentIndex(0);
    update();
}

void CImageComboBox::OnImagePicked(int id, DibPtr image) {
    if (id != m_nCurImageId && image)
        SetImage(id, std::move(image));
    // Posted even when the shown image is picked again. The message gets its own copy because the
    // combo keeps m_pImage.
    if (QWidget* target = FindMessageTarget(this); target && m_pImage)
        PostImageToWidget(target, WM_IMAGE_ITEM_PICKED, WPARAM(m_nCurImageId),
                          DibPtr(CopyDib(m_pImage.get())));
}

void CImageComboBox::ShowDropList() {
    if (m_pDropList)
        return;
    auto* list = new CImageListBox(this);
    m_pDropList = list;
    // The full height without scrolling: three rows of 65 and a frame of 1 need 197 pixels.
    // PlaceDropList may cut this to the room on the screen.
    const int height = list->ItemHeight() * list->count() + 2 * list->frameWidth();
    const QRect combo(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* screen = this->screen();
    list->setGeometry(PlaceDropList(combo, screen ? screen->geometry() : QRect(), height));
    list->show();
    if (QListWidgetItem* current = list->currentItem())
        list->scrollToItem(current);
}

void CImageComboBox::showPopup() {
    ShowDropList();
}

void CImageComboBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        ShowDropList();
        return;
    }
    QComboBox::mousePressEvent(event);
}

// Does not call the base class, whose default treats a double click as another press and would
// open the list again.
void CImageComboBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CImageComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (count() > 0)
        DrawImageItem(painter, field, m_Shown, itemText(0), false, palette());
}
