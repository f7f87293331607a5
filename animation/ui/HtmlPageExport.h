// "Export Html File...": the preview image written beside an HTML page that shows it.
#pragma once

#include <QString>

#include <string>

class CVantoraDoc;
class QWidget;

// The page's image: the page path with the extension of its file name replaced (or, without
// one, added). A dot in a folder name is no extension.
std::string ImagePathForPage(const std::string& pagePath, const std::string& extension);

// The page and its image for the name the user chose: the image takes the page's name with the
// format's extension. A name chosen with that extension (in any case) is the image's own, and the
// page takes ".htm" in its place, so that the two are never one file.
struct HtmlPagePaths {
    std::string page;
    std::string image;
    // The chosen name is the image's (the dialog asked about it); else it is the page's.
    bool chosenIsImage = false;
};
HtmlPagePaths HtmlPagePathsFor(const std::string& chosen, const std::string& extension);

// The page text, lines ended by CR LF but the last. The image's file name goes into the link
// percent-encoded (UTF-8), so no name can break out of the attribute.
QString BuildHtmlPage(const std::string& imageFileName, int width, int height);

// Asks for the page's path, writes the image in the format (kPreviewGif...) and then the page;
// each failure is reported. Of the two, the file the dialog did not ask about is replaced only
// when the user agrees; a page that cannot be written completely leaves the file that was there.
void ExportHtmlPage(QWidget* parent, CVantoraDoc& doc, int format);
