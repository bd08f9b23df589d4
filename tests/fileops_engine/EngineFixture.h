#pragma once

// What the engine's tests share besides the common fixture (support/DriveSandbox.h): a
// direct run of the engine and the hooks.

#include "platform/fileops/FileOperation.h"
#include "platform/fileops/TestHooks.h"
#include "support/DriveSandbox.h"
#include "support/WithoutPermissionOverride.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>

namespace quorix::test {

platform::FileOperationResult runNative(platform::FileOperationKind kind,
                                        const QList<QByteArray>& sources,
                                        const QByteArray& destination = {});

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
