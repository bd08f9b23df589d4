/*
 * Passes the kind, native byte paths and destination to the engine's native entry point as one
 * request.
 */
#include "EngineFixture.h"

namespace quorix::test {

platform::FileOperationResult runNative(platform::FileOperationKind kind,
                                        const QList<QByteArray>& sources,
                                        const QByteArray& destination)
{
    return platform::runNativeFileOperation({kind, sources, destination});
}

} // namespace quorix::test
