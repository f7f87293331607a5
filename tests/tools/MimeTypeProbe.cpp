// Prints the MIME type name Qt gives each file named on the command line, one a line. The
// desktop tests run it as a child with their own XDG data folders: a process reads the MIME
// database once, so the folders must be set before it starts.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase database;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString& file : files)
        out << database.mimeTypeForFile(file).name() << '\n';
    return 0;
}
