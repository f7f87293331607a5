// Helpers of the property bar tests: an application and a document with one frame, shown by a
// stand-in editing view that reloads the properties bar after every view update as the real one
// does, the bar docked in a window whose Undo and Redo keys are its own as the main window's are,
// and builders of the objects the bars edit.
#pragma once

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ImageElement.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/undo/UndoCmd.h"
#include "platform/Hooks.h"
#include "properties/AttachedObjDialogBar.h"
#include "properties/CurrentObjItem.h"
#include "properties/EditPropertiesBar.h"
#include "qel/controls/QelDigitalEdit.h"
#include "widgets/HistoryKeyFilter.h"

#include <QAbstractSpinBox>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The editing view as the bars see it: its frame, and the bar reloaded for the last selected
// item (or the banner) after every update.
class CTestEditView : public IEditView {
public:
    void OnUpdate(IDocView*, int hint, CAnimFrame* frame) override {
        if (frame && (hint == kHintFrames || hint == kHintObjects))
            m_pFrame = frame;
        ++m_nUpdates;
        if (m_pBar)
            m_pBar->UpdateForObject(m_pFrame ? m_pFrame->m_SelList.GetTail() : nullptr);
    }
    CAnimFrame* GetCurrentFrame() const override { return m_pFrame; }

    CEditPropertiesBar* m_pBar = nullptr;
    CAnimFrame* m_pFrame = nullptr;
    int m_nUpdates = 0;
};

class CPropertiesFixture {
public:
    CPropertiesFixture() {
        SetMessageBoxHook([this](const std::string& text, UINT) {
            m_Messages.push_back(text);
            return IDOK;
        });
        m_App.CreateSymbolFonts();
        m_Doc.AddView(&m_View);
        m_Doc.OnNewDocument();
        m_pBar = new CEditPropertiesBar(nullptr, &m_Window);
        m_Window.addDockWidget(Qt::BottomDockWidgetArea, m_pBar);
        m_Window.setCentralWidget(new QWidget);
        m_Window.resize(1100, 420);
        new CHistoryKeyFilter(&m_Window);
        m_View.m_pBar = m_pBar;
        m_pBar->UpdateForObject(nullptr);
        m_Window.show();
    }
    ~CPropertiesFixture() {
        m_Doc.RemoveView(&m_View);
        SetMessageBoxHook({});
    }

    CEditPropertiesBar* Bar() const { return m_pBar; }
    CVantoraDoc& Doc() { return m_Doc; }
    CAnimFrame* Frame() const { return m_View.m_pFrame; }
    CTestEditView& View() { return m_View; }
    // The texts of the message boxes shown so far.
    const std::vector<std::string>& Messages() const { return m_Messages; }

    // Adds the item on top of the frame and makes it the only selected one; the views are told.
    CObjItem* AddAndSelect(CObjItem* item) {
        Frame()->m_ObjList.AddTail(item);
        Select(item);
        return item;
    }
    void Select(CObjItem* item) {
        Frame()->m_SelList.ReleaseAll();
        if (item)
            Frame()->m_SelList.AddTail(item);
        m_Doc.UpdateAllViews(nullptr, kHintObjects, Frame());
    }

    std::string UndoText() const {
        const CUndoCmd* cmd = m_Doc.m_UndoManager.GetUndoCmd();
        return cmd ? cmd->GetName() : std::string();
    }
    std::string RedoText() const {
        const CUndoCmd* cmd = m_Doc.m_UndoManager.GetRedoCmd();
        return cmd ? cmd->GetName() : std::string();
    }

    // The labels of the bar's tabs in order.
    QStringList TabLabels() const {
        QStringList labels;
        for (int i = 0; i < m_pBar->GetTabs()->count(); ++i)
            labels << m_pBar->GetTabs()->tabText(i);
        return labels;
    }
    // The control with that id on the active tab (a page on its way out is hidden).
    template <class W> W* Control(int id) const {
        QWidget* tab = m_pBar->GetTabBar(m_pBar->GetActiveTab());
        if (!tab)
            return nullptr;
        for (W* control : tab->findChildren<W*>(QString::number(id)))
            if (control->isVisibleTo(tab))
                return control;
        return nullptr;
    }
    CQelDigitalEdit* Edit(int id) const { return Control<CQelDigitalEdit>(id); }

private:
    std::vector<std::string> m_Messages;
    CVantoraApp m_App;
    CTestEditView m_View;
    CVantoraDoc m_Doc;
    QMainWindow m_Window;
    CEditPropertiesBar* m_pBar = nullptr;
};

// The index of the tab with the label, or -1.
inline int TabIndex(const CEditPropertiesBar* bar, const QString& label) {
    for (int i = 0; i < bar->GetTabs()->count(); ++i)
        if (bar->GetTabs()->tabText(i) == label)
            return i;
    return -1;
}

// The bar of the tab, or null when the tab is not shown.
template <class Bar> Bar* TabBar(const CEditPropertiesBar* bar, const QString& label) {
    const int index = TabIndex(bar, label);
    return index < 0 ? nullptr : dynamic_cast<Bar*>(bar->GetTabBar(index));
}

inline void SelectTab(CEditPropertiesBar* bar, const QString& label) {
    bar->SetActiveTab(TabIndex(bar, label));
}

// Replaces what a numeric edit shows by typed text and commits it with Enter.
inline void TypeValue(QAbstractSpinBox* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// An item (count 0) whose drawable renders the outline, filled, placed at its render origin.
inline CObjItem* NewShapeItem(CPathGear* outline, double strokeWidth = 0) {
    auto* element = new CShapeElement;
    element->SetPathGear(outline);
    element->m_dStrokeWidth = strokeWidth;
    auto* drawable = new CDibObject(CDibObject::kShape);
    drawable->SetContent(element);
    drawable->SetBitmap(element->Render());
    auto* item = new CObjItem;
    item->SetObject(drawable);
    POINT origin{};
    element->GetRenderOrigin(&origin);
    item->m_nX = origin.x;
    item->m_nY = origin.y;
    return item;
}

// A preset shape of the kind with its box.
inline CObjItem* NewPresetItem(int kind, double left, double top, double width, double height) {
    CShapePathGear* outline = CreateShapePathGear(kind, width, height);
    outline->m_dLeft = left;
    outline->m_dTop = top;
    return NewShapeItem(outline);
}

// An image object of w x h opaque pixels at (x, y).
inline CObjItem* NewImageItem(int w, int h, int x, int y) {
    auto* element = new CImageElement;
    DibPtr image(CreateDibImage(w, h, 32, 0));
    std::fill_n(reinterpret_cast<uint32_t*>(GetDibImageBits(image.get())), size_t(w) * h,
                0xFF3080C0u);
    element->SetImage(std::move(image));
    element->GetFrame().m_dOriginX = x;
    element->GetFrame().m_dOriginY = y;
    auto* drawable = new CDibObject(CDibObject::kImage);
    drawable->SetContent(element);
    drawable->SetBitmap(element->Render());
    auto* item = new CObjItem;
    item->SetObject(drawable);
    item->m_nX = x;
    item->m_nY = y;
    return item;
}
