// The file dialogs with panels of their own, all behind ChooseFiles (FileChooser.h):
//
// - Opening images with a preview: AddImagePreview(request) adds the preview panel (size,
//   colours and picture of the file under the cursor, "Show preview") to an open request;
//   ChooseImageFiles(request) does that and asks, in one call:
//       FileChooserRequest request;
//       request.mode = FileChooserRequest::OpenFiles;   // or OpenFile
//       request.caption = "Add Image Object";
//       request.filters = {...};
//       const QStringList paths = ChooseImageFiles(request);
//   CBrowseImageDialog (one file) and CAddImageDialog (several) wrap the same.
// - Saving a GIF: CBrowseGIF2Dialog adds the "Options" group with "Whole Animation" and "Only
//   Active Frame", starting from the application's m_nGifExportChoice; after DoModal the export
//   copies m_nExportChoice (1 whole animation, 0 the active frame) back into it.
#pragma once

#include "widgets/FileChooser.h"

// The image files the program opens, one filter per format after "All Supported Format".
QStringList ImageFileFilters();

// Adds the preview panel to an open request (its prepare step; an earlier one still runs first).
void AddImagePreview(FileChooserRequest& request);
// ChooseFiles of the request with the preview panel.
QStringList ChooseImageFiles(FileChooserRequest request);

class CBrowseImageDialog {
public:
    CBrowseImageDialog(QWidget* parent, const QString& title, const QStringList& filters,
                       const QString& initialPath = {});
    virtual ~CBrowseImageDialog() = default;

    // True when the user chose a file.
    bool DoModal();
    QString GetPathName() const { return m_Chosen.value(0); }
    QStringList GetPathNames() const { return m_Chosen; }

protected:
    FileChooserRequest m_Request;
    QStringList m_Chosen;
};

class CAddImageDialog : public CBrowseImageDialog {
public:
    CAddImageDialog(QWidget* parent, const QString& title, const QStringList& filters,
                    const QString& initialPath = {});
};

class CBrowseGIF2Dialog {
public:
    CBrowseGIF2Dialog(QWidget* parent, const QString& title, const QString& proposedPath,
                      const QStringList& filters = {QStringLiteral("GIF Files (*.gif)")});

    // True when the user chose a file; m_nExportChoice then holds the option picked.
    bool DoModal();
    QString GetPathName() const { return m_strPath; }

    int m_nExportChoice = 1; // 1 the whole animation, 0 only the active frame

private:
    FileChooserRequest m_Request;
    QString m_strPath;
};
