// The paint record of the project file, little-endian:
//
//   int32   kind
//   kind 0: uint32 colour (COLORREF)
//   kind 1: the gradient definition's own record, then int32 reverse, int32 angle, int32 mode
//   kind 2: the image-source record of the image
//   kind 3: the image-source record of the pattern
//
// Any other kind has nothing behind it.

#include "model/image/ImageSourceStore.h"
#include "model/paint/RenderPaint.h"
#include "platform/BinaryIO.h"

namespace {

[[noreturn]] void ThrowInvalid(const CFile& file) {
    AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
}

} // namespace

void RenderPaint::Save(CFile& file, CImageSourceStore& store) const {
    const CImageSource* source = m_nKind == kImage     ? m_pImage
                                 : m_nKind == kPattern ? m_pPattern
                                                       : nullptr;
    // An image or pattern paint without its source has no record that reads back: it is
    // written as the solid paint it keeps, so the file stays readable.
    const int32_t kind = (m_nKind == kImage || m_nKind == kPattern) && !source ? kSolid : m_nKind;
    WriteLE<int32_t>(file, kind);
    switch (kind) {
    case kSolid:
        WriteLE<DWORD>(file, m_crColor);
        break;
    case kGradient:
        m_Gradient.Saving2000(file);
        WriteLE<int32_t>(file, m_nReverse);
        WriteLE<int32_t>(file, m_nAngle);
        WriteLE<int32_t>(file, m_nGradientMode);
        break;
    case kImage:
    case kPattern:
        store.WriteImageSource(file, *source);
        break;
    default:
        break;
    }
}

void RenderPaint::Load(CFile& file, CImageSourceStore& store) {
    m_nKind = ReadLE<int32_t>(file);
    switch (m_nKind) {
    case kSolid:
        m_crColor = ReadLE<DWORD>(file);
        break;
    case kGradient:
        if (!m_Gradient.Loading2000(file))
            ThrowInvalid(file);
        m_nReverse = ReadLE<int32_t>(file);
        m_nAngle = ReadLE<int32_t>(file);
        m_nGradientMode = ReadLE<int32_t>(file);
        break;
    case kImage:
    case kPattern: {
        CImageSource* source = store.ReadImageSource(file);
        if (!source)
            ThrowInvalid(file);
        if (m_nKind == kImage)
            SetImage(source);
        else
            SetPattern(source);
        break;
    }
    default:
        break;
    }
}
