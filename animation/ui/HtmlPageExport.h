// "Export Html File...": the preview image written beside an HTML page that shows it.
#pragma once

#include <QString>

#include <string>

class CVantoraDoc;
class QWidget;

// The page's image: the page path with the extension of its file name replaced (or, without
// one, added). A dot in a folder name is no extension.
std::string ImagePathForPage(const std::string& pagePath, const std::string& extension);

// The page and its image for the name the user chose; the page is never written under a name
// with a picture's extension (gif, jpg, jpeg, png, in any case). A name with the format's own
// extension (jpeg counts as jpg) is the image's, and the page takes ".htm" in its place; a name
// with another picture format's extension is neither's, the page taking ".htm" and the image the
// format's extension, so that the file of that name is left alone. Any other name is the page's.
struct HtmlPagePaths {
    std::string page;
    std::string image;
};
HtmlPagePaths HtmlPagePathsFor(const std::string& chosen, const std::string& extension);

// The page text, lines ended by CR LF but the last. The image's file name goes into the link
// percent-encoded (UTF-8), so no name can break out of the attribute.
QString BuildHtmlPage(const std::string& imageFileName, int width, int height);

// Asks for the page's path, writes the image in the format (kPreviewGif...) and then the page;
// each failure is reported. Each of the two that is there is replaced only when the user agrees
// (the dialog asks nothing, since the name chosen may be neither); a page that cannot be written
// completely leaves the file that was there.
void ExportHtmlPage(QWidget* parent, CVantoraDoc& doc, int format);
