#include "platform/DirStream.h"

namespace quorix::platform {

DirStream openDirStream(Fd folder)
{
    DIR* dir = ::fdopendir(folder.get());
    if (dir)
        folder.release();
    return DirStream(dir);
}

} // namespace quorix::platform
