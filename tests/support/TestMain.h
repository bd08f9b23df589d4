#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace quorix::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// What a test class needs from the application object it runs under.
enum class TestKind {
    Widgets,      // a QApplication: windows, dialogs, fonts, pictures
    Core,         // a QCoreApplication: no widget and no picture may be made
    Child,        // started by another test as a child process only; never listed
    WidgetsChild, // the same, under a QApplication (a whole main window in a process)
};

// Adds a Qt Test class to the executable of its folder; see QUORIX_TEST.
bool registerTest(const char* name, TestKind kind, TestFactory factory);

// Folder that stands in for the folder of the executable during this test run: the
// settings file, the history files and the lock name are derived from a program file in
// it, so no test writes beside the build output.
QString programFolder();
// Path of a file in that folder: programFile(u"PATH.LST"_s).
QString programFile(const QString& name);

} // namespace quorix::test

// Registers a test class that needs widgets; put it after the class in its .cpp file.
#define QUORIX_TEST(Class)                                                                         \
    static const bool Class##_registered = quorix::test::registerTest(                             \
        #Class, quorix::test::TestKind::Widgets, [] { return std::make_unique<Class>(); });

// Registers a test class that runs under a QCoreApplication (rules, platform, engine).
#define QUORIX_CORE_TEST(Class)                                                                    \
    static const bool Class##_registered = quorix::test::registerTest(                             \
        #Class, quorix::test::TestKind::Core, [] { return std::make_unique<Class>(); });

// Registers a class that a test starts as its child process (tst_area Class); it runs
// under a QCoreApplication (QUORIX_WIDGETS_CHILD_TEST: a QApplication) and is not a test of
// its own.
#define QUORIX_CHILD_TEST(Class)                                                                   \
    static const bool Class##_registered = quorix::test::registerTest(                             \
        #Class, quorix::test::TestKind::Child, [] { return std::make_unique<Class>(); });
#define QUORIX_WIDGETS_CHILD_TEST(Class)                                                           \
    static const bool Class##_registered = quorix::test::registerTest(                             \
        #Class, quorix::test::TestKind::WidgetsChild, [] { return std::make_unique<Class>(); });
