// Version-2001 project files written by hand from the record layouts, for the tests and the
// fuzz seeds: shapes as "Fix#" chunks without outline, image elements without an origin.
#pragma once

#include "ProjectTestUtil.h"

#include "model/image/ImageSourceList.h"
#include "model/project/BitmapChunk.h"
#include "model/project/ImageSourceRecord.h"
#include "model/project/ImageTable.h"
#include "qel/transform/QelGradientColorsDefine.h"

#include <string>

class CProject2001Writer {
public:
    // Magic, version, the table offset (filled in later), the banner fields and the JPEG colour.
    CProject2001Writer(int32_t width, int32_t height) {
        file.Write("VTB#2001", 8);
        WriteLE<int32_t>(file, 0);
        const int32_t fields[13] = {width, height, 0,   0xFFFFFF, 0, 1, 1,
                                    256,   0,      100, 0xFFFFFF, 1, 90};
        for (int32_t v : fields)
            WriteLE<int32_t>(file, v);
        WriteLE<DWORD>(file, 0xABCDEF);
    }

    // "Obj#" and the fixed fields of its "Dib#" up to the kind.
    void Object(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& name,
                int32_t kind) {
        file.Write("Obj#", 4);
        for (int32_t v : {width, height, x, y, 0})
            WriteLE<int32_t>(file, v);
        file.Write("Dib#", 4);
        WriteLE<int32_t>(file, 5);
        WriteLE<uint16_t>(file, uint16_t(name.size()));
        file.Write(name.data(), UINT(name.size()));
        if (name.size() % 2)
            WriteLE<BYTE>(file, 0);
        for (int32_t v : {0, 5, 145, 5, 0, 5, 0, 50})
            WriteLE<int32_t>(file, v);
        WriteLE<BYTE>(file, 0x40);
        for (int32_t v : {0, 0xA7F0F0, 1, kind})
            WriteLE<int32_t>(file, v);
    }

    // The element header; a texture record follows when given.
    void ElementHeader(const char* tag, double scale, const CImageSource* texture = nullptr) {
        file.Write(tag, 4);
        WriteLE<double>(file, scale);
        WriteLE<double>(file, scale);
        WriteLE<double>(file, 0.0);
        for (int32_t v : {0, 45, 45, 5})
            WriteLE<int32_t>(file, v);
        WriteLE<int32_t>(file, texture ? 1 : 0);
        if (texture)
            WriteImageSource(file, *texture);
    }

    // "Fix#": header, filled, stroke width and colour, then the fill kind and its fields.
    void Fix(double strokeWidth, COLORREF stroke, const CImageSource* texture = nullptr) {
        ElementHeader("Fix#", 1.0, texture);
        WriteLE<BYTE>(file, 1);
        WriteLE<double>(file, strokeWidth);
        WriteLE<DWORD>(file, stroke);
    }
    void SolidFill(COLORREF colour) {
        WriteLE<int32_t>(file, 0);
        WriteLE<DWORD>(file, colour);
    }
    void GradientFill(const CQelGradientColorsDefine& gradient, int32_t reverse, int32_t angle,
                      int32_t mode) {
        WriteLE<int32_t>(file, 1);
        gradient.Saving2000(file);
        for (int32_t v : {reverse, angle, mode})
            WriteLE<int32_t>(file, v);
    }
    // Kind 2 (image) or 3 (pattern).
    void ImageFill(int32_t kind, const CImageSource& source) {
        WriteLE<int32_t>(file, kind);
        WriteImageSource(file, source);
    }

    // "Bmf#" of version 2001: header, resampling mode, the image; no origin.
    void Bmf(const BITMAPINFOHEADER* image, int32_t mode) {
        ElementHeader("Bmf#", 1.0);
        WriteLE<int32_t>(file, mode);
        WriteBitmapChunk(file, image);
    }

    void Frame(int32_t objects, WORD delay = 20) {
        file.Write("Frm#", 4);
        WriteLE<BYTE>(file, 8);
        WriteLE<BYTE>(file, 0);
        WriteLE<WORD>(file, delay);
        WriteLE<DWORD>(file, 0);
        WriteLE<BYTE>(file, 0x80);
        WriteLE<int32_t>(file, objects);
    }

    void Count(int32_t n) { WriteLE<int32_t>(file, n); }

    Bytes Finish(const CImageSourceList& images) {
        WriteImageTable(file, images);
        return file.Data();
    }

    CMemFile file;
};

// A 2001 banner of 200 x 80: the background (solid), frame 0 with a gradient-filled shape, a
// shape filled with image file A and an image element, frame 1 with a shape whose pattern is
// file A and whose texture is file B. a and b must have pixels.
inline Bytes Build2001Project(const CQelGradientColorsDefine& gradient, CImageSource& a,
                              CImageSource& b, const BITMAPINFOHEADER* picture) {
    CProject2001Writer w(200, 80);
    w.Object(0, 0, 0, 0, "", 1);
    w.Fix(0.0, RGB(1, 1, 1));
    w.SolidFill(RGB(10, 20, 30));
    w.Count(2);
    w.Frame(3, 40);
    w.Object(10, 5, 30, 20, "Grad", 1);
    w.Fix(2.0, RGB(255, 0, 0));
    w.GradientFill(gradient, 1, 45, 2);
    w.Object(50, 10, 25, 25, "Pic", 1);
    w.Fix(0.0, 0);
    w.ImageFill(2, a);
    w.Object(90, 20, 0, 0, "Image - 1", 3);
    w.Bmf(picture, 5);
    w.Frame(1);
    w.Object(120, 30, 40, 30, "Pat", 1);
    w.Fix(1.0, RGB(0, 0, 255), &b);
    w.ImageFill(3, a);
    CImageSourceList table;
    table.AddUnique(&a);
    table.AddUnique(&b);
    return w.Finish(table);
}
