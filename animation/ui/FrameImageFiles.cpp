/*
 * Runs the picture dialog for several files at once and hands the chosen paths back as UTF-8
 * standard strings, so that callers need no Qt string type.
 */
#include "animation/ui/FrameImageFiles.h"

#include "widgets/ImageFileDialogs.h"

std::vector<std::string> ChooseFrameImageFiles(QWidget* parent) {
    FileChooserRequest request;
    request.mode = FileChooserRequest::OpenFiles;
    request.kind = FileChooserRequest::Pictures;
    request.parent = parent;
    request.caption = QStringLiteral("Add Image Frame(s)");
    request.filters = ImageFileFilters();
    std::vector<std::string> paths;
    for (const QString& path : ChooseImageFiles(request))
        paths.push_back(path.toStdString());
    return paths;
}
