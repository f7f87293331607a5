/*
 * Keeps formatted runs as the source of a text object and derives a flattened glyph outline from
 * them. Layout goes in two passes: the runs are first measured into lines, because alignment needs
 * the widest line, then each run draws its glyphs at a pen position computed from those measures.
 * The outline is stored relative to its own corner and the origin is added only on output, so
 * moving the text costs no layout. Code that changes runs, alignment or spacing directly must call
 * RebuildOutline afterwards, or the outline and extent stay those of the old text.
 */
#include "model/text/TextContent.h"

#include "model/outline/OutlineCommands.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"

#include <algorithm>
#include <limits>

namespace {

// Dividing the bytes left by this bounds the run count before the loop starts: 720 bytes left
// allow at most 10 runs.
constexpr uint64_t kMinRunRecordBytes = 72;

// Line measures are summed in 64 bits, as sizes and spacings from a file can be extreme; a sum
// beyond LONG sticks at the nearest limit instead of wrapping.
LONG SaturateLong(int64_t v) {
    return static_cast<LONG>(
        std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// "Text" in Arial 32 points with a line break.
CTextRun DefaultRun() {
    CTextRun run;
    run.m_strFaceName = "Arial";
    run.m_nSize = 640;
    run.SetText(u"Text");
    run.m_bLineBreak = 1;
    return run;
}

} // namespace

CTextContent::CTextContent(SNoLayout) : CBoxPathGear(PathGearType::Text) {}

CTextContent::CTextContent() : CBoxPathGear(PathGearType::Text) {
    m_Runs.Add(DefaultRun());
    RebuildOutline();
}

CTextContent* CTextContent::NewToLoad() {
    auto* text = new CTextContent(SNoLayout{});
    text->m_Runs.Add(DefaultRun());
    // Until Load runs, the outline has no vertices, so IsEmpty answers TRUE and there is no handle
    // box.
    text->m_bLayoutPending = true;
    return text;
}

void CTextContent::AddToPath(QelVecLib::CQelPathStorage& path) const {
    for (unsigned i = 0; i < m_Outline.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = m_Outline.vertex(i, &x, &y);
        path.vertices().add_vertex(x + m_dOriginX, y + m_dOriginY, cmd);
    }
}

// Starts from the constructor without layout, so that no default text is laid out just to be
// thrown away. The copy runs its own layout rather than taking over the outline, which also
// settles a source still waiting for its first one.
CPathGear* CTextContent::Clone() const {
    auto* copy = new CTextContent(SNoLayout{});
    copy->m_nType = m_nType;
    copy->m_nAlignment = m_nAlignment;
    copy->m_nLineSpacing = m_nLineSpacing;
    copy->m_dOriginX = m_dOriginX;
    copy->m_dOriginY = m_dOriginY;
    copy->m_Runs.Copy(m_Runs);
    copy->RebuildOutline();
    return copy;
}

// After a failed read, a text that was already laid out keeps its outline, which still matches its
// unchanged fields.
BOOL CTextContent::Load(CFile& file) {
    const BOOL read = ReadFields(file);
    if (read || m_bLayoutPending)
        RebuildOutline();
    return read;
}

// Save puts the type number first, but reading begins at the origin: the caller must have consumed
// the type already. Values collect in locals and reach the members only after the last run has
// loaded, so each early return leaves the text untouched.
BOOL CTextContent::ReadFields(CFile& file) {
    double originX = 0, originY = 0;
    int32_t spacing = 0, alignment = 0;
    uint32_t count = 0;
    if (!ReadFiniteFields(file, originX, originY) || !TryReadLE(file, spacing) ||
        !TryReadLE(file, alignment) || !TryReadLE(file, count))
        return FALSE;
    // Every run record takes at least 72 bytes: a count the file cannot hold is refused.
    if (count > file.GetRemaining() / kMinRunRecordBytes)
        return FALSE;
    CTextRunArray runs;
    for (uint32_t i = 0; i < count; ++i) {
        CTextRun run;
        if (!run.Load(file))
            return FALSE;
        runs.Add(run);
    }
    m_dOriginX = originX;
    m_dOriginY = originY;
    m_nLineSpacing = spacing;
    m_nAlignment = alignment;
    m_Runs = std::move(runs);
    return TRUE;
}

BOOL CTextContent::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    WriteDoubles(file, m_dOriginX, m_dOriginY);
    WriteLE<int32_t>(file, m_nLineSpacing);
    WriteLE<int32_t>(file, m_nAlignment);
    WriteLE<uint32_t>(file, static_cast<uint32_t>(m_Runs.GetSize()));
    for (const CTextRun& run : m_Runs)
        run.Save(file);
    return TRUE;
}

BOOL CTextContent::IsEmpty() const {
    return m_Outline.total_vertices() == 0;
}

bool CTextContent::HasHandleBox() const {
    return m_Outline.total_vertices() > 0;
}

// The box is given in the outline's own coordinates, and the origin travels separately as the
// offset. The scales are passed on without being applied to the extent.
CBoxPathGear::SHandleBox CTextContent::GetHandleBox(double scaleX, double scaleY) const {
    SHandleBox h;
    h.box[2] = m_dExtentWidth;
    h.box[3] = m_dExtentHeight;
    h.scaleX = scaleX;
    h.scaleY = scaleY;
    h.offsetX = m_dOriginX;
    h.offsetY = m_dOriginY;
    h.width = m_dExtentWidth;
    h.height = m_dExtentHeight;
    return h;
}

void CTextContent::MoveBoxTo(double left, double top) {
    m_dOriginX = left;
    m_dOriginY = top;
}

void CTextContent::MoveBy(const POINT* delta) {
    m_dOriginX += delta->x;
    m_dOriginY += delta->y;
}

// Takes over the position alone, not the runs or their format; a gear of another type changes
// nothing.
void CTextContent::CopyFrom(const CPathGear& other) {
    if (const auto* src = dynamic_cast<const CTextContent*>(&other)) {
        m_dOriginX = src->m_dOriginX;
        m_dOriginY = src->m_dOriginY;
    }
}

// Captures both scales and the present origin by value. The two pointers are read unconditionally
// and must not be null.
CUndoCmd* CTextContent::CreateEditCmd(CObjItem* item, const double* scaleX,
                                      const double* scaleY) const {
    const double values[4] = {*scaleX, *scaleY, m_dOriginX, m_dOriginY};
    return CreateGeometryCmd(EGeometryCmd::TextResize, item, values);
}

COutlinePage* CTextContent::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                CDibObject* drawable, COutlinePage* current) {
    return SwitchOutlinePage(EDimensionPage::SymbolDimension, parent, drawable, this, current);
}

double* CTextContent::GetBounds(double out[4]) const {
    out[0] = m_dOriginX;
    out[1] = m_dOriginY;
    out[2] = m_dOriginX + m_dExtentWidth;
    out[3] = m_dOriginY + m_dExtentHeight;
    return out;
}

SIZE CTextContent::MeasureLines(HDC hdc, std::vector<STextLine>& lines) const {
    lines.clear();
    const int count = m_Runs.GetSize();
    if (count == 0) {
        lines.emplace_back();
        return {0, 0};
    }
    int r = 0;
    while (r < count) {
        STextLine line;
        line.firstRun = r;
        int64_t width = 0, ascent = 0, descent = 0;
        for (; r < count; ++r) {
            const CTextRun& run = m_Runs[r];
            FontPtr font = CreateFontIndirect(GetTextRunFont(run, hdc));
            HFONT old = SelectObject(hdc, font.get());
            const std::u16string_view text = run.GetTextView();
            SIZE extent{0, 0};
            GetTextExtentPoint32W(hdc, text.data(), static_cast<int>(text.size()), &extent);
            TEXTMETRIC tm{};
            GetTextMetricsW(hdc, &tm);
            // The old font goes back before the run's font is destroyed at the end of this pass;
            // GDI must not lose a font that is still selected.
            SelectObject(hdc, old);
            // A positive offset lowers the run, taking from its ascent and adding to its descent:
            // 30 and 8 with an offset of 5 become 25 and 13. The line keeps the largest of each,
            // starting from 0.
            ascent = std::max<int64_t>(ascent, int64_t(tm.tmAscent) - run.m_nOffset);
            descent = std::max<int64_t>(descent, int64_t(tm.tmDescent) + run.m_nOffset);
            const bool continues = !run.m_bLineBreak && r + 1 < count;
            // Spacing follows every character of a run that continues on the line, and all but
            // the last of a run that ends it (an empty run adds none).
            const int64_t spaced =
                continues ? int64_t(text.size()) : std::max<int64_t>(int64_t(text.size()) - 1, 0);
            width += extent.cx + int64_t(run.m_nSpacing) * spaced;
            if (run.m_bLineBreak) {
                // The break skips the loop's own increment; without this step the next line would
                // start at the same run and the outer loop would never end.
                ++r;
                break;
            }
        }
        line.runCount = r - line.firstRun;
        line.width = SaturateLong(width);
        line.ascent = SaturateLong(ascent);
        line.descent = SaturateLong(descent);
        line.height = SaturateLong(std::max<int64_t>(ascent + descent, 0));
        lines.push_back(line);
    }
    int64_t textWidth = lines.front().width, textHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        textWidth = std::max<int64_t>(textWidth, lines[i].width);
        textHeight +=
            int64_t(lines[i].height) + (i + 1 < lines.size() ? int64_t(m_nLineSpacing) : 0);
    }
    return {SaturateLong(textWidth), SaturateLong(textHeight)};
}

// Virtual, and called from the constructor, where this class's own version runs. The pending flag
// is cleared first, so a later failed Load does not lay the text out again.
void CTextContent::RebuildOutline() {
    m_bLayoutPending = false;
    DCPtr dc = GetScreenDC();
    std::vector<STextLine> lines;
    const SIZE text = MeasureLines(dc.get(), lines);

    QelVecLib::CQelPathStorage glyphs;
    double top = 0;
    for (const STextLine& line : lines) {
        double penX = 0;
        // The width this line leaves free beside the widest one. With 200 against 150, right
        // alignment starts the pen at 50 and centring at 25; other values start at 0.
        const int64_t room = int64_t(text.cx) - line.width;
        if (m_nAlignment == TA_RIGHT)
            penX = double(room);
        else if (m_nAlignment == TA_CENTER)
            penX = double(room / 2);
        for (int r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const CTextRun& run = m_Runs[r];
            // The baseline is worked out afresh for each run, so one run's offset does not shift
            // the next, while penX carries on from run to run.
            double penY = top + line.ascent + run.m_nOffset;
            run.BuildOutline(dc.get(), glyphs, penX, penY);
        }
        top += double(line.height) + m_nLineSpacing;
    }
    dc.reset();

    QelVecLib::CQelConvCurve<QelVecLib::CQelPathStorage> curves(glyphs);
    QelVecLib::CQelPathStorage flat;
    QelVecLib::AppendVertices(flat, curves);
    double box[4];
    GetPathBounds(flat, box);
    m_dExtentWidth = box[2] - box[0];
    m_dExtentHeight = box[3] - box[1];
    // Shifting by the box's corner makes the outline start at (0, 0). The extent is that of the
    // drawn shapes, not of the measured lines: a trailing space widens the line but not the
    // extent.
    m_Outline.remove_all();
    for (unsigned i = 0; i < flat.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = flat.vertex(i, &x, &y);
        m_Outline.vertices().add_vertex(x - box[0], y - box[1], cmd);
    }
}
