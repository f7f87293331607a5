#include "model/text/TextRunArray.h"

#include <algorithm>
#include <limits>

namespace {

template <class T> T Saturate(int64_t v) {
    return static_cast<T>(
        std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

CHARFORMAT2 FormatOf(const CTextRun& run) {
    CHARFORMAT2 cf{};
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_OFFSET | CFM_SPACING;
    SetFaceName(cf, run.m_strFaceName);
    cf.yHeight = run.m_nSize;
    cf.yOffset = Saturate<LONG>(-20 * int64_t(run.m_nOffset));
    cf.sSpacing = Saturate<SHORT>(20 * int64_t(run.m_nSpacing));
    // A flag that is off stays out of the mask, so the control keeps its own value.
    const struct {
        int32_t on;
        DWORD effect;
        DWORD mask;
    } flags[] = {{run.m_bBold, CFE_BOLD, CFM_BOLD},
                 {run.m_bItalic, CFE_ITALIC, CFM_ITALIC},
                 {run.m_bOutline, CFE_OUTLINE, CFM_OUTLINE}};
    for (const auto& f : flags) {
        if (f.on) {
            cf.dwEffects |= f.effect;
            cf.dwMask |= f.mask;
        }
    }
    return cf;
}

// A run with the defaults and the fields the format carries.
CTextRun RunOf(const CHARFORMAT2& cf) {
    CTextRun run;
    if (cf.dwMask & CFM_FACE)
        run.m_strFaceName = GetFaceName(cf);
    if (cf.dwMask & CFM_SIZE)
        run.m_nSize = cf.yHeight;
    if (cf.dwMask & CFM_OFFSET)
        run.m_nOffset = static_cast<int32_t>(-int64_t(cf.yOffset) / 20);
    if (cf.dwMask & CFM_SPACING)
        run.m_nSpacing = cf.sSpacing / 20;
    if (cf.dwMask & CFM_BOLD)
        run.m_bBold = (cf.dwEffects & CFE_BOLD) ? 1 : 0;
    if (cf.dwMask & CFM_ITALIC)
        run.m_bItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    if (cf.dwMask & CFM_OUTLINE)
        run.m_bOutline = (cf.dwEffects & CFE_OUTLINE) ? 1 : 0;
    if (cf.dwMask & CFM_CHARSET)
        run.m_nCharSet = cf.bCharSet;
    return run;
}

bool SameFormat(const CTextRun& a, const CTextRun& b) {
    return a.m_bBold == b.m_bBold && a.m_bItalic == b.m_bItalic && a.m_nOffset == b.m_nOffset &&
           a.m_nSpacing == b.m_nSpacing && a.m_nSize == b.m_nSize && a.m_bOutline == b.m_bOutline &&
           a.m_strFaceName == b.m_strFaceName && a.m_nCharSet == b.m_nCharSet;
}

} // namespace

int CTextRunArray::Add(const CTextRun& run) {
    m_runs.push_back(run);
    return GetSize() - 1;
}

void CTextRunArray::RemoveAt(int i) {
    if (i >= 0 && i < GetSize())
        m_runs.erase(m_runs.begin() + i);
}

bool CTextRunArray::operator==(const CTextRunArray& other) const {
    return std::equal(m_runs.begin(), m_runs.end(), other.m_runs.begin(), other.m_runs.end(),
                      [](const CTextRun& a, const CTextRun& b) {
                          return SameFormat(a, b) && a.m_bLineBreak == b.m_bLineBreak &&
                                 a.GetTextView() == b.GetTextView();
                      });
}

void CTextRunArray::ToRichEdit(IRichEditCtrl& edit) const {
    if (m_runs.empty() || (m_runs.size() == 1 && m_runs[0].GetLength() == 0))
        return;
    std::u16string text;
    for (const CTextRun& run : m_runs) {
        text += run.GetTextView();
        if (run.m_bLineBreak)
            text += u'\n';
    }
    // The control's last paragraph ends without a mark of its own: a line feed there would
    // show one more, empty paragraph.
    if (m_runs.back().m_bLineBreak)
        text.pop_back();
    edit.SetTextEx(text);
    // Every run moves the position past its text and its paragraph mark, an empty line's too,
    // so the formats after an empty line land on their own characters.
    int64_t p = 0;
    for (const CTextRun& run : m_runs) {
        const int64_t n = run.GetLength();
        if (n > 0) {
            edit.SetSel(Saturate<LONG>(p), Saturate<LONG>(p + n));
            edit.SetSelectionCharFormat(FormatOf(run));
        }
        p += n + (run.m_bLineBreak ? 1 : 0);
    }
    edit.SetSel(0, 0);
}

void CTextRunArray::FromRichEdit(IRichEditCtrl& edit) {
    const std::u16string text = edit.GetTextEx();
    m_runs.clear();
    LONG selStart = 0, selEnd = 0;
    edit.GetSel(selStart, selEnd);
    edit.HideSelection(TRUE);

    size_t pos = 0; // running position through the whole text
    const int lines = edit.GetLineCount();
    for (int i = 0; i < lines; ++i) {
        const int start = edit.LineIndex(i);
        int length = edit.LineLength(start);
        const bool emptyLine = length <= 0;
        if (emptyLine)
            length = 1;
        for (int j = 0; j < length; ++j) {
            edit.SetSel(start + j, start + j + 1);
            CHARFORMAT2 cf{};
            edit.GetSelectionCharFormat(cf);
            CTextRun run = RunOf(cf);
            WCHAR unit[2] = {pos < text.size() ? text[pos] : u'\0', u'\0'};
            ++pos;
            if (j == length - 1) {
                run.m_bLineBreak = 1;
                if (emptyLine)
                    unit[0] = u'\0'; // the unit read was the paragraph mark
                else
                    ++pos; // skip the paragraph mark
            }
            run.SetText(std::u16string_view(unit[0] ? unit : u"", unit[0] ? 1 : 0));
            if (!m_runs.empty() && !m_runs.back().m_bLineBreak && SameFormat(m_runs.back(), run)) {
                m_runs.back().AppendText(run.GetText());
                m_runs.back().m_bLineBreak = run.m_bLineBreak;
            } else {
                m_runs.push_back(std::move(run));
            }
        }
    }

    edit.HideSelection(FALSE);
    edit.SetSel(selStart, selEnd);
    // One empty paragraph is no text; an empty last paragraph after others is a line.
    if (m_runs.size() == 1 && m_runs.back().GetLength() == 0)
        m_runs.clear();
}
