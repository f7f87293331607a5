/*
 * Holds one symbol glyph as a path and places it by an origin. The constructor maps the symbol id
 * to a font slot and character code and extracts the glyph; Load can replace that glyph with the
 * recorded one, so the shape no longer depends on the font. Moving and copying change only the
 * origin, while drawing, handles and bounds combine it with the unchanged glyph.
 */
#include "model/outline/SymbolPathGear.h"

#include "model/outline/OutlineCommands.h"
#include "model/outline/OutlineGeometry.h"
#include "model/outline/OutlineRecord.h"
#include "model/text/SymbolFonts.h"

#include <algorithm>

namespace {

constexpr LONG kSymbolFontHeight = 48;
constexpr uint64_t kEntryBytes = 20;

} // namespace

int CSymbolPathGear::FontSlotOf(int symbolId) {
    return symbolId >= PathGearType::SecondSymbolFont ? 1 : 0;
}

UINT CSymbolPathGear::CharacterCodeOf(int symbolId) {
    const int base =
        FontSlotOf(symbolId) ? PathGearType::SecondSymbolFont : PathGearType::FirstSymbol;
    // Counts from the first id of the slot: 1030 gives 0xF007 in the first font and 2050 gives
    // 0xF003 in the second.
    return 0xF000u | static_cast<UINT>(symbolId - base);
}

CSymbolPathGear::CSymbolPathGear(int symbolId) : CBoxPathGear(symbolId) {
    if (symbolId < PathGearType::FirstSymbol || symbolId >= PathGearType::SymbolEnd)
        return;
    HFONT font = AppSymbolFonts()[static_cast<size_t>(FontSlotOf(symbolId))].get();
    LOGFONT lf{};
    if (!GetObject(font, &lf))
        return;
    lf.lfHeight = kSymbolFontHeight;
    DCPtr dc = GetScreenDC();
    // Must come before the HasGlyph check: the engine is the only thing here that is given both
    // the DC and the font.
    QelVecLib::CQelFontEngineBase engine(dc.get(), lf);
    // A code the font lacks would give its missing-glyph box: such a symbol stays empty.
    if (!dc->HasGlyph(CharacterCodeOf(symbolId)))
        return;
    engine.Glyph2Path(CharacterCodeOf(symbolId), QelVecLib::CQelTransMatrix(), m_GlyphPath, TRUE);
}

void CSymbolPathGear::AddToPath(QelVecLib::CQelPathStorage& path) const {
    for (unsigned i = 0; i < m_GlyphPath.total_vertices(); ++i) {
        double x = 0, y = 0;
        const unsigned cmd = m_GlyphPath.vertex(i, &x, &y);
        // A stop in the middle of the target would cut off whatever follows it there.
        if (agg::is_stop(cmd))
            continue;
        path.vertices().add_vertex(x + m_dOriginX, y + m_dOriginY, cmd);
    }
}

CPathGear* CSymbolPathGear::Clone() const {
    return new CSymbolPathGear(*this);
}

BOOL CSymbolPathGear::Load(CFile& file) {
    double originX = 0, originY = 0;
    uint32_t count = 0;
    if (!ReadFiniteFields(file, originX, originY) || !TryReadLE(file, count))
        return FALSE;
    // An entry takes 20 bytes, a 4-byte command and two 8-byte coordinates, so 100 remaining bytes
    // allow at most 5. Dividing the remainder avoids multiplying a count taken from the file.
    if (count > file.GetRemaining() / kEntryBytes)
        return FALSE;
    // Entries collect in a local path and members change only after the last read, so a failure
    // midway leaves the symbol intact.
    QelVecLib::CQelPathStorage glyph;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t cmd = 0;
        double x = 0, y = 0;
        if (!TryReadLE(file, cmd) || !ReadFiniteFields(file, x, y))
            return FALSE;
        glyph.vertices().add_vertex(x, y, cmd & 0xFF);
    }
    m_dOriginX = originX;
    m_dOriginY = originY;
    m_GlyphPath = std::move(glyph);
    return TRUE;
}

BOOL CSymbolPathGear::Save(CFile& file) const {
    WriteLE<int32_t>(file, m_nType);
    WriteDoubles(file, m_dOriginX, m_dOriginY);
    // The entries up to the first stop, then a stop with the coordinates of the entry before it.
    unsigned entries = 0;
    // Stopping at the first stop keeps a loaded glyph, which already ends in one, from gaining
    // another on each save. Twelve drawing entries are written as 13, and an empty glyph as a
    // single stop at (0, 0).
    while (entries < m_GlyphPath.total_vertices() && !agg::is_stop(m_GlyphPath.command(entries)))
        ++entries;
    WriteLE<uint32_t>(file, entries + 1);
    double x = 0, y = 0;
    for (unsigned i = 0; i < entries; ++i) {
        const unsigned cmd = m_GlyphPath.vertex(i, &x, &y);
        WriteLE<uint32_t>(file, cmd);
        WriteDoubles(file, x, y);
    }
    WriteLE<uint32_t>(file, agg::path_cmd_stop);
    WriteDoubles(file, x, y);
    return TRUE;
}

BOOL CSymbolPathGear::IsEmpty() const {
    return m_GlyphPath.total_vertices() == 0;
}

bool CSymbolPathGear::HasHandleBox() const {
    // An empty glyph comes back from its record as a lone stop entry, which has no box to put
    // handles on.
    return m_GlyphPath.total_vertices() > 1;
}

CBoxPathGear::SHandleBox CSymbolPathGear::GetHandleBox(double scaleX, double scaleY) const {
    double box[4];
    GetPathBounds(m_GlyphPath, box);
    SHandleBox h;
    h.box[0] = box[0] * scaleX;
    h.box[1] = box[1] * scaleY;
    h.box[2] = box[2] * scaleX;
    h.box[3] = box[3] * scaleY;
    h.offsetX = m_dOriginX;
    h.offsetY = m_dOriginY;
    // Width and height stay unscaled, unlike the box: a glyph from 2 to 22 at scale 2 gives box
    // edges 4 and 44 but a width of 20.
    h.width = box[2] - box[0];
    h.height = box[3] - box[1];
    return h;
}

void CSymbolPathGear::MoveBoxTo(double left, double top) {
    m_dOriginX = left;
    m_dOriginY = top;
}

void CSymbolPathGear::MoveBy(const POINT* delta) {
    m_dOriginX += delta->x;
    m_dOriginY += delta->y;
}

void CSymbolPathGear::CopyFrom(const CPathGear& other) {
    // Any symbol is accepted as the source, whatever its id, since only the position is taken and
    // this object keeps its own glyph.
    if (const auto* src = dynamic_cast<const CSymbolPathGear*>(&other)) {
        m_dOriginX = src->m_dOriginX;
        m_dOriginY = src->m_dOriginY;
    }
}

CUndoCmd* CSymbolPathGear::CreateEditCmd(CObjItem* item, const double* scaleX,
                                         const double* scaleY) const {
    const double values[4] = {*scaleX, *scaleY, m_dOriginX, m_dOriginY};
    return CreateGeometryCmd(EGeometryCmd::ScaleOrigin, item, values);
}

COutlinePage* CSymbolPathGear::SwitchDimensionPage(CGeneralObjPropertiesBar* parent,
                                                   CDibObject* drawable, COutlinePage* current) {
    return SwitchOutlinePage(EDimensionPage::SymbolDimension, parent, drawable, this, current);
}

double* CSymbolPathGear::GetBounds(double out[4]) const {
    double box[4];
    GetPathBounds(m_GlyphPath, box);
    out[0] = m_dOriginX;
    out[1] = m_dOriginY;
    // Only the glyph box's size counts here: an origin of 100 and a glyph from 3 to 33 give 100 to
    // 130.
    out[2] = m_dOriginX + (box[2] - box[0]);
    out[3] = m_dOriginY + (box[3] - box[1]);
    return out;
}
