#include "animation/ui/FramesListFrameWnd.h"

// Stand-in until the frames list is written: an empty window without a toolbar.
CFramesListFrameWnd::CFramesListFrameWnd(QWidget* parent) : QMainWindow(parent) {
    setWindowFlags(Qt::Widget);
    setCentralWidget(new QWidget(this));
}

void CFramesListFrameWnd::RegisterCommands(CCommandRouter&) {}
