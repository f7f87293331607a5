/*
 * Fills a popup with the images of the combo's pack and hands the picked one back. The constructor
 * builds m_Entries and then one item per entry in the same order, so a row number serves for both.
 * A press on an item, Return or Enter leads to Pick, which closes the list and calls the combo's
 * OnImagePicked. Escape or a press outside closes it without a pick.
 */
#include "widgets/ImageListBox.h"

#include "model/image/ImagePacks.h"
#include "model/image/ResourceImages.h"
#include "widgets/GalleryImages.h"
#include "widgets/ImageComboBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int kEntryRole = Qt::UserRole + 1;

class CImageItemDelegate : public QStyledItemDelegate {
public:
    CImageItemDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), m_nHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Only the height matters here; the list view stretches its rows to the viewport's width.
        return {0, m_nHeight};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        DrawImageItem(*painter, option.rect, index.data(kEntryRole).value<QImage>(),
                      index.data(Qt::DisplayRole).toString(), option.state & QStyle::State_Selected,
                      option.palette);
    }

private:
    int m_nHeight;
};

} // namespace

// Example: on a screen with rows 0 to 999, a combo in rows 700 to 749 has 250 rows below and 700
// above. A height of 300 falls 50 short below and fits above, so the list starts at row 400. A
// height of 800 falls short by 550 and 100, so it goes above, cut to 700.
QRect PlaceDropList(const QRect& combo, const QRect& screen, int height) {
    const int below = screen.bottom() + 1 - (combo.bottom() + 1);
    const int above = combo.top() - screen.top();
    if (height <= below)
        return {combo.left(), combo.bottom() + 1, combo.width(), height};
    // Room to spare counts as no shortfall, so a list that fits above goes there.
    if (height - below >= std::max(0, height - above)) {
        const int h = std::min(height, above);
        return {combo.left(), combo.top() - h, combo.width(), h};
    }
    return {combo.left(), combo.bottom() + 1, combo.width(), below};
}

CImageListBox::CImageListBox(CImageComboBox* combo)
    : QListWidget(combo), m_pCombo(combo), m_nThumbHeight(40) {
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setItemDelegate(new CImageItemDelegate(ItemHeight(), this));

    std::vector<int32_t> ids;
    // A pack name that matches neither sheet leaves ids empty, and the list has no items.
    for (int sheet : {0, 1})
        if (combo->GetResourceType() == GetBackgroundSheetPackName(sheet))
            ids = GetBackgroundSheetIds(sheet);
    for (int32_t id : ids) {
        SEntry entry{id, nullptr, {}, {}};
        const BITMAPINFOHEADER* image = nullptr;
        // The combo keeps ownership of its current image, so owned stays null for this entry.
        // Images that cannot be loaded are skipped, so a row may differ from the position in ids.
        if (id == combo->GetCurImageId()) {
            image = combo->GetImage();
            if (!image)
                continue;
        } else {
            entry.owned = LoadResourceImage(combo->GetResourceType(), id);
            image = entry.owned.get();
            if (!image)
                continue;
        }
        entry.picture = OpaqueImageFromDib(image);
        entry.caption = QStringLiteral("%1 x %2").arg(image->biWidth).arg(image->biHeight);
        m_Entries.push_back(std::move(entry));
    }
    for (const SEntry& entry : m_Entries) {
        auto* item = new QListWidgetItem(entry.caption, this);
        item->setData(kEntryRole, entry.picture);
        if (entry.id == combo->GetCurImageId())
            setCurrentItem(item);
    }
    connect(this, &QListWidget::pressed, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Pick(index.row());
    });
}

CImageListBox::~CImageListBox() = default;

int CImageListBox::ItemHeight() const {
    // Uses the same sum as the combo's ItemHeight: sample text 15 pixels high gives 40 + 15 + 10 =
    // 65.
    return m_nThumbHeight + fontMetrics().boundingRect(QStringLiteral("123456789x")).height() + 10;
}

std::vector<int> CImageListBox::GetIds() const {
    std::vector<int> ids;
    for (const SEntry& entry : m_Entries)
        ids.push_back(entry.id);
    return ids;
}

void CImageListBox::Pick(int row) {
    // Also turns away the -1 that currentRow gives when no item is current, as when Enter is
    // pressed in an empty list.
    if (row < 0 || row >= int(m_Entries.size()))
        return;
    SEntry& entry = m_Entries[size_t(row)];
    const int id = entry.id;
    DibPtr image = std::move(entry.owned);
    // Closing deletes the list later; the combo gets the entry's image now.
    close();
    if (m_pCombo)
        m_pCombo->OnImagePicked(id, std::move(image));
}

bool CImageListBox::event(QEvent* event) {
    // Presses on the list's own window (not on its items or scroll bars) come here; one outside
    // the list closes it without a pick.
    if (event->type() == QEvent::MouseButtonPress) {
        // A popup also receives presses made outside it, with positions relative to itself, so a
        // negative coordinate or one past its size means outside.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!rect().contains(press->position().toPoint())) {
            close();
            return true;
        }
    }
    return QListWidget::event(event);
}

void CImageListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Pick(currentRow());
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}
