// The Effects tab on its own: a banner document whose current frame holds picture objects, the
// views the tab asks the document for, and the tab's frame window as the second tab of a tab
// view, its preview turned by the test's clock and rendering at once.
#pragma once

#include "animation/effects/EffectItemSet.h"
#include "animation/effects/StepItemBuild.h"
#include "animation/ui/EffectOptionsPage.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsOptionsDlgBar.h"
#include "animation/ui/EffectsRenderView.h"
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/frame/FramesSelection.h"
#include "model/object/DibObject.h"
#include "platform/Hooks.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CEditViewFake : public IEditView {
public:
    void OnUpdate(IDocView*, int, CAnimFrame*) override {}
    CAnimFrame* GetCurrentFrame() const override { return current; }
    CAnimFrame* current = nullptr;
};

class CFramesListFake : public IFramesListView {
public:
    void OnUpdate(IDocView*, int, CAnimFrame*) override {}
    CFramesSelection& GetSelection() override { return selection; }
    CFramesSelection selection;
};

// The main tab view: Compose (an empty page) and Effects.
class CMainViewFake : public QTabWidget, public IMainView {
public:
    void SelectEffect(const std::string&) override {}
    void OnDocumentReplacing() override {}
    void OnUpdate(IDocView*, int, CAnimFrame*) override {}
};

// A picture of soft colour ramps, a different hue for each seed, so that every effect's steps
// show.
inline DibPtr BandPicture(int w, int h, int seed) {
    static const BYTE kHues[3][3] = {{40, 110, 235}, {200, 90, 60}, {70, 180, 120}};
    const BYTE* hue = kHues[seed % 3];
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < w; ++x) {
            const int light = 60 * x / std::max(w - 1, 1) - 40 * y / std::max(h - 1, 1);
            BYTE* p = row + size_t(x) * 4;
            for (int i = 0; i < 3; ++i)
                p[i] = BYTE(std::clamp(hue[i] + light, 0, 255));
            p[3] = 255;
        }
    }
    return dib;
}

class CEffectsTab {
public:
    CEffectsTab() {
        SetMessageBoxHook([this](const std::string& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        doc.OnNewDocument();
        doc.AddView(&edit);
        doc.AddView(&list);
        edit.current = doc.GetFrame(0);
        main = std::make_unique<CMainViewFake>();
        doc.AddView(main.get());
        main->addTab(new QWidget, QStringLiteral("Compose"));
        wnd = new CEffectsFrameWnd;
        main->addTab(wnd, QStringLiteral("Effects"));
        main->setCurrentIndex(1);
        wnd->CreateDlgBar();
        View()->SetPreviewExecutor(std::make_unique<CInlinePreviewExecutor>());
        View()->SetPreviewClock([this] { return now; });
        main->resize(1000, 480);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    ~CEffectsTab() {
        wnd->StopPreview();
        doc.RemoveView(main.get());
        main.reset();
        list.selection.ReleaseAll();
        doc.RemoveView(&list);
        doc.RemoveView(&edit);
        SetMessageBoxHook({});
    }

    // A picture object on the current frame; made the edited object when asked.
    CObjItem* AddObject(int x, int y, int w, int h, bool select = false) {
        auto* item = new CObjItem;
        item->SetObject(
            NewImageDrawable(BandPicture(w, h, Frame()->m_ObjList.GetCount()), POINT{x, y}));
        item->m_nX = x;
        item->m_nY = y;
        Frame()->m_ObjList.AddTail(item);
        if (select)
            Frame()->m_SelList.AddTail(item);
        return item;
    }
    // Three objects across the banner, the middle one selected.
    void AddThreeObjects() {
        AddObject(12, 8, 120, 44);
        AddObject(170, 6, 130, 48, true);
        AddObject(330, 10, 120, 40);
    }

    // Lets the preview's clock run by ms, ticking every 10 ms.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            now += 10;
            View()->OnTimer();
        }
    }

    CAnimFrame* Frame() const { return edit.current; }
    CEffectsOptionsDlgBar* Bar() const { return wnd->GetDlgBar(); }
    CEffectsRenderView* View() const { return wnd->GetRenderView(); }
    CEffectItemSet& Items() const { return Bar()->GetItems(); }
    // The option page on show; null when none.
    CEffectOptionsPage* Page() const { return Bar()->findChild<CEffectOptionsPage*>(); }
    template <class T = QWidget> T* BarItem(int id) const {
        return qobject_cast<T*>(Bar()->GetDlgItem(id));
    }
    template <class T = QWidget> T* PageItem(int id) const {
        CEffectOptionsPage* page = Page();
        return page ? qobject_cast<T*>(page->GetDlgItem(id)) : nullptr;
    }
    QStringList ListedNames() const {
        QStringList names;
        auto* list = BarItem<QListWidget>(1063);
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    uint64_t Runs() const { return View()->GetPlayer().GetGeneration(); }

    CVantoraApp app;
    CVantoraDoc doc;
    CEditViewFake edit;
    CFramesListFake list;
    std::unique_ptr<CMainViewFake> main;
    CEffectsFrameWnd* wnd = nullptr;
    int64_t now = 0;
    std::vector<std::string> messages;
};

// Three band pictures side by side in the frame, the last one selected.
inline void AddThreeBandPictures(CAnimFrame& frame) {
    for (int k = 0; k < 3; ++k) {
        auto* item = new CObjItem;
        item->SetObject(NewImageDrawable(BandPicture(110, 40, k), POINT{20 + 150 * k, 10}));
        item->m_nX = 20 + 150 * k;
        item->m_nY = 10;
        frame.m_ObjList.AddTail(item);
    }
    frame.m_SelList.AddTail(frame.m_ObjList.GetTail());
}

// Clicks the button where a user does: a radio or check box on its box, a push button in its
// middle (a radio's row is wider than its text, and only the text and box take clicks).
inline void Click(QAbstractButton* button) {
    const bool pushButton = button->inherits("QPushButton");
    const QPoint at = pushButton ? button->rect().center() : QPoint(8, button->height() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Types the value into the numeric edit and presses Enter, as a user does.
inline void TypeValue(CQelDigitalEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
