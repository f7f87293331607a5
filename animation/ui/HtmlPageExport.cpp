/*
 * Turns one chosen name into a page path and an image path, then writes both files. ExportHtmlPage
 * asks for the name, gets the pair from HtmlPagePathsFor and settles every replacement with the
 * user before it writes anything. The image is written first and the page only after that has
 * succeeded, so a failed image never leads to a new page that links to it. The link holds the
 * image's file name alone, which is enough because both paths lie in the same folder.
 */
#include "animation/ui/HtmlPageExport.h"

#include "animation/export/ExportPaths.h"
#include "animation/export/PreviewImage.h"
#include "model/document/VantoraDoc.h"
#include "platform/Hooks.h"
#include "platform/ReplacingFile.h"
#include "widgets/FileChooser.h"

#include <QFileInfo>
#include <QUrl>

std::string ImagePathForPage(const std::string& pagePath, const std::string& extension) {
    const size_t slash = pagePath.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = pagePath.find_last_of('.');
    // A dot before the file name belongs to a folder. For ".gif", "/a.b/page" has its last dot at
    // 2 and its name at 5, so it becomes "/a.b/page.gif"; in "/a.b/page.htm" the dot at 9 is
    // within the name, and the result is again "/a.b/page.gif".
    if (dot == std::string::npos || dot < nameStart)
        return pagePath + extension;
    return pagePath.substr(0, dot) + extension;
}

namespace {

// The extensions the program writes pictures under, upper-cased.
bool IsPictureExtension(const std::string& upper) {
    return upper == "GIF" || upper == "JPG" || upper == "JPEG" || upper == "PNG";
}

} // namespace

// With ".jpg" as the extension, "a.html" gives a.html and a.jpg, "a.jpeg" gives a.htm and a.jpeg,
// and "a.png" gives a.htm and a.jpg. The two paths therefore never coincide for the picture
// formats.
HtmlPagePaths HtmlPagePathsFor(const std::string& chosen, const std::string& extension) {
    const std::string typed = UpperExtensionOf(FileNameOf(chosen));
    if (!IsPictureExtension(typed))
        return {chosen, ImagePathForPage(chosen, extension)};
    const std::string own = UpperExtensionOf(extension);
    const bool imagesOwn = typed == own || (own == "JPG" && typed == "JPEG");
    return {ImagePathForPage(chosen, ".htm"),
            imagesOwn ? chosen : ImagePathForPage(chosen, extension)};
}

QString BuildHtmlPage(const std::string& imageFileName, int width, int height) {
    // Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing: "a b.gif"
    // becomes "a%20b.gif", and a letter outside ASCII becomes its UTF-8 bytes in hexadecimal.
    const QString source =
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(imageFileName)))
            .toHtmlEscaped();
    const QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Morlenta Orbisk</title>"),
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#FFFFFF\">"),
        // One pass: the encoded name holds '%' signs that a later arg() would take for markers.
        QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
            .arg(source, QString::number(width), QString::number(height)),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void ExportHtmlPage(QWidget* parent, CVantoraDoc& doc, int format) {
    FileChooserRequest request;
    request.mode = FileChooserRequest::SaveFile;
    request.kind = FileChooserRequest::Exports;
    request.parent = parent;
    request.caption = QStringLiteral("Save As");
    request.filters = QStringList{QStringLiteral("Html File (*.htm *.html)")};
    request.defaultSuffix = QStringLiteral("htm");
    // Asked below about the files written, which the name chosen may not be.
    request.overwritePrompt = false;
    const std::string name = GetDefaultExportName(&doc);
    if (!name.empty())
        request.initialPath = QString::fromStdString(name + ".htm");
    // An empty list means there is no name to work with, and the export ends without a message.
    const QStringList chosen = ChooseFiles(request);
    if (chosen.isEmpty())
        return;
    const HtmlPagePaths paths =
        HtmlPagePathsFor(chosen.front().toStdString(), PreviewExtension(format));
    const std::string& pagePath = paths.page;
    const std::string& imagePath = paths.image;
    const std::string imageName = FileNameOf(imagePath);

    // The name chosen first where it is one of them, as the dialog would have asked about it.
    const bool imageFirst = chosen.front().toStdString() == imagePath;
    // Both questions are asked before either file is written, so any answer but Yes, even to the
    // second one, leaves both files as they were.
    for (const std::string* written :
         {imageFirst ? &imagePath : &pagePath, imageFirst ? &pagePath : &imagePath})
        if (QFileInfo::exists(QString::fromStdString(*written)) &&
            AfxMessageBox(FileNameOf(*written) + " already exists.\nDo you want to replace it?",
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
    SWriteFailure failure;
    if (!SavePreviewImage(doc, format, imagePath, {}, &failure)) {
        // The target only selects the wording: the message speaks of the animation or of the
        // active frame, according to what the format writes.
        const bool whole = PreviewTarget(format) == EExportTarget::kWholeAnimation;
        AfxMessageBox(
            WithWriteFailureReason(std::string(whole ? "Saving the animation to file \""
                                                     : "Saving the active frame to file \"") +
                                       imageName + "\" failed!",
                                   failure),
            MB_OK | MB_ICONSTOP);
        // Leaving here keeps an existing page untouched when its image could not be written.
        return;
    }
    CReplacingFile page;
    const QByteArray text = BuildHtmlPage(imageName, doc.m_nWidth, doc.m_nHeight).toUtf8();
    // Writing is tried only if the file could be created, and GetFailure supplies the reason for
    // either step. The size passed is that of the UTF-8 bytes, not the count of characters. The
    // image written before stays in place if the page fails.
    if (!page.CreateBeside(pagePath) || !page.WriteAndCommit(text.constData(), size_t(text.size())))
        AfxMessageBox(
            WithWriteFailureReason("Creating file \"" + FileNameOf(pagePath) + "\" failed!",
                                   page.GetFailure()),
            MB_OK | MB_ICONSTOP);
}
