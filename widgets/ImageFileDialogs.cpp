/*
 * Builds the file choosers that carry extra controls: a preview for opening images and an export
 * option for saving a GIF. Each dialog class fills a FileChooserRequest in its constructor and
 * passes it on in DoModal. The extra controls are added in the request's prepare step, which
 * receives the QFileDialog. An empty list of files counts as no choice.
 */
#include "widgets/ImageFileDialogs.h"

#include "model/app/VantoraApp.h"
#include "widgets/ImagePreviewPanel.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

void AddImagePreview(FileChooserRequest& request) {
    // Captured by value, so the earlier step lives on inside the new one. Calling this twice on
    // one request would therefore add two panels.
    auto earlier = request.prepare;
    request.prepare = [earlier](QFileDialog& dialog) {
        if (earlier)
            earlier(dialog);
        auto* panel = new CImagePreviewPanel(&dialog);
        // Adds a new last column that spans the existing rows: a grid of 4 rows and 3 columns gets
        // the panel in column 3, rows 0 to 3.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
        else if (dialog.layout())
            dialog.layout()->addWidget(panel);
        QObject::connect(&dialog, &QFileDialog::currentChanged, panel,
                         &CImagePreviewPanel::OnSelectionChanged);
    };
}

// Takes the request by value, so the caller's own prepare step is unchanged and a dialog object
// can run DoModal again without gathering panels.
QStringList ChooseImageFiles(FileChooserRequest request) {
    AddImagePreview(request);
    return ChooseFiles(request);
}

CBrowseImageDialog::CBrowseImageDialog(QWidget* parent, const QString& title,
                                       const QStringList& filters, const QString& initialPath) {
    m_Request.mode = FileChooserRequest::OpenFile;
    m_Request.kind = FileChooserRequest::Pictures;
    m_Request.parent = parent;
    m_Request.caption = title;
    m_Request.filters = filters;
    m_Request.initialPath = initialPath;
}

bool CBrowseImageDialog::DoModal() {
    m_Chosen = ChooseImageFiles(m_Request);
    return !m_Chosen.isEmpty();
}

CAddImageDialog::CAddImageDialog(QWidget* parent, const QString& title, const QStringList& filters,
                                 const QString& initialPath)
    : CBrowseImageDialog(parent, title, filters, initialPath) {
    m_Request.mode = FileChooserRequest::OpenFiles;
}

CBrowseGIF2Dialog::CBrowseGIF2Dialog(QWidget* parent, const QString& title,
                                     const QString& proposedPath, const QStringList& filters) {
    m_Request.mode = FileChooserRequest::SaveFile;
    m_Request.kind = FileChooserRequest::Exports;
    m_Request.parent = parent;
    m_Request.caption = title;
    m_Request.filters = filters;
    m_Request.initialPath = proposedPath;
    m_Request.defaultSuffix = QStringLiteral("gif");
}

bool CBrowseGIF2Dialog::DoModal() {
    // Read afresh on each run, so a value put into m_nExportChoice beforehand is overwritten.
    m_nExportChoice = AfxGetApp()->m_nGifExportChoice;
    // The prepare step below refers to the local variable choice, which ends with this call, so it
    // goes into a copy and must not be stored in m_Request.
    FileChooserRequest request = m_Request;
    int choice = m_nExportChoice;
    request.prepare = [&choice](QFileDialog& dialog) {
        auto* group = new QGroupBox(QStringLiteral("Options"), &dialog);
        group->setObjectName(QStringLiteral("OptionsGroup"));
        auto* whole = new QRadioButton(QStringLiteral("Whole Animation"), group);
        auto* active = new QRadioButton(QStringLiteral("Only Active Frame"), group);
        whole->setObjectName(QStringLiteral("1140"));
        active->setObjectName(QStringLiteral("1141"));
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(whole);
        layout->addWidget(active);
        (choice != 0 ? whole : active)->setChecked(true);
        // Only clicks write the choice. Any nonzero starting value shows as Whole Animation and is
        // kept as it is if neither button is clicked.
        QObject::connect(whole, &QRadioButton::clicked, group, [&choice] { choice = 1; });
        QObject::connect(active, &QRadioButton::clicked, group, [&choice] { choice = 0; });
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(group, grid->rowCount(), 0, 1, grid->columnCount());
        else if (dialog.layout())
            dialog.layout()->addWidget(group);
    };
    const QStringList chosen = ChooseFiles(request);
    if (chosen.isEmpty())
        return false;
    // Reached only with a file chosen; after a cancel the member holds the application's value and
    // the path stays as it was.
    m_nExportChoice = choice;
    m_strPath = chosen.front();
    return true;
}

QStringList ImageFileFilters() {
    // Labels and pattern lists alternate between single bars, and a double bar ends the text.
    // Semicolons separate the patterns of one filter. A new format needs its own pair and also its
    // patterns in the first list.
    static const char kImageFilter[] =
        "All Supported Formats|*.gif;*.bmp;*.dib;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tiff;*.tif;*.psd;"
        "*.ico;*.cur;*.ani;*.emf;*.wmf|GIF (Graphics Interchange Format)|*.gif|BMP (Windows "
        "Bitmap)|*.bmp;*.dib|JPG (JPEG File Interchange Format)|*.jpg;*.jpeg|PCX (PC "
        "Paintbrush)|*.pcx|PNG (Portable Network Graphics)|*.png|TIFF (Tag Image File "
        "Format)|*.tif;*.tiff|TGA Files (Targa File Format)|*.tga|PSD (Photoshop File "
        "Format)|*.psd|ICO (Windows Icons)|*.ico|CUR (Windows Cursors)|*.cur|ANI (Windows Animated "
        "Cursors)|*.ani|WMF (Windows Metafile)|*.wmf|EMF (Windows Enhanced Metafile)|*.emf||";
    return FileDialogFilters(kImageFilter);
}
