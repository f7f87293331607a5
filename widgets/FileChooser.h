// Every file dialog of the program goes through one chooser, so tests can answer in its place.
// The default shows a QFileDialog; a request may add its own controls to that dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

struct FileChooserRequest {
    enum Mode { OpenFile, OpenFiles, SaveFile };

    Mode mode = OpenFile;
    QWidget* parent = nullptr;
    QString caption;
    QString initialPath;   // file proposed or folder shown first; empty for the default
    QStringList filters;   // "Vantora Files (*.vtb)", ...
    QString defaultSuffix; // appended to a typed name without one ("vtb")
    bool overwritePrompt = true;
    // Adds the request's own controls to the default dialog before it shows, and reads them
    // back once it is accepted.
    std::function<void(QFileDialog&)> prepare;
    std::function<void(QFileDialog&)> accepted;
};

// The chosen paths; empty when the user cancels. A name typed with quotes in a single-name
// dialog is taken whole, never as a list of names.
using FileChooser = std::function<QStringList(const FileChooserRequest&)>;

QStringList ChooseFiles(const FileChooserRequest& request);
// A filter list in the resource form ("Text|*.a;*.b|...||") as the dialog's filters
// ("Text (*.a *.b)"); a text that ends with its patterns already keeps them once.
QStringList FileDialogFilters(const char* filter);
// Replaces the chooser; an empty one restores the dialog.
void SetFileChooser(FileChooser chooser);
