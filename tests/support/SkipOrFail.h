#pragma once

// Skips for want of something the CI machine has. A test that needs root, the right to
// mount, user extended attributes, a second volume at /dev/shm, or a tool that
// scripts/install-deps.sh installs skips with its reason on a developer's machine; under
// CI (CI=true) that want is a fault of the machine, and the test fails instead of passing
// with its checks unrun.

#include <QByteArray>
#include <QTest>
#include <QtGlobal>

namespace quorix::test {

// Whether the tests run under CI: the environment variable CI is "true".
inline bool underCi()
{
    return qgetenv("CI") == "true";
}

} // namespace quorix::test

// Skips the current test with reason (a C string), or fails it under CI.
#define QUORIX_SKIP_OR_FAIL(reason)                                                                \
    do {                                                                                           \
        if (quorix::test::underCi())                                                               \
            QFAIL(                                                                                 \
                QByteArray(QByteArray("CI=true, so this may not skip: ") + (reason)).constData()); \
        QSKIP(reason);                                                                             \
    } while (false)
