// Helpers of the gallery tests: a small resource library of one-colour pictures installed while
// it lives, and a window that records the private messages it receives.
#pragma once

#include "dib/DibHelpers.h"
#include "model/image/ImagePacks.h"
#include "model/image/ResourceLibrary.h"
#include "qel/controls/WindowMessages.h"
#include "qel/imageio/QelImageIO.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace gallerytest {

// A w x h 24-bit picture of one colour in the format.
inline std::vector<BYTE> Picture(LONG format, int w, int h, BYTE r, BYTE g, BYTE b) {
    DibPtr dib(CreateDibImage(w, h, 24, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            BYTE* p = GetDibRow(dib.get(), y) + x * 3;
            p[0] = b, p[1] = g, p[2] = r;
        }
    CQelImageInfoPack pack;
    pack.m_nFormat = format;
    pack.m_pDib = dib.get();
    std::vector<BYTE> out;
    SaveImageToMemory(&pack, out, nullptr);
    pack.m_pDib = nullptr;
    return out;
}

// Installs a library of the entries (by default every background of both sheets, image id n
// sized (n % 50 + 20) x 6) while it lives.
class CTestLibrary {
public:
    explicit CTestLibrary(std::vector<ResourceEntry> entries = Backgrounds()) {
        m_library = CResourceLibrary::FromBytes(EncodeResourceLibrary(entries));
        SetResourceLibrary(m_library.get());
    }
    ~CTestLibrary() { SetResourceLibrary(nullptr); }
    CTestLibrary(const CTestLibrary&) = delete;
    CTestLibrary& operator=(const CTestLibrary&) = delete;

    static std::vector<ResourceEntry> Backgrounds() {
        std::vector<ResourceEntry> entries;
        for (int sheet : {0, 1})
            for (int32_t id : GetBackgroundSheetIds(sheet))
                entries.push_back({GetBackgroundSheetPackName(sheet), id,
                                   Picture(QEL_FORMAT_JPEG, id % 50 + 20, 6, BYTE(id), 128, 64)});
        return entries;
    }

private:
    std::unique_ptr<CResourceLibrary> m_library;
};

struct SReceived {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DibPtr image; // a copy of an image message's DIB
};

// Records what it receives; copies the DIB of WM_IMAGE_ITEM_PICKED, which lives for the call.
class CRecordingTarget : public QWidget, public CMessageTarget {
public:
    using QWidget::QWidget;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override {
        SReceived r{msg, wParam, lParam, nullptr};
        if (msg == WM_IMAGE_ITEM_PICKED && lParam)
            r.image.reset(CopyDib(reinterpret_cast<const BITMAPINFOHEADER*>(lParam)));
        m_Received.push_back(std::move(r));
        return 0;
    }
    std::vector<SReceived> m_Received;
};

} // namespace gallerytest
