// The images of the frame toolbar and the clock of the frames list's delay line. A command takes
// the program's own icon when the resources hold one; otherwise a plain one is drawn here.
#pragma once

#include "platform/WinTypes.h"

#include <QIcon>
#include <QPixmap>

// 20 x 20 images.
QIcon FrameCommandIcon(UINT id);
// 16 x 16, transparent around the dial.
QPixmap ClockPixmap();
