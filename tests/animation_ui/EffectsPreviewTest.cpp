// The preview on its real worker: a step that takes long keeps neither the window nor leaving
// the tab waiting, and its late result is dropped; and the view draws what the loop shows.
#include "EffectsTabSupport.h"

#include "animation/ui/PreviewWorkerExecutor.h"
#include "common/QtTestRegistry.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Steps wait until the test lets them go; every clone waits on the same gate.
struct SGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> waiting{0};
    void Open() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

class CBlockingTransition : public CTransitionEffect {
public:
    explicit CBlockingTransition(std::shared_ptr<SGate> gate)
        : CTransitionEffect("Blocking", 0x8047, 0), m_pGate(std::move(gate)) {}
    CObjItem* RenderStep(const CObjItem* source, int, int) override {
        ++m_pGate->waiting;
        std::unique_lock<std::mutex> lock(m_pGate->mutex);
        m_pGate->opened.wait(lock, [this] { return m_pGate->open; });
        return new CObjItem(*source);
    }
    std::unique_ptr<CTransitionEffect> Clone() const override {
        auto clone = std::make_unique<CBlockingTransition>(m_pGate);
        clone->m_dwFlags = m_dwFlags;
        return clone;
    }

private:
    std::shared_ptr<SGate> m_pGate;
};

} // namespace

class EffectsPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pTab = std::make_unique<CEffectsTab>(); }
    void cleanup() { m_pTab.reset(); }

    void aSlowStepBlocksNeitherTheWindowNorLeavingTheTab() {
        m_pTab->AddThreeObjects();
        CEffectsRenderView* view = m_pTab->View();
        view->SetPreviewExecutor(std::make_unique<CPreviewWorkerExecutor>(view));
        auto gate = std::make_shared<SGate>();
        // However the test ends, the worker is let go before the view waits for it.
        const std::unique_ptr<SGate, void (*)(SGate*)> openAtEnd(gate.get(),
                                                                 [](SGate* g) { g->Open(); });
        CBlockingTransition effect(gate);
        m_pTab->wnd->StartPreview();
        view->SetEffect(&effect);
        QTRY_COMPARE(gate->waiting.load(), 1);

        // The window goes on with its work while the step renders.
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(ran);
        QVERIFY(!view->GetPlayer().GetShownStep());

        // Leaving the tab returns at once; the step finishes later and is dropped.
        m_pTab->wnd->StopPreview();
        QVERIFY(!gate->open);
        gate->Open();
        QTest::qWait(50);
        QVERIFY(!view->GetPlayer().GetShownStep());
        QVERIFY(!view->GetEffect());
        // Back in the tab the preview plays again on the worker.
        m_pTab->wnd->StartPreview();
        QTRY_VERIFY(view->GetPlayer().GetShownStep());
        QCOMPARE(view->GetStep(), 0);
    }

    void theViewDrawsTheStepOverTheBanner() {
        m_pTab->AddObject(20, 10, 60, 30, true);
        m_pTab->app.m_nRenderEffectIndex = 25; // "Dissolve"
        m_pTab->wnd->StartPreview();
        CEffectsRenderView* view = m_pTab->View();
        auto viewport = [view] {
            return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const RECT& banner = view->GetBannerRect();
        const QPoint inObject(banner.left + 50, banner.top + 25);
        const QPoint outside(banner.left + 200, banner.top + 25);
        // Entering, step 0: hardly anything of the object yet; the key step shows it whole.
        const QImage start = viewport();
        m_pTab->Run(2000);
        QCOMPARE(view->GetStep(), 10);
        const QImage key = viewport();
        const QRgb object = key.pixel(inObject);
        QVERIFY(qRed(object) > qBlue(object) + 60); // the test picture is orange
        QCOMPARE(key.pixel(outside), start.pixel(outside));
        int shownAtStart = 0, shownAtKey = 0;
        for (int y = banner.top + 10; y < banner.top + 40; ++y)
            for (int x = banner.left + 20; x < banner.left + 80; ++x) {
                shownAtStart += start.pixel(x, y) == key.pixel(x, y);
                shownAtKey += 1;
            }
        QVERIFY(shownAtStart < shownAtKey / 2);
    }

private:
    std::unique_ptr<CEffectsTab> m_pTab;
};

VANTORA_QTEST(EffectsPreviewTest)
#include "EffectsPreviewTest.moc"
