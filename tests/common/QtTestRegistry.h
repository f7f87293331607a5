// Registry of the QtTest classes of one test executable: each test source registers its class
// with VANTORA_QTEST(Class), and the shared main runs one class (named on the command line) or
// all of them inside one QApplication.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace QtTestRegistry {

struct Entry {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Entry>& Entries();

struct Registrar {
    Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make) {
        Entries().push_back({name, std::move(make)});
    }
};

} // namespace QtTestRegistry

#define VANTORA_QTEST(Class)                                                                       \
    static const QtTestRegistry::Registrar vantoraQtestRegistrar##Class(                           \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });
