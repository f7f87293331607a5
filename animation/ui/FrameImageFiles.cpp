#include "animation/ui/FrameImageFiles.h"

#include "shell/ImageFileDialogs.h"

std::vector<std::string> ChooseFrameImageFiles(QWidget* parent) {
    FileChooserRequest request;
    request.mode = FileChooserRequest::OpenFiles;
    request.parent = parent;
    request.caption = QStringLiteral("Add Image Frames(s)");
    request.filters = QStringList{
        "All Supported Format (*.gif *.bmp *.dib *.jpg *.jpeg *.pcx *.png *.tga *.tiff *.tif "
        "*.psd *.ico *.cur *.ani *.emf *.wmf)",
        "GIF (Graphics Interchange Format) (*.gif)",
        "BMP (Windows Bitmap) (*.bmp *.dib)",
        "JPG (JPEG File Interchange Format) (*.jpg *.jpeg)",
        "PCX (PC Paintbrush) (*.pcx)",
        "PNG (Portable Network Graphics) (*.png)",
        "TIFF (Tag Image File Format) (*.tif *tiff)",
        "TGA Files (Targa File Format) (*.tga)",
        "PSD (Photoshop File Format) (*.psd)",
        "ICO (Windows Icons) (*.ico)",
        "CUR (Windows Cursors) (*.cur)",
        "ANI (Windows Animator Cursors) (*.ani)",
        "WMF (Windows Metafile) (*.wmf)",
        "EMF (Windows Enhanced Metafile) (*.emf)",
    };
    std::vector<std::string> paths;
    for (const QString& path : ChooseImageFiles(request))
        paths.push_back(path.toStdString());
    return paths;
}
