#include "model/edits/TextEdits.h"

#include "model/commands/TextCmds.h"
#include "model/limits/DocLimitChecks.h"
#include "model/text/TextContent.h"
#include "platform/Fonts.h"

#include <vector>

namespace {

// Whether the text takes the value within the limits: the value written for the question (the
// outline rebuilt), then the old one back. A refusal names the limit in a message box.
template <class Cmd>
bool CanTake(CVantoraDoc& doc, CObjItem& item, const typename Cmd::Value& value) {
    const typename Cmd::Value old = Cmd::Read(item);
    Cmd::Write(item, value);
    const bool fits = CanRenderObject(doc, item);
    Cmd::Write(item, old);
    return fits;
}

// The edit through the command class after the text, laid out with the new value, passed the
// limits.
template <class Cmd>
EEditResult EditText(CVantoraDoc* doc, CObjItem* item, const typename Cmd::Value& value,
                     const CTextRunArray& runs, int32_t lineSpacing) {
    if (!doc || !item || !TextOf(*item))
        return EEditResult::kNoTarget;
    if constexpr (requires { SameValue(Cmd::Read(*item), value); }) {
        if (!(Cmd::kEditFlags & kEditAlways) && SameValue(Cmd::Read(*item), value))
            return EEditResult::kUnchanged;
    }
    if (!ReportLimit(CheckTextLayout(runs, lineSpacing)) || !CanTake<Cmd>(*doc, *item, value))
        return EEditResult::kNoTarget;
    return EditProperty<Cmd>(doc, item, value);
}

} // namespace

ELimit CheckTextLayout(const CTextRunArray& runs, int32_t lineSpacing) {
    CTextContent probe;
    probe.m_Runs = runs;
    probe.m_nLineSpacing = lineSpacing;
    DCPtr dc = GetScreenDC();
    std::vector<STextLine> lines;
    const SIZE size = probe.MeasureLines(dc.get(), lines);
    if (double(size.cx) > DocLimits::kMaxOutlineSide ||
        double(size.cy) > DocLimits::kMaxOutlineSide)
        return ELimit::kOutlineSide;
    return ELimit::kNone;
}

EEditResult EditTextRuns(CVantoraDoc* doc, CObjItem* item, const CTextRunArray& runs) {
    const CTextContent* text = item ? TextOf(*item) : nullptr;
    if (!text)
        return EEditResult::kNoTarget;
    return EditText<CModifyTextCmd>(doc, item, runs, runs, text->m_nLineSpacing);
}

EEditResult EditLineSpacing(CVantoraDoc* doc, CObjItem* item, int32_t spacing) {
    const CTextContent* text = item ? TextOf(*item) : nullptr;
    if (!text)
        return EEditResult::kNoTarget;
    return EditText<CModifyLineSpacingCmd>(doc, item, spacing, text->m_Runs, spacing);
}

EEditResult EditTextAlignment(CVantoraDoc* doc, CObjItem* item, int32_t alignment) {
    const CTextContent* text = item ? TextOf(*item) : nullptr;
    if (!text)
        return EEditResult::kNoTarget;
    return EditText<CAlignTextCmd>(doc, item, alignment, text->m_Runs, text->m_nLineSpacing);
}
