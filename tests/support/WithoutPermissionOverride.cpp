/*
 * Clears the file-permission override capabilities from the calling thread's effective set, and
 * restores them only when the constructor did clear them.
 */
#include "support/WithoutPermissionOverride.h"

#include <QtGlobal>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorix::test {

namespace {

constexpr quint32 OverrideCaps =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool setEffective(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 takes two data words; all three capabilities lie below bit 32, so only the first
    // is touched.
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Holding none of them already, dropping reports false, so the destructor restores nothing.
    if (!(data[0].effective & OverrideCaps) && !on)
        return false;
    // Restoring grants back only what the permitted set still holds.
    if (on)
        data[0].effective |= data[0].permitted & OverrideCaps;
    else
        data[0].effective &= ~OverrideCaps;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutPermissionOverride::WithoutPermissionOverride() : m_dropped(setEffective(false)) {}

WithoutPermissionOverride::~WithoutPermissionOverride()
{
    if (m_dropped)
        setEffective(true);
}

} // namespace quorix::test
