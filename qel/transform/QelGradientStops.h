// The two kinds of gradient stop. Positions run along the gradient line from 0 (start) to 4096
// (end); a midpoint is the percent of the way to the next stop where the blend is half done.
#pragma once

#include "platform/WinTypes.h"

// Units of the gradient line.
constexpr LONG kQelGradientLength = 4096;

struct QelGradientColorStop {
    LONG nPosition = 0;
    LONG nMidpoint = 50;
    DWORD crColor = 0; // 0x00RRGGBB: red in bits 16-23, the reverse of a COLORREF
    LONG nKind = 2;    // kept and stored; every stop the program makes has kind 2

    friend bool operator==(const QelGradientColorStop&, const QelGradientColorStop&) = default;
};

struct QelGradientTransparencyStop {
    LONG nPosition = 0;
    LONG nMidpoint = 50;
    WORD nOpacity = 100; // percent, 0 transparent .. 100 opaque

    friend bool operator==(const QelGradientTransparencyStop&,
                           const QelGradientTransparencyStop&) = default;
};
