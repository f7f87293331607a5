// CPreviewImageDlgBar: the bar of the Preview tab: the format of the preview (GIF, JPG, PNG),
// the option page of that format, the file size, "Save..." and "Export Html File...".
#pragma once

#include "animation/export/PreviewImage.h"

#include <QDockWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CPreviewImageDlgBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr unsigned kSaveId = 1132;
    static constexpr unsigned kExportHtmlId = 1068;

    explicit CPreviewImageDlgBar(QWidget* parent = nullptr);

    int GetFormat() const { return m_nFormat; }
    // The option page of the format; null for PNG.
    QWidget* GetOptionPage() const { return m_pPage; }
    QRadioButton* GetFormatButton(int format) const { return m_pFormats[format]; }
    QPushButton* GetSaveButton() const { return m_pSave; }
    QPushButton* GetExportHtmlButton() const { return m_pExportHtml; }
    // "File Size: <size> Bytes", or "File Size: Not Available" for 0.
    void ShowFileSize(long size);
    QString GetFileSizeText() const;
    // The option page shows the settings as the document and the program now hold them.
    void ShowSettings();

    // The format's handlers: the page of the format replaces the current one (a GIF page that
    // is there already stays), then the preview is refreshed.
    void OnGifCompression();
    void OnJpgCompression();
    void OnPngCompression();
    // Posts the File > Export command of the format to the program.
    void OnSave();
    // Writes the preview image beside an HTML page showing it, both named by the user.
    void OnExportHtml();

private:
    void SetPage(QWidget* page);
    void RefreshPreview();

    int m_nFormat = kPreviewGif;
    QWidget* m_pPage = nullptr;
    QRadioButton* m_pFormats[3];
    QGroupBox* m_pOptions;
    QLabel* m_pFileSize;
    QPushButton* m_pSave;
    QPushButton* m_pExportHtml;
};
