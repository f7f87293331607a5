// A line canvas that records its calls, for the outline-drawing tests.
#pragma once

#include "model/element/LineCanvas.h"

#include <vector>

class CRecordingCanvas : public CLineCanvas {
public:
    void MoveTo(int x, int y) override { calls.push_back({'M', x, y}); }
    void LineTo(int x, int y) override { calls.push_back({'L', x, y}); }
    struct Call {
        char op;
        int x, y;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};
