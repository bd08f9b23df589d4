#pragma once

// What the engine's tests share besides the common fixture (support/DriveSandbox.h): a
// direct run of the engine, the permission override of a privileged user, the hooks.

#include "platform/fileops/FileOperation.h"
#include "platform/fileops/TestHooks.h"
#include "support/DriveSandbox.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

namespace quorix::test {

platform::FileOperationResult runNative(platform::FileOperationKind kind,
                                        const QList<QByteArray>& sources,
                                        const QByteArray& destination = {});

// Drops the file-permission overrides of a privileged user for this thread and the
// threads it starts, so a read-only folder is read-only even when the tests run as root.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();

private:
    bool m_dropped = false;
};

// Installs engine hooks for the scope of a test.
class HookScope
{
public:
    explicit HookScope(const platform::fileops::TestHooks& hooks) : m_hooks(hooks)
    {
        platform::fileops::setTestHooks(&m_hooks);
    }
    ~HookScope() { platform::fileops::setTestHooks(nullptr); }

private:
    platform::fileops::TestHooks m_hooks;
};

} // namespace quorix::test

Q_DECLARE_METATYPE(quorix::platform::FileOperationKind)
