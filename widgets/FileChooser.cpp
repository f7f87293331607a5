#include "widgets/FileChooser.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

// Qt's own dialog reads quotes in the name line as marks around several names, even where one
// name is asked for: `a "b" c.vtb` became b.vtb in the folder shown. Where one name is asked
// for, this dialog takes a line with quotes whole and checks it as Qt checks a name.
class CFileNameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Call once the mode and options are set: the button follows such a name too.
    void TakeQuotedNamesWhole() {
        QLineEdit* edit = NameEdit();
        if (!edit)
            return;
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!IsWholeName(text))
                return;
            auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* button =
                buttons ? buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open
                                                                     : QDialogButtonBox::Save)
                        : nullptr;
            if (button)
                button->setEnabled(!text.trimmed().isEmpty());
        });
    }

    // The path of a name taken whole; empty when Qt's reading of the line stood.
    const QString& WholeName() const { return m_strWholeName; }

    void accept() override {
        QLineEdit* edit = NameEdit();
        if (!edit || !IsWholeName(edit->text())) {
            QFileDialog::accept();
            return;
        }
        const QString path = Resolve(edit->text());
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            edit->clear();
            return;
        }
        // The messages are Qt's own, as for any other name.
        if (fileMode() == ExistingFile && !info.exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nFile not found.\nPlease verify the "
                                                 "correct file name was given.")
                                     .arg(info.fileName()));
            return;
        }
        if (acceptMode() == AcceptSave && info.exists() && !testOption(DontConfirmOverwrite) &&
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(info.fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        m_strWholeName = path;
        emit filesSelected(QStringList{path});
        emit fileSelected(path);
        QDialog::accept();
    }

private:
    QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    bool IsWholeName(const QString& text) const {
        return (fileMode() == AnyFile || fileMode() == ExistingFile) &&
               text.contains(QLatin1Char('"'));
    }

    // As Qt reads one name: against the folder shown, "~" for the home folder unless a file
    // of that name is there, and the default suffix added to a name without a dot.
    QString Resolve(const QString& text) const {
        const QDir folder = directory();
        QString name = text;
        if ((name == QStringLiteral("~") || name.startsWith(QStringLiteral("~/"))) &&
            !QFileInfo::exists(folder.absoluteFilePath(name)))
            name = QDir::homePath() + name.mid(1);
        QString path = QDir::cleanPath(folder.absoluteFilePath(name));
        const QFileInfo info(path);
        if (!defaultSuffix().isEmpty() && !info.isDir() &&
            !info.fileName().contains(QLatin1Char('.')))
            path += QLatin1Char('.') + defaultSuffix();
        return path;
    }

    QString m_strWholeName;
};

FileChooser& ChooserSlot() {
    static FileChooser chooser;
    return chooser;
}

QStringList ChooseWithDialog(const FileChooserRequest& request) {
    CFileNameDialog dialog(request.parent, request.caption);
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
    dialog.TakeQuotedNamesWhole();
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
    if (!dialog.WholeName().isEmpty())
        return {dialog.WholeName()};
    return dialog.selectedFiles();
}

std::string& LastFolder(FileChooserRequest::Kind kind) {
    CVantoraApp* app = AfxGetApp();
    switch (kind) {
    case FileChooserRequest::Pictures:
        return app->m_strPictureFolder;
    case FileChooserRequest::Exports:
        return app->m_strExportFolder;
    case FileChooserRequest::Projects:
        break;
    }
    return app->m_strProjectFolder;
}

QString StartFolder(const FileChooserRequest& request) {
    const CVantoraDoc* doc = GetCurrentDoc();
    if (doc && !doc->GetPathName().empty()) {
        const QFileInfo project(QString::fromStdString(doc->GetPathName()));
        if (project.isAbsolute() && QFileInfo(project.path()).isDir())
            return project.path();
    }
    const QString last = QString::fromStdString(LastFolder(request.kind));
    if (QDir::isAbsolutePath(last) && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

// A proposed name goes in the start folder; so does a proposed path whose folder is gone.
QString StartPath(const FileChooserRequest& request) {
    const QString folder = StartFolder(request);
    if (request.initialPath.isEmpty())
        return folder;
    const QFileInfo given(request.initialPath);
    if (!given.isAbsolute())
        return QDir(folder).filePath(request.initialPath);
    if (QFileInfo(given.path()).isDir())
        return request.initialPath;
    return QDir(folder).filePath(given.fileName());
}

} // namespace

QStringList ChooseFiles(const FileChooserRequest& request) {
    FileChooserRequest started = request;
    started.initialPath = StartPath(request);
    const FileChooser& chooser = ChooserSlot();
    const QStringList chosen = chooser ? chooser(started) : ChooseWithDialog(started);
    if (!chosen.isEmpty())
        LastFolder(request.kind) = QFileInfo(chosen.front()).absolutePath().toStdString();
    return chosen;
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
