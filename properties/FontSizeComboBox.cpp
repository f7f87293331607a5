#include "properties/FontSizeComboBox.h"

#include "properties/BarControls.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

CXFontSizeComboBox::CXFontSizeComboBox(QWidget* parent, int id) : QComboBox(parent) {
    SetControlId(this, id);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // a typed size stays as typed
    setMinimumContentsLength(4);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

QString CXFontSizeComboBox::FormatSize(LONG twips) {
    if (twips < 0)
        return {};
    const int64_t halfPoints = (int64_t(twips) + 5) / 10;
    if (halfPoints % 2 == 0)
        return QString::number(halfPoints / 2);
    return QString::asprintf("%.1f", double(halfPoints) * 0.5);
}

LONG CXFontSizeComboBox::ParseSize(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i == n)
        return -1;
    // Only a plain decimal: a sign, digits and a point; no exponent, no words.
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-')
        negative = text[i++] == u'-';
    int64_t twips = 0;
    bool digits = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        digits = true;
        twips = std::min<int64_t>(twips * 10 + text[i].unicode() - u'0', kMaxTwips);
    }
    twips *= 20;
    if (i < n && text[i] == u'.') {
        ++i;
        // Twentieths of the fraction 0.d1d2...: 2 * d1, and one more when 0.d2... >= 0.5.
        for (int place = 0; i < n && IsDigit(text[i]); ++i, ++place) {
            digits = true;
            const int d = text[i].unicode() - u'0';
            if (place == 0)
                twips += 2 * d;
            else if (place == 1 && d >= 5)
                twips += 1;
        }
    }
    if (!digits)
        return -2;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n)
        return -2;
    if (negative)
        return 0;
    return LONG(std::min<int64_t>(twips, kMaxTwips));
}

void CXFontSizeComboBox::SetSize(LONG twips) {
    const QString text = FormatSize(twips);
    // The combo takes a typed listed size only when it differs from the current item's text:
    // that item must be the size shown, not one chosen earlier.
    setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString));
    setEditText(text);
}

int CXFontSizeComboBox::FindSizeIndex(LONG twips) const {
    int best = -1;
    int64_t bestDistance = 0;
    for (int i = 0; i < count(); ++i) {
        const LONG size = ParseSize(itemText(i));
        if (size < 0)
            continue;
        if (size == twips)
            return i;
        const int64_t distance = std::llabs(int64_t(size) - twips);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CXFontSizeComboBox::FillSizes(const QString& face) {
    if (face.isEmpty())
        return;
    clear();
    for (int points = 8; points <= 128; ++points)
        addItem(QString::number(points));
}
