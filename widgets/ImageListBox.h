// CImageListBox: the drop list of an image combo: every image of the combo's pack with its size,
// the combo's image selected. A press on an item picks it (the list hands that image to the
// combo and closes); a press outside the list closes it without a change; the scroll bar keeps
// it open. The list deletes itself when it closes.
#pragma once

#include "dib/DibHelpers.h"

#include <QImage>
#include <QListWidget>
#include <QPointer>

#include <vector>

class CImageComboBox;

class CImageListBox : public QListWidget {
    Q_OBJECT
public:
    // Loads the pack's images (the combo's current one is shown from the combo, not loaded
    // again; left out when the combo shows none) and selects the current one.
    explicit CImageListBox(CImageComboBox* combo);
    ~CImageListBox() override;

    // Ids of the entries in order.
    std::vector<int> GetIds() const;
    // Picks the entry of the row as a press on it does.
    void Pick(int row);
    int ItemHeight() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct SEntry {
        int id;
        DibPtr owned; // null for the combo's image
        QImage picture;
        QString caption;
    };

    QPointer<CImageComboBox> m_pCombo;
    std::vector<SEntry> m_Entries;
    int m_nThumbHeight;
};

// Where the drop list of a combo goes: directly below it when it fits there; else above it when
// it fits there or falls short there by no more than below (cut to the room above); else below
// it, cut to the room there. Screen coordinates.
class QRect;
QRect PlaceDropList(const QRect& combo, const QRect& screen, int height);
