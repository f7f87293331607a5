// "Export Html File...": the preview image written beside an HTML page that shows it.
#pragma once

#include <QString>

#include <string>

class CVantoraDoc;
class QWidget;

// The page's image: the page path with the extension of its file name replaced (or, without
// one, added). A dot in a folder name is no extension.
std::string ImagePathForPage(const std::string& pagePath, const std::string& extension);

// The page text, lines ended by CR LF but the last. The image's file name goes into the link
// percent-encoded (UTF-8), so no name can break out of the attribute.
QString BuildHtmlPage(const std::string& imageFileName, int width, int height);

// Asks for the page's path, writes the image in the format (kPreviewGif...) and then the page;
// each failure is reported. An image that exists already is replaced only when the user agrees;
// a page that cannot be written completely leaves the file that was there.
void ExportHtmlPage(QWidget* parent, CVantoraDoc& doc, int format);
