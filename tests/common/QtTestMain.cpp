// Shared main of the QtTest executables: `exe` runs every registered class, `exe Class [args]`
// runs one class with QtTest's own arguments (function names, -o, ...).
#include "QtTestRegistry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace QtTestRegistry {
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace QtTestRegistry

int main(int argc, char** argv) {
    // Tests never need a display; a caller may still ask for a real one (xvfb-run).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);

    const auto& entries = QtTestRegistry::Entries();
    if (argc > 1 && argv[1][0] != '-') {
        for (const auto& entry : entries) {
            if (std::strcmp(entry.name, argv[1]) != 0)
                continue;
            auto test = entry.make();
            // QtTest reads its own options after the program name.
            argv[1] = argv[0];
            return QTest::qExec(test.get(), argc - 1, argv + 1);
        }
        std::fprintf(stderr, "no test class named %s\n", argv[1]);
        return 2;
    }
    int failed = 0;
    for (const auto& entry : entries) {
        auto test = entry.make();
        failed += QTest::qExec(test.get(), argc, argv) != 0;
    }
    return failed ? 1 : 0;
}
