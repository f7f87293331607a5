// What a key costs while an update of the commands' states is pending, as each arrow key of a
// batch nudging the selection finds the update the one before scheduled: the program started as
// main() starts it, on a 728 x 90 banner of 10,000 frames (OpenProjects.h), its first frame's box
// selected, each key sent as the window system sends it (the shortcut override first).
//
//   plain    the nudge with no update pending (the baseline)
//   pending  the nudge with an update pending: the key brings up to date only the commands it
//            is a key of, an arrow none (target: at most 1.25 times plain)
//   pass     the nudge after a whole update pass, as every key of a batch used to cost; Paste's
//            clipboard questions are answered from what the clipboard said last
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; under xvfb-run with QT_QPA_PLATFORM=xcb the
// clipboard is the X server's.
#include "BenchRatio.h"
#include "OpenProjects.h"

#include "model/document/VantoraDoc.h"
#include "shell/AppShell.h"
#include "shell/MainFrame.h"
#include "widgets/CommandRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFrames = 10000;

enum EKeyCase { kPlain, kPending, kPass };

void SendKey(QWidget* target, Qt::Key key) {
    // Not spontaneous: the application sends the shortcut override first, as for a typed key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QWidget* EditView() {
    return dynamic_cast<QWidget*>(GetAppShell()->GetDocument()->GetEditView());
}

void BM_Nudge(benchmark::State& state, EKeyCase keyCase) {
    CCommandRouter& router = AfxGetMainWnd()->GetRouter();
    QWidget* view = EditView();
    bool right = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The update the last nudge scheduled, and its repaint.
        QCoreApplication::sendPostedEvents();
        if (keyCase == kPending)
            router.ScheduleUpdate();
        state.ResumeTiming();
        if (keyCase == kPass)
            router.UpdateCommandUi();
        SendKey(view, right ? Qt::Key_Right : Qt::Key_Left);
        right = !right;
    }
}

BENCHMARK_CAPTURE(BM_Nudge, plain, kPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Nudge, pending, kPending)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Nudge, pass, kPass)->Unit(benchmark::kMicrosecond);

// The banner's frames behind the new document's own, whose box is selected on screen.
bool MakeBanner() {
    CVantoraDoc* doc = GetAppShell()->GetDocument();
    doc->m_nWidth = 728;
    doc->m_nHeight = 90;
    doc->FitBackgroundToBanner();
    CAnimFrame* first = doc->GetFrame(0);
    openprojects::AddTextsFrames(*doc, kFrames - 1);
    AddObject(*first, openprojects::Box(PathGearType::Rectangle, 300, 20, 60, 40, RGB(200, 0, 0)),
              CDibObject::kShape, CDibObject::kNoShadow);
    first->m_SelList.AddTail(first->m_ObjList.GetTail());
    doc->UpdateAllViews(nullptr, kHintFrames, first);
    QCoreApplication::processEvents();
    return doc->GetFrameCount() == kFrames && first->m_SelList.GetCount() == 1 && EditView();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's settings go to a folder of this run's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    CVantoraApp app;
    if (!app.InitInstance({}) || !MakeBanner()) {
        std::fprintf(stderr, "the program did not start with its banner\n");
        app.ExitInstance();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("per key against the nudge with no update pending, at %d frames:\n", kFrames);
    PrintRatio(reporter, "pending", "BM_Nudge/pending", "BM_Nudge/plain");
    std::printf("  (target: at most 1.25 x)\n");
    PrintRatio(reporter, "pass", "BM_Nudge/pass", "BM_Nudge/plain");
    app.ExitInstance();
    return 0;
}
