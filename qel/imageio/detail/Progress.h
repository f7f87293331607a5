// Reports a codec's progress to the caller's CQelImageIOProgress as a percentage, calling it only
// when the whole percent changes. A span maps the codec's 0..1 onto part of the range, so the
// images of a chain share it.
#pragma once

#include "qel/imageio/QelImageIOProgress.h"

#include <cstdint>

namespace QelImageIO {

class CProgressReporter {
public:
    explicit CProgressReporter(CQelImageIOProgress* progress) : m_progress(progress) {}

    // Sets the range 0..100 and the position 0.
    void Start();
    // Position 100.
    void Finish();
    // The part of 0..1 that Report maps onto.
    void SetSpan(double from, double to);
    // Fraction (0..1) of the current span done.
    void Report(double fraction);
    // Report of row+1 of rows.
    void ReportRow(int64_t row, int64_t rows) {
        if (m_progress && rows > 0)
            Report(double(row + 1) / double(rows));
    }

private:
    void Set(int percent);

    CQelImageIOProgress* m_progress;
    double m_from = 0, m_to = 1;
    int m_last = -1;
};

} // namespace QelImageIO
