// A folder that answers like a network share that hangs: a FUSE file system showing the
// files of a backing folder, whose calls block while the test says so.
//
//   quorix-slowfs BACKING MOUNTPOINT CONTROL
//
// CONTROL is a folder of the test. While a file named after a kind of call exists in it,
// every call of that kind blocks until the file is removed:
//   list    reading a folder (opendir, readdir)
//   lookup  asking about an entry (getattr of anything but the root, access)
//   read    opening and reading a file
//   statfs  asking for free space
//   write   making, renaming, removing, writing
// With "sleep-ms" holding a number, every call sleeps that long first. Each call that
// blocks appends its kind and path to CONTROL/entered, so the test knows the call is held.
// A blocked call gives up with EINTR when the process that made it is killed or ends.
// The helper runs in the foreground until it is unmounted (fusermount3 -u) or killed.
// Entries and attributes are never cached by the kernel: every call comes here.

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

namespace {

std::string g_backing;
std::string g_control;

std::string backing(const char* path)
{
    return g_backing + path;
}

bool controlExists(const char* name)
{
    return ::access((g_control + "/" + name).c_str(), F_OK) == 0;
}

// Sleeps and blocks as the control folder says; -EINTR when the calling process gives the
// call up (it is killed or ends: the kernel asks this file system to interrupt the call),
// as a network file system that honours interrupts does.
int pause(const char* kind, const char* path)
{
    const std::string sleepFile = g_control + "/sleep-ms";
    if (FILE* f = std::fopen(sleepFile.c_str(), "r")) {
        long ms = 0;
        if (std::fscanf(f, "%ld", &ms) == 1 && ms > 0) {
            const timespec t{ms / 1000, (ms % 1000) * 1000000L};
            nanosleep(&t, nullptr);
        }
        std::fclose(f);
    }
    if (!controlExists(kind))
        return 0;
    const std::string line = std::string(kind) + " " + path + "\n";
    const int fd = ::open((g_control + "/entered").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        (void)!::write(fd, line.data(), line.size());
        ::close(fd);
    }
    const timespec step{0, 20 * 1000000L};
    while (controlExists(kind)) {
        if (fuse_interrupted())
            return -EINTR;
        nanosleep(&step, nullptr);
    }
    return 0;
}

int result(int rc)
{
    return rc < 0 ? -errno : rc;
}

void* slowInit(fuse_conn_info*, fuse_config* config)
{
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 0;
    config->direct_io = 1;
    return nullptr;
}

int slowGetattr(const char* path, struct stat* st, fuse_file_info*)
{
    if (std::strcmp(path, "/") != 0) {
        if (const int held = pause("lookup", path))
            return held;
    }
    return result(::lstat(backing(path).c_str(), st));
}

int slowAccess(const char* path, int mask)
{
    if (std::strcmp(path, "/") != 0) {
        if (const int held = pause("lookup", path))
            return held;
    }
    return result(::access(backing(path).c_str(), mask));
}

int slowOpendir(const char* path, fuse_file_info*)
{
    if (const int held = pause("list", path))
        return held;
    DIR* dir = ::opendir(backing(path).c_str());
    if (!dir)
        return -errno;
    ::closedir(dir);
    return 0;
}

int slowReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
                fuse_readdir_flags)
{
    if (const int held = pause("list", path))
        return held;
    DIR* dir = ::opendir(backing(path).c_str());
    if (!dir)
        return -errno;
    while (dirent* e = ::readdir(dir)) {
        struct stat st
        {
        };
        st.st_ino = e->d_ino;
        st.st_mode = mode_t(DTTOIF(e->d_type));
        if (fill(buffer, e->d_name, &st, 0, fuse_fill_dir_flags(0)))
            break;
    }
    ::closedir(dir);
    return 0;
}

int slowOpen(const char* path, fuse_file_info* info)
{
    if (const int held = pause((info->flags & O_ACCMODE) == O_RDONLY ? "read" : "write", path))
        return held;
    const int fd = ::open(backing(path).c_str(), info->flags);
    if (fd < 0)
        return -errno;
    info->fh = uint64_t(fd);
    return 0;
}

int slowCreate(const char* path, mode_t mode, fuse_file_info* info)
{
    if (const int held = pause("write", path))
        return held;
    const int fd = ::open(backing(path).c_str(), info->flags | O_CREAT, mode);
    if (fd < 0)
        return -errno;
    info->fh = uint64_t(fd);
    return 0;
}

int slowRead(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    if (const int held = pause("read", path))
        return held;
    return result(int(::pread(int(info->fh), buffer, size, offset)));
}

int slowWrite(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    if (const int held = pause("write", path))
        return held;
    return result(int(::pwrite(int(info->fh), buffer, size, offset)));
}

int slowRelease(const char*, fuse_file_info* info)
{
    ::close(int(info->fh));
    return 0;
}

int slowStatfs(const char* path, struct statvfs* st)
{
    if (const int held = pause("statfs", path))
        return held;
    return result(::statvfs(backing(path).c_str(), st));
}

int slowMkdir(const char* path, mode_t mode)
{
    if (const int held = pause("write", path))
        return held;
    return result(::mkdir(backing(path).c_str(), mode));
}

int slowRmdir(const char* path)
{
    if (const int held = pause("write", path))
        return held;
    return result(::rmdir(backing(path).c_str()));
}

int slowUnlink(const char* path)
{
    if (const int held = pause("write", path))
        return held;
    return result(::unlink(backing(path).c_str()));
}

int slowRename(const char* from, const char* to, unsigned int flags)
{
    if (const int held = pause("write", from))
        return held;
    if (flags & ~unsigned(RENAME_NOREPLACE))
        return -EINVAL;
    return result(
        ::renameat2(AT_FDCWD, backing(from).c_str(), AT_FDCWD, backing(to).c_str(), flags));
}

int slowTruncate(const char* path, off_t size, fuse_file_info*)
{
    if (const int held = pause("write", path))
        return held;
    return result(::truncate(backing(path).c_str(), size));
}

int slowChmod(const char* path, mode_t mode, fuse_file_info*)
{
    if (const int held = pause("write", path))
        return held;
    return result(::chmod(backing(path).c_str(), mode));
}

int slowUtimens(const char* path, const timespec times[2], fuse_file_info*)
{
    if (const int held = pause("write", path))
        return held;
    return result(::utimensat(AT_FDCWD, backing(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT CONTROL\n", argv[0]);
        return 2;
    }
    // The paths are made absolute: the helper may change its folder once mounted.
    char* realBacking = ::realpath(argv[1], nullptr);
    char* realControl = ::realpath(argv[3], nullptr);
    if (!realBacking || !realControl) {
        std::perror("quorix-slowfs");
        return 2;
    }
    g_backing = realBacking;
    g_control = realControl;
    std::free(realBacking);
    std::free(realControl);

    fuse_operations ops{};
    ops.init = slowInit;
    ops.getattr = slowGetattr;
    ops.access = slowAccess;
    ops.opendir = slowOpendir;
    ops.readdir = slowReaddir;
    ops.open = slowOpen;
    ops.create = slowCreate;
    ops.read = slowRead;
    ops.write = slowWrite;
    ops.release = slowRelease;
    ops.statfs = slowStatfs;
    ops.mkdir = slowMkdir;
    ops.rmdir = slowRmdir;
    ops.unlink = slowUnlink;
    ops.rename = slowRename;
    ops.truncate = slowTruncate;
    ops.chmod = slowChmod;
    ops.utimens = slowUtimens;

    // Foreground, several threads: a blocked call holds only its own thread, so a second
    // call of another kind still answers.
    char* args[] = {argv[0],
                    argv[2],
                    const_cast<char*>("-f"),
                    const_cast<char*>("-o"),
                    const_cast<char*>("fsname=quorix-slowfs,default_permissions"),
                    const_cast<char*>("-o"),
                    const_cast<char*>("max_threads=32")};
    return fuse_main(int(sizeof args / sizeof *args), args, &ops, nullptr);
}
