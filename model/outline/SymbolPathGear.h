// CSymbolPathGear: one character of one of the application's two symbol fonts as a filled
// outline. The type id is the symbol id: 1023 to 2046 the first font's code 0xF000 + (id - 1023),
// 2047 to 3046 the second font's code 0xF000 + (id - 2047). The glyph is read from the font once
// and kept; the outline then only places it at its origin.
#pragma once

#include "model/outline/BoxPathGear.h"

class CSymbolPathGear : public CBoxPathGear {
public:
    // Reads the glyph from the symbol font of the id's slot at height 48; with that slot empty
    // (or an id outside the symbol range) the glyph stays empty. Origin (0, 0).
    explicit CSymbolPathGear(int symbolId);

    // The slot (0 or 1) and character code of a symbol id.
    static int FontSlotOf(int symbolId);
    static UINT CharacterCodeOf(int symbolId);

    // The glyph moved by the origin; stop entries of a loaded glyph are not appended.
    void AddToPath(QelVecLib::CQelPathStorage& path) const override;
    // A copy of the kept glyph and the origin (a symbol loaded where its font is missing keeps
    // its shape in duplicates).
    CPathGear* Clone() const override;
    // Origin, entry count, then the entries (command, x, y) appended to the emptied glyph;
    // FALSE on a short read, a count the file cannot hold or a coordinate that is not finite
    // (the symbol is then left as it was).
    BOOL Load(CFile& file) override;
    // The record, ended by a stop entry.
    BOOL Save(CFile& file) const override;
    BOOL IsEmpty() const override;
    void MoveBy(const POINT* delta) override;
    void CopyFrom(const CPathGear& other) override;
    CUndoCmd* CreateEditCmd(CObjItem* item, const double* scaleX,
                            const double* scaleY) const override;
    COutlinePage* SwitchDimensionPage(CGeneralObjPropertiesBar* parent, CDibObject* drawable,
                                      COutlinePage* current) override;
    // (origin, origin + the glyph box's size).
    double* GetBounds(double out[4]) const override;
    BOOL IsClosed() const override { return TRUE; }

    const QelVecLib::CQelPathStorage& GetGlyphPath() const { return m_GlyphPath; }

    double m_dOriginX = 0;
    double m_dOriginY = 0;

protected:
    // Handles while the glyph holds more than one entry: the glyph's box scaled about the glyph
    // origin (0, 0), turned about the centre of the scaled box, then moved by the origin.
    bool HasHandleBox() const override;
    SHandleBox GetHandleBox(double scaleX, double scaleY) const override;
    // The origin.
    void MoveBoxTo(double left, double top) override;

private:
    CSymbolPathGear(const CSymbolPathGear&) = default;

    QelVecLib::CQelPathStorage m_GlyphPath; // glyph coordinates, y down
};
