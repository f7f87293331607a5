// Plain pictures for the paint toolbar's tool buttons, used while the program's resources hold no
// icon for their commands.
#pragma once

#include "platform/WinTypes.h"

#include <QIcon>

// A 24 x 24 picture of the command (select, add image, polygon, text, zoom in, zoom out, actual
// size); a null icon for any other command.
QIcon PaintToolIcon(UINT command);
