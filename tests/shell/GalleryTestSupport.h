// Helpers of the gallery tests: a small resource library of one-colour pictures or the program's
// own installed while it lives, a window that records the private messages it receives, and a click
// on a tool box's page title.
#pragma once

#include "common/TestPictures.h"
#include "model/image/ImagePacks.h"
#include "qel/controls/WindowMessages.h"

#include <QAbstractButton>
#include <QTest>
#include <QToolBox>
#include <QWidget>

#include <vector>

namespace gallerytest {

using testpictures::Picture;

// Installs a library of the entries (by default every background of both sheets, image id n
// sized (n % 50 + 20) x 6) while it lives.
class CTestLibrary {
public:
    explicit CTestLibrary(const std::vector<ResourceEntry>& entries = Backgrounds())
        : m_library(entries) {}

    static std::vector<ResourceEntry> Backgrounds() {
        std::vector<ResourceEntry> entries;
        for (int sheet : {0, 1})
            for (int32_t id : GetBackgroundSheetIds(sheet))
                entries.push_back({GetBackgroundSheetPackName(sheet), id,
                                   Picture(QEL_FORMAT_JPEG, id % 50 + 20, 6, BYTE(id), 128, 64)});
        return entries;
    }

private:
    testpictures::CInstalledLibrary m_library;
};

// Installs the program's own resource library, as the build makes it, while it lives.
class CProgramLibrary : public testpictures::CInstalledLibrary {
public:
    CProgramLibrary()
        : CInstalledLibrary(CResourceLibrary::Load(std::string(VANTORA_BINARY_DIR) + "/res/" +
                                                   kResourceLibraryFileName)) {}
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

// Makes the tool box's page current, as a click on its title does.
inline void ClickPageButton(QToolBox* box, int page) {
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->objectName() == QLatin1String("qt_toolbox_toolboxbutton") &&
            button->text() == box->itemText(page)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    QFAIL("no button for the page");
}

} // namespace gallerytest
