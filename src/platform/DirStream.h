#pragma once

#include "platform/Fd.h"

#include <dirent.h>

#include <memory>

namespace quorix::platform {

struct DirStreamCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// A directory stream, closed (with its descriptor) by its owner.
using DirStream = std::unique_ptr<DIR, DirStreamCloser>;

// A stream over the folder the descriptor is open on. It takes the descriptor over: it is
// closed with the stream, or at once when no stream can be made (null; errno tells why).
DirStream openDirStream(Fd folder);

} // namespace quorix::platform
