// How the window behaves while the program opens a large project named on its command line
// (run by bench/responsiveness.sh under a virtual X server; not a Google Benchmark).
//
//   bench_responsiveness make PATH [FRAMES]   writes a 728 x 90 project of FRAMES frames
//                                             (10000 unless given), each with two shapes and a
//                                             text, through the model's own API
//   bench_responsiveness open PATH            starts the program as main() does with PATH on
//                                             its command line and watches it
//
// The watch is a 5 ms timer started before the application's start-up: the time between two of
// its ticks is a gap between event passes. It prints the longest gap while the main window is
// shown (target: at most 0.25 s), the longest from the start, whether the window was shown
// before the open began, and when the window showed and the open ended. One second after
// the start-up the program opens the project again, as File > Open would, in place of itself:
// the longest gap of that replacement is printed too.
#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"
#include "model/element/ShapeElement.h"
#include "model/frame/AnimFrame.h"
#include "model/object/DibObject.h"
#include "model/object/ObjItem.h"
#include "model/outline/PathGearFactory.h"
#include "model/project/ProjectFile.h"
#include "model/text/TextContent.h"
#include "platform/File.h"
#include "shell/AppShell.h"
#include "shell/MainFrame.h"
#include "shell/ProgressStatusBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 728;
constexpr int kHeight = 90;
constexpr int kTickMs = 5;
// How long the program runs on before the second open, and after it.
constexpr int kSettleMs = 1000;

void AddShape(CAnimFrame& frame, CElementBase* element) {
    auto* object = new CDibObject(CDibObject::kShape);
    object->SetContent(element);
    auto* item = new CObjItem;
    item->SetObject(object);
    frame.m_ObjList.AddTail(item);
}

int MakeProject(const std::string& path, int frames) {
    CVantoraApp app;
    CVantoraDoc doc;
    if (!doc.CreateNewBanner(kWidth, kHeight, PathGearType::Rectangle, RGB(250, 240, 200)))
        return 1;
    doc.m_nWidth = kWidth;
    doc.m_nHeight = kHeight;
    for (int i = 0; i < frames; ++i) {
        auto* frame = new CAnimFrame;
        for (int k = 0; k < 2; ++k) {
            auto* shape = new CShapeElement;
            CShapePathGear* outline = CreateShapePathGear(k == 0 ? 0 : 5, 120, 60);
            outline->m_dLeft = 10 + (i * 7 + k * 300) % (kWidth - 140);
            outline->m_dTop = 15;
            shape->SetPathGear(outline);
            shape->m_FillPaint.m_nKind = k == 0 ? RenderPaint::kGradient : RenderPaint::kSolid;
            shape->m_dStrokeWidth = 2;
            AddShape(*frame, shape);
        }
        auto* text = new CShapeElement;
        auto* content = new CTextContent;
        content->m_dOriginX = 250 + i % 200;
        content->m_dOriginY = 30;
        text->SetPathGear(content);
        AddShape(*frame, text);
        doc.AddFrame(frame);
    }
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return 1;
    SaveProject(file, doc, nullptr);
    std::printf("made %s: %d frames of %d x %d, 3 objects each\n", path.c_str(), frames, kWidth,
                kHeight);
    return 0;
}

// Watches the program's start-up: the ticks of the timer and the main window's show.
class CWatch : public QObject {
public:
    explicit CWatch(std::string path) : m_strPath(std::move(path)) {
        m_Clock.start();
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(kTickMs);
        connect(&m_Timer, &QTimer::timeout, this, [this] { Tick(); });
        m_Timer.start();
        qApp->installEventFilter(this);
    }
    ~CWatch() override { qApp->removeEventFilter(this); }

    double Now() const { return double(m_Clock.nsecsElapsed()) / 1e9; }
    // From now on the longest gap of the second open is kept apart.
    void StartSecondOpen() { m_dSecondStart = Now(); }
    void Report(double openDone, double secondDone) const {
        std::printf("window shown before the open began: %s\n", m_bShownFirst ? "yes" : "no");
        std::printf("window shown at %.2f s, on screen at %.2f s, open done at %.2f s\n",
                    m_dShownAt, m_dExposedAt, openDone);
        std::printf("longest gap between event passes while the window shows: %.3f s "
                    "(target at most 0.250), ending at %.2f s\n",
                    m_dLongestShown, m_dLongestShownEnd);
        std::printf("longest gap between event passes from the start: %.3f s, ending at %.2f s\n",
                    m_dLongest, m_dLongestEnd);
        std::printf("opening it again from %.2f s to %.2f s: longest gap %.3f s\n", m_dSecondStart,
                    secondDone, m_dLongestSecond);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && m_dShownAt < 0 &&
            watched->objectName() == QStringLiteral("MainFrame")) {
            m_dShownAt = Now();
            m_dLastShownTick = m_dShownAt;
            const CAppShell* shell = GetAppShell();
            const CVantoraDoc* doc = shell ? shell->GetDocument() : nullptr;
            const CMainFrame* frame = shell ? shell->GetMainFrame() : nullptr;
            const bool begun = (doc && doc->GetPathName() == m_strPath) ||
                               (frame && frame->GetStatusBar()->IsProgressActive());
            m_bShownFirst = !begun;
        }
        if (event->type() == QEvent::Expose && m_dExposedAt < 0) {
            const auto* window = qobject_cast<QWindow*>(watched);
            const CMainFrame* frame = AfxGetMainWnd();
            if (window && frame && window == frame->windowHandle() && window->isExposed())
                m_dExposedAt = Now();
        }
        return false;
    }

private:
    void Tick() {
        const double now = Now();
        if (now - m_dLastTick > m_dLongest) {
            m_dLongest = now - m_dLastTick;
            m_dLongestEnd = now;
        }
        if (m_dSecondStart >= 0)
            m_dLongestSecond =
                std::max(m_dLongestSecond, now - std::max(m_dLastTick, m_dSecondStart));
        m_dLastTick = now;
        if (m_dShownAt < 0)
            return;
        if (now - m_dLastShownTick > m_dLongestShown) {
            m_dLongestShown = now - m_dLastShownTick;
            m_dLongestShownEnd = now;
        }
        m_dLastShownTick = now;
    }

    std::string m_strPath;
    QElapsedTimer m_Clock;
    QTimer m_Timer;
    double m_dLastTick = 0, m_dLongest = 0, m_dLongestEnd = 0;
    double m_dShownAt = -1, m_dExposedAt = -1, m_dLastShownTick = 0;
    double m_dLongestShown = 0, m_dLongestShownEnd = 0;
    double m_dSecondStart = -1, m_dLongestSecond = 0;
    bool m_bShownFirst = false;
};

int OpenProject(int argc, char** argv, const char* file) {
    QApplication qapp(argc, argv);
    const std::string path =
        QFileInfo(QString::fromLocal8Bit(file)).absoluteFilePath().toStdString();
    QApplication::setQuitOnLastWindowClosed(false);
    CWatch watch(path);
    CVantoraApp app;
    if (!app.InitInstance({path})) {
        app.ExitInstance();
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const double openDone = watch.Now();
    const CVantoraDoc* doc = GetAppShell()->GetDocument();
    std::printf("opened %s: %d frames\n", path.c_str(), doc->GetFrameCount());
    double secondDone = -1;
    QTimer::singleShot(kSettleMs, &qapp, [&] {
        watch.StartSecondOpen();
        GetAppShell()->OpenDocumentFile(path);
        secondDone = watch.Now();
        QTimer::singleShot(kSettleMs, &qapp, &QCoreApplication::quit);
    });
    QApplication::exec();
    watch.Report(openDone, secondDone);
    app.ExitInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "make") == 0)
        return MakeProject(argv[2], argc >= 4 ? std::max(1, std::atoi(argv[3])) : 10000);
    if (argc == 3 && std::strcmp(argv[1], "open") == 0) {
        // The program sees only its own name and the project on its command line.
        char* args[] = {argv[0], argv[2], nullptr};
        int count = 2;
        return OpenProject(count, args, argv[2]);
    }
    std::fprintf(stderr, "usage: %s make PATH [FRAMES] | open PATH\n", argv[0]);
    return 2;
}
