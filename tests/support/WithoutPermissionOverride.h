#pragma once

namespace quorix::test {

// Drops the file-permission overrides of a privileged user for this thread and the
// threads it starts, so that a read-only folder is read-only also when the tests run as
// root; they come back when the object goes.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride();
    ~WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    bool m_dropped = false;
};

} // namespace quorix::test
