#include "widgets/FileChooser.h"

#include "model/app/VantoraApp.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace {

// Wide enough for the name, size, type and date columns whole on a first open; afterwards the
// size the user gave a dialog last.
constexpr QSize kStartSize(880, 540);

QSize StartSize(const QFileDialog& dialog) {
    QSize size = kStartSize;
    if (const CVantoraApp* app = AfxGetApp(); app->m_nFileDialogWidth > 0)
        size = QSize(app->m_nFileDialogWidth, app->m_nFileDialogHeight);
    size = size.expandedTo(dialog.minimumSizeHint());
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

void KeepSize(const QFileDialog& dialog) {
    CVantoraApp* app = AfxGetApp();
    app->m_nFileDialogWidth = dialog.width();
    app->m_nFileDialogHeight = dialog.height();
}

// The detail columns take the width of what they show and the name the rest, so that no column
// is cut as long as the dialog is wide enough.
void FitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

FileChooser& ChooserSlot() {
    static FileChooser chooser;
    return chooser;
}

QStringList ChooseWithDialog(const FileChooserRequest& request) {
    QFileDialog dialog(request.parent, request.caption);
    // Our own dialog on every platform, so requests can add their controls to it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    switch (request.mode) {
    case FileChooserRequest::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChooserRequest::OpenFiles:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileChooserRequest::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        break;
    }
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialPath.isEmpty()) {
        const QFileInfo info(request.initialPath);
        if (info.isDir()) {
            dialog.setDirectory(request.initialPath);
        } else {
            if (!info.path().isEmpty() && info.dir().exists())
                dialog.setDirectory(info.dir());
            dialog.selectFile(info.fileName());
        }
    }
    if (request.prepare)
        request.prepare(dialog);
    FitColumns(dialog);
    dialog.resize(StartSize(dialog));
    const int result = dialog.exec();
    KeepSize(dialog);
    if (result != QDialog::Accepted)
        return {};
    if (request.accepted)
        request.accepted(dialog);
    return dialog.selectedFiles();
}

} // namespace

QStringList ChooseFiles(const FileChooserRequest& request) {
    if (const FileChooser& chooser = ChooserSlot())
        return chooser(request);
    return ChooseWithDialog(request);
}

void SetFileChooser(FileChooser chooser) {
    ChooserSlot() = std::move(chooser);
}

QStringList FileDialogFilters(const char* filter) {
    const QStringList parts = QString::fromLatin1(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString tail = QStringLiteral("(%1)").arg(patterns);
        filters << (parts[i].endsWith(tail) ? parts[i]
                                            : QStringLiteral("%1 %2").arg(parts[i], tail));
    }
    return filters;
}
