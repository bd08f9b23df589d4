#include "support/TestMain.h"

#include "platform/ProgramPath.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace quorix::test {

namespace {

struct Registered
{
    TestKind kind;
    TestFactory factory;
};

std::map<std::string, Registered>& registry()
{
    static std::map<std::string, Registered> tests;
    return tests;
}

QString g_programFolder;

void clearFolder(const QString& path)
{
    QDir dir(path);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            dir.remove(entry.fileName());
    }
}

const char* kindName(TestKind kind)
{
    return kind == TestKind::Widgets ? "widgets" : "core";
}

} // namespace

bool registerTest(const char* name, TestKind kind, TestFactory factory)
{
    registry().emplace(name, Registered{kind, std::move(factory)});
    return true;
}

QString programFolder()
{
    return g_programFolder;
}

QString programFile(const QString& name)
{
    return g_programFolder + u'/' + name;
}

} // namespace quorix::test

// tst_area --list             prints "Class kind" for each test class, one a line
// tst_area [Class] [options]  runs every test class, or the one named, with Qt Test options
//
// A class of its own (as CTest runs them) gets the application object it asks for: a
// QCoreApplication for core classes, so nothing in them can reach for widgets. A run of the
// whole executable makes a QApplication when any class needs one.
int main(int argc, char** argv)
{
    using quorix::test::registry;
    using quorix::test::TestKind;

    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& [name, test] : registry())
            if (test.kind != TestKind::Child && test.kind != TestKind::WidgetsChild)
                std::printf("%s %s\n", name.c_str(), quorix::test::kindName(test.kind));
        return 0;
    }

    std::vector<char*> args(argv, argv + argc);
    std::string only;
    if (args.size() > 1 && registry().count(args[1])) {
        only = args[1];
        args.erase(args.begin() + 1);
    }

    bool widgets = false;
    for (const auto& [name, test] : registry()) {
        const bool child = test.kind == TestKind::Child || test.kind == TestKind::WidgetsChild;
        if (only.empty() ? !child : name == only)
            widgets =
                widgets || test.kind == TestKind::Widgets || test.kind == TestKind::WidgetsChild;
    }

    std::unique_ptr<QCoreApplication> app;
    if (widgets) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    QTemporaryDir programDir;
    if (!programDir.isValid())
        return 1;
    quorix::test::g_programFolder = programDir.path();
    quorix::platform::setProgramFilePathForTests(programDir.filePath(QStringLiteral("quorix")));

    int failed = 0;
    for (auto& [name, test] : registry()) {
        const bool child = test.kind == TestKind::Child || test.kind == TestKind::WidgetsChild;
        if (only.empty() ? child : name != only)
            continue;
        std::unique_ptr<QObject> object = test.factory();
        failed += QTest::qExec(object.get(), int(args.size()), args.data());
        // A main window closed by one test class writes its settings and history files
        // beside the stand-in program file; the next class starts without them.
        quorix::test::clearFolder(programDir.path());
    }
    return failed == 0 ? 0 : 1;
}
