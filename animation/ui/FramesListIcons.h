// The images of the frame toolbar and the clock of the frames list's delay line: the program's
// own pictures when the resources hold them; otherwise plain ones drawn here.
#pragma once

#include "platform/WinTypes.h"

#include <QIcon>
#include <QPixmap>

// 20 x 20 images.
QIcon FrameCommandIcon(UINT id);
// 16 x 16, transparent around the dial.
QPixmap ClockPixmap();
