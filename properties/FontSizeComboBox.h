// CXFontSizeComboBox: the font-size combo of the text bar. Its list holds size texts in points,
// its text is the size shown; sizes are handled in twips (1/20 point).
#pragma once

#include "platform/WinTypes.h"

#include <QComboBox>

class CXFontSizeComboBox : public QComboBox {
    Q_OBJECT
public:
    CXFontSizeComboBox(QWidget* parent, int id);

    // The largest size a text takes: 1638 points.
    static constexpr LONG kMaxTwips = 32760;

    // Points from twips, rounded to half points: "32" for 640, "10.5" for 210; empty for a
    // negative value.
    static QString FormatSize(LONG twips);
    // Twips from a plain decimal number of points between blanks and tabs, truncated and held to
    // kMaxTwips: 240 for " 12 ", 0 for a negative number, -1 for no text, -2 for anything else.
    static LONG ParseSize(const QString& text);

    // The shown size; SetSize shows a size (nothing for a negative one) with its item current.
    LONG GetSize() const { return ParseSize(currentText()); }
    void SetSize(LONG twips);
    // The item of that size, else of the nearest one (the first on a tie); -1 for an empty
    // list or one without a size.
    int FindSizeIndex(LONG twips) const;
    // The sizes of the face: every face scales, so 8 to 128 points; nothing for no face.
    void FillSizes(const QString& face);
};
