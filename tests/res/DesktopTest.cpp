// Desktop integration: the desktop entry passes the desktop's own checker, the MIME package gives
// our type to project files by name and by content, and the installed program finds what it
// needs beside itself.
#include "common/QtTestRegistry.h"

#include "model/app/VantoraApp.h"
#include "model/document/VantoraDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The MIME package, the desktop entry and the probed files are all compared with this one name.
const QString kProjectType = QStringLiteral("application/x-vantora-project");

// The build must define VANTORA_SOURCE_DIR as a string literal, since it is joined with the slash
// at compile time.
QString SourcePath(const QString& relative) {
    return QStringLiteral(VANTORA_SOURCE_DIR "/") + relative;
}

// The tools come with the packages the install script installs; a run after that script must
// have them, a developer's run without them skips.
bool DependenciesInstalled() {
    // Only the presence of the variable counts; even a value of 0 means installed.
    return qEnvironmentVariableIsSet("VANTORA_DEPS_INSTALLED");
}

// This has to be a macro: QFAIL and QSKIP return from the function they stand in, and var must be
// declared in the calling test. name and package must be string literals, because they are joined
// into the messages.
#define FIND_TOOL(var, name, package)                                                              \
    const QString var = QStandardPaths::findExecutable(QStringLiteral(name));                      \
    if (var.isEmpty()) {                                                                           \
        if (DependenciesInstalled())                                                               \
            QFAIL(name " is missing although the install script ran");                             \
        QSKIP(name " is missing: install the " package " package (scripts/install-deps.sh)");      \
    }

struct RunResult {
    // Stays -1 for a program that did not start, crashed or ran out of time, so a comparison with
    // 0 fails in these cases too.
    int code = -1;
    QString output;
};

RunResult Run(const QString& program, const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Standard error joins the output, so that a failed check can print the tool's own message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // This is also false when the program could not be started. The output is dropped then, and
    // the QProcess destructor ends a program that is still running.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// The value of a key of a desktop entry.
QString EntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The '=' keeps a key from matching a longer one that begins the same. The first matching line
    // wins, whatever group it is in, and a missing file or key gives an empty string.
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return {};
}

// The types a MIME package declares.
QStringList DeclaredTypes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList types;
    // A plain text search, not an XML parser: it finds a type only where the attribute directly
    // follows the element name and stands in double quotes.
    static const QRegularExpression typeAttribute(QStringLiteral("<mime-type type=\"([^\"]+)\""));
    auto matches = typeAttribute.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext())
        types << matches.next().captured(1);
    return types;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure. An empty array writes 0 bytes and succeeds, which the
    // empty project file needs. The file is closed on return, so another program can read it next.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class DesktopEntryTest : public QObject {
    Q_OBJECT
private slots:
    void passesTheDesktopChecker() {
        FIND_TOOL(validate, "desktop-file-validate", "desktop-file-utils");
        const RunResult result = Run(validate, {SourcePath("res/desktop/vantora.desktop")});
        // Warnings count as failures too: they are printed, errors also set the exit code.
        QVERIFY2(result.code == 0 && result.output.trimmed().isEmpty(), qPrintable(result.output));
    }

    void opensTheTypeOfTheMimePackage() {
        const QString entry = SourcePath("res/desktop/vantora.desktop");
        QCOMPARE(EntryValue(entry, QStringLiteral("Exec")), QStringLiteral("vantora %f"));
        QCOMPARE(DeclaredTypes(SourcePath("res/desktop/vantora.xml")), QStringList{kProjectType});
        // The key holds a list whose items end with a semicolon, hence the one added here.
        QCOMPARE(EntryValue(entry, QStringLiteral("MimeType")), kProjectType + QLatin1Char(';'));
    }
};

// Asks a separate probe program for the type of small files, against a MIME database built anew
// for each row.
class MimePackageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before the data function, which copies m_Project into its rows.
    void initTestCase() {
        QVERIFY(m_Dir.isValid());
        // A real project, saved by the document.
        CVantoraApp app;
        CVantoraDoc doc;
        QVERIFY(doc.OnNewDocument());
        QVERIFY(doc.OnSaveDocument(m_Dir.filePath("saved.vtb").toStdString()));
        QFile project(m_Dir.filePath("saved.vtb"));
        QVERIFY(project.open(QIODevice::ReadOnly));
        m_Project = project.readAll();
        QVERIFY(m_Project.startsWith("VTB#"));
    }

    void typeByNameAndContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ours");
        // The first row matches by name and content, the second by content alone and the third by
        // name alone.
        QTest::newRow("project") << "banner.vtb" << m_Project << true;
        QTest::newRow("renamed project") << "banner copy" << m_Project << true;
        QTest::newRow("empty file named as a project") << "new.vtb" << QByteArray() << true;
        // The clipboard block's magic differs by one character.
        QTest::newRow("clipboard block")
            << "objects" << QByteArray("VTB 3002\0\0\0\0", 12) << false;
        // The length is given because the data holds zero bytes, and a plain string would end at
        // the first of them.
        QTest::newRow("GIF") << "picture" << QByteArray("GIF89a\1\0\1\0\0\0\0", 13) << false;
    }

    void typeByNameAndContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, ours);
        FIND_TOOL(update, "update-mime-database", "shared-mime-info");

        // Our package beside the system's database of the common types, so that a clash with
        // one of them would show.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        const QString packages = data.filePath("mime/packages");
        // update-mime-database reads the packages subfolder of the folder it is given and writes
        // the database beside it.
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(SourcePath("res/desktop/vantora.xml"), packages + "/vantora.xml"));
        const RunResult updated = Run(update, {data.filePath("mime")});
        QVERIFY2(updated.code == 0, qPrintable(updated.output));

        const QString file = data.filePath(name);
        QVERIFY(WriteFile(file, content));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // This folder is never created, so the user's own MIME settings can't change the answer.
        // Our data folder comes before /usr/share in the search order.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath("home"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           data.path() + QStringLiteral(":/usr/share"));
        // The changed environment applies to the probe's process alone and leaves the test's own
        // as it was.
        const RunResult probed = Run(QStringLiteral(VANTORA_MIME_PROBE), {file}, environment);
        QCOMPARE(probed.code, 0);
        const QString type = probed.output.trimmed();
        // A foreign file must still get some type: an empty answer would only show that the probe
        // said nothing.
        if (ours)
            QCOMPARE(type, kProjectType);
        else
            QVERIFY2(type != kProjectType && !type.isEmpty(), qPrintable(type));
    }

private:
    // The folder and the saved project in it are removed together with the test object.
    QTemporaryDir m_Dir;
    QByteArray m_Project;
};

class InstallTest : public QObject {
    Q_OBJECT
private slots:
    void installsTheProgramWithWhatItFinds() {
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        // cmake --install copies what is already built and builds nothing itself, so the build
        // must be complete before this test runs.
        const RunResult installed =
            Run(QStringLiteral(VANTORA_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(VANTORA_BINARY_DIR),
                 QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(installed.code == 0, qPrintable(installed.output));

        // The command starts the program in its own folder, where it looks for its files.
        const QFileInfo command(prefix.filePath("bin/vantora"));
        QVERIFY(command.isSymLink());
        // The canonical path follows the link and is empty when the target does not exist, so a
        // dangling link fails the next check.
        const QFileInfo program(command.canonicalFilePath());
        QVERIFY(program.isExecutable());
        // Both sides are canonical, because the temporary folder may itself be reached through a
        // link and the plain paths would then differ.
        QVERIFY(program.absolutePath().startsWith(QDir(prefix.path()).canonicalPath()));
        const QDir home = program.absoluteDir();
        for (const char* name : {"VantoraRes.dat", "Vantora.html"})
            QVERIFY2(home.exists(QString::fromLatin1(name)), name);
        // ldd can exit with 0 although a library is missing, so its text is searched for "not
        // found" as well.
        const RunResult libraries = Run(QStringLiteral("ldd"), {program.filePath()});
        QCOMPARE(libraries.code, 0);
        QVERIFY2(!libraries.output.contains(QStringLiteral("not found")),
                 qPrintable(libraries.output));
        // The effects library is found beside the program.
        const QRegularExpression effects(QStringLiteral(R"(libQelImgEffect\.so\S* => (\S+))"));
        // The group takes the path after the arrow up to the next space, and the part after .so
        // allows for a version suffix. A copy found in another folder fails the comparison with
        // home.
        const QRegularExpressionMatch found = effects.match(libraries.output);
        QVERIFY2(found.hasMatch(), qPrintable(libraries.output));
        QCOMPARE(QFileInfo(found.captured(1)).absolutePath(), home.absolutePath());

        // The names the desktop looks up: the entry's icon and the file type's icon.
        const QDir share(prefix.filePath("share"));
        const QString entry = share.filePath("applications/vantora.desktop");
        QVERIFY(QFileInfo::exists(entry));
        const QString icons = share.filePath("icons/hicolor/scalable/");
        // The icon's name is read from the installed entry, so renaming only one of the two fails
        // here.
        QVERIFY(QFileInfo::exists(icons + "apps/" + EntryValue(entry, "Icon") + ".svg"));
        const QStringList types = DeclaredTypes(share.filePath("mime/packages/vantora.xml"));
        QCOMPARE(types, QStringList{kProjectType});
        // Icon names of MIME types have a dash for the slash: application-x-vantora-project.svg.
        // The copy is needed because replace changes the string in place and kProjectType is
        // const.
        QVERIFY(QFileInfo::exists(icons + "mimetypes/" + QString(kProjectType).replace('/', '-') +
                                  ".svg"));
    }
};

// The moc output is included after the classes, because they are defined in this source file and
// not in a header.
VANTORA_QTEST(DesktopEntryTest)
VANTORA_QTEST(MimePackageTest)
VANTORA_QTEST(InstallTest)
#include "DesktopTest.moc"
