// CPresetSheet: the thumbnails of one built-in pattern or texture pack pre-rendered into one
// sheet image, each picture fitted into its cell, so that a grid only copies cell blocks when it
// paints.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/WinTypes.h"

#include <string>
#include <vector>

class CPresetSheet {
public:
    CPresetSheet() = default;
    CPresetSheet(const CPresetSheet&) = delete;
    CPresetSheet& operator=(const CPresetSheet&) = delete;

    // The pack the sheet shows ("BIN_PATTERN1", "BIN_PATTERN2", "BIN_TEXTURES1",
    // "BIN_TEXTURES2"); Build does nothing for any other name.
    void SetPackName(std::string name) { m_strPackName = std::move(name); }
    const std::string& GetPackName() const { return m_strPackName; }

    // Takes the pack's layout and renders the sheet on the background colour.
    void Build(COLORREF background);
    // Frees the sheet image; the layout stays, so cells still answer.
    void FreeImage() { m_pImage.reset(); }

    // Top-left pixel of cell index in the sheet image; (-1, -1) outside 0..count - 1.
    POINT GetCellOrigin(int index) const;
    // The image number of the cell; -1 for a cell outside the pack or a pack of another name.
    int GetResourceId(int index) const;

    int GetCount() const { return m_nCount; }
    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    // 24 bits per pixel; null before Build, after FreeImage or when it could not be made.
    const BITMAPINFOHEADER* GetImage() const { return m_pImage.get(); }

private:
    DibPtr RenderSheet(COLORREF background) const;

    int m_nCount = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    DibPtr m_pImage;
    std::vector<int> m_ResourceIds;
    std::string m_strPackName;
};
