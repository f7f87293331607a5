// The popups of the paint toolbar's pickers: grids of item buttons (29 x 28 cells, 4-pixel
// margins) for the 18 preset shapes (6 columns), the line and curves (3 columns) and, on the
// tabs "Symbols1" and "Symbols2", the 223 symbols of each symbol font (16 columns). A press on an
// item hands its command to the popup's owner. The shape and curve strips live while such a popup
// does; the symbol strips are rendered the first time a symbols popup opens and kept.
#pragma once

#include "model/gallery/PickerItems.h"
#include "platform/WinTypes.h"

#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <vector>

class CShownStrip;

// A grid of item buttons laid out in a fixed number of columns.
class CLocalPopupMenuBar : public QWidget {
    Q_OBJECT
public:
    struct SItem {
        UINT command;
        int code;
    };
    using Pick = std::function<void(UINT command)>;

    CLocalPopupMenuBar(EPickerKind kind, int columns, std::vector<SItem> items, Pick pick,
                       QWidget* parent = nullptr);

    static constexpr int kCellWidth = 29;
    static constexpr int kCellHeight = 28;
    static constexpr int kMargin = 4;

    int GetColumns() const { return m_nColumns; }
    int GetRows() const;
    const std::vector<SItem>& GetItems() const { return m_Items; }
    // The item under a point; -1 for none.
    int ItemAt(QPoint point) const;
    QRect ItemRect(int index) const;
    // Marks the item of the code as the current one (drawn pressed).
    void SetCurrentCode(int code);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const CShownStrip* StripOf(int code, int& cell) const;

    EPickerKind m_eKind;
    int m_nColumns;
    std::vector<SItem> m_Items;
    Pick m_Pick;
    int m_nHovered = -1;
    int m_nCurrentCode = -1;
};

// The two symbol pages "Symbols1" and "Symbols2" of the symbols popup.
class CTabSymbolsListCtrl : public QTabWidget {
    Q_OBJECT
public:
    CTabSymbolsListCtrl(int currentCode, const CLocalPopupMenuBar::Pick& pick,
                        QWidget* parent = nullptr);
    CLocalPopupMenuBar* GetPage(int page) const { return m_pPages[page == 1 ? 1 : 0]; }

private:
    CLocalPopupMenuBar* m_pPages[2] = {};
};

// The popup content of a picker: a menu bar for shapes and curves, the two symbol pages for
// symbols. It builds the strips it draws from; the shape and curve popups free theirs when they
// go.
class CPickerPopup : public QWidget {
    Q_OBJECT
public:
    ~CPickerPopup() override;

    EPickerKind GetKind() const { return m_eKind; }
    // The menu bar of shapes or curves, or of the symbol page (0 or 1).
    CLocalPopupMenuBar* GetMenuBar(int page = 0) const;
    // The symbol pages; null for shapes and curves.
    CTabSymbolsListCtrl* GetSymbolTabs() const { return m_pTabs; }

protected:
    CPickerPopup(EPickerKind kind, int currentCode, const CLocalPopupMenuBar::Pick& pick,
                 QWidget* parent);

private:
    EPickerKind m_eKind;
    CLocalPopupMenuBar* m_pBar = nullptr;
    CTabSymbolsListCtrl* m_pTabs = nullptr;
};

class CShapesPopup : public CPickerPopup {
    Q_OBJECT
public:
    CShapesPopup(int currentCode, const CLocalPopupMenuBar::Pick& pick, QWidget* parent = nullptr)
        : CPickerPopup(EPickerKind::Shapes, currentCode, pick, parent) {}
};

class CCurvesPopup : public CPickerPopup {
    Q_OBJECT
public:
    CCurvesPopup(int currentCode, const CLocalPopupMenuBar::Pick& pick, QWidget* parent = nullptr)
        : CPickerPopup(EPickerKind::Curves, currentCode, pick, parent) {}
};

class CSymbolsPopup : public CPickerPopup {
    Q_OBJECT
public:
    CSymbolsPopup(int currentCode, const CLocalPopupMenuBar::Pick& pick, QWidget* parent = nullptr)
        : CPickerPopup(EPickerKind::Symbols, currentCode, pick, parent) {}
};
