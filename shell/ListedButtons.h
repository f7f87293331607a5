// The picker buttons of the paint toolbar: each shows a picture of its current item rendered on
// the toolbar's background, kept until the item or the background changes; its main part issues
// the current item's command, its arrow opens the item popup, whose pick issues the picked
// item's command. Commands go through the command
// router given with SetRouter; the item changes only through SetItem (the compose window's
// setters, which the tool commands call).
#pragma once

#include "model/gallery/PickerItems.h"
#include "platform/WinTypes.h"
#include "shell/PickerPopups.h"

#include <QImage>
#include <QPointer>
#include <QToolButton>

#include <optional>

class CCommandRouter;
class QAction;
class QMenu;

class CShapesListedButton : public QToolButton {
    Q_OBJECT
public:
    // Shapes start at kind 0; the symbols button at 1064; the curves button at 0, which shows
    // nothing until a line or curve is set.
    explicit CShapesListedButton(QWidget* parent = nullptr)
        : CShapesListedButton(EPickerKind::Shapes, 0, parent) {}

    EPickerKind GetKind() const { return m_eKind; }
    int GetItem() const { return m_nItem; }
    UINT GetCommand() const { return m_nCommand; }
    void SetItem(int code, UINT command);
    void SetRouter(CCommandRouter* router);

    // The picture of the current item on the background colour; null when it has none.
    virtual DibPtr RenderItemImage(int width, int height, COLORREF background) const;
    // The open popup; null while closed.
    CPickerPopup* GetPopup() const { return m_pPopup; }
    // Opens the item popup below the button.
    void OpenPopup();

protected:
    CShapesListedButton(EPickerKind kind, int code, QWidget* parent);
    // A new popup of the button's items.
    virtual CPickerPopup* CreatePopupMenu(const CLocalPopupMenuBar::Pick& pick) const;
    void paintEvent(QPaintEvent* event) override;

private:
    void Issue(UINT command);
    void WatchCommand();
    // The picture the button shows, rendered again only for another item or background.
    const QImage& ItemPicture();

    EPickerKind m_eKind;
    int m_nItem;
    UINT m_nCommand = 0;
    CCommandRouter* m_pRouter = nullptr;
    QMenu* m_pMenu;
    QPointer<CPickerPopup> m_pPopup;
    QPointer<QAction> m_pWatched;
    std::optional<QImage> m_Picture; // null image: the item has no picture
    COLORREF m_crPictureBackground = 0;
};

class CSymbolsListedButton : public CShapesListedButton {
    Q_OBJECT
public:
    explicit CSymbolsListedButton(QWidget* parent = nullptr)
        : CShapesListedButton(EPickerKind::Symbols, 1064, parent) {}

protected:
    CPickerPopup* CreatePopupMenu(const CLocalPopupMenuBar::Pick& pick) const override {
        return new CSymbolsPopup(GetItem(), pick);
    }
};

class CCurvesListedButton : public CShapesListedButton {
    Q_OBJECT
public:
    explicit CCurvesListedButton(QWidget* parent = nullptr)
        : CShapesListedButton(EPickerKind::Curves, 0, parent) {}

protected:
    CPickerPopup* CreatePopupMenu(const CLocalPopupMenuBar::Pick& pick) const override {
        return new CCurvesPopup(GetItem(), pick);
    }
};
