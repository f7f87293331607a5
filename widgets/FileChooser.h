// Every file dialog of the program goes through one chooser, so tests can answer in its place.
// The default shows a QFileDialog; a request may add its own controls to that dialog.
//
// A dialog opens in the folder of the open project when it has been saved, else in the folder
// where a dialog of its kind was last accepted (kept in the settings), else in the home folder.
// ChooseFiles makes the request's initialPath absolute that way before any chooser sees it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

struct FileChooserRequest {
    enum Mode { OpenFile, OpenFiles, SaveFile };
    // Each kind remembers its own last folder.
    enum Kind { Projects, Pictures, Exports };

    Mode mode = OpenFile;
    Kind kind = Projects;
    QWidget* parent = nullptr;
    QString caption;
    // File proposed (a bare name goes in the start folder) or folder shown first; empty for
    // the start folder.
    QString initialPath;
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
