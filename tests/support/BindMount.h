#pragma once

// A folder bound at a second place, as an fstab line "<folder> <place> none bind" binds it.

#include <filesystem>

namespace Quorvane::Testing {

// Binds the folder at the place, an empty folder, for the length of the test; a file is bound the
// same way over a file, which it then stands in for (a file of /proc too). The bind is made in
// a mount namespace of the calling thread's own, whose mounts propagate nowhere: the programs the
// thread starts see it, nothing outside this process does, and it goes with the namespace at the
// end of the test, whatever happened meanwhile. Made after the folders it binds, so that it ends
// before they are removed; binds nest, a later one in a namespace made inside the earlier one's,
// and end in the reverse order. A user without the power over mounts, which the superuser has, gets
// it in a user namespace of the process's own, which the process cannot leave: it stays there,
// under its own user and group, with the bind undone, for the rest of its tests; that needs a
// process without other threads.
class BindMount {
public:
    BindMount(const std::filesystem::path& folder, const std::filesystem::path& place);
    ~BindMount();
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

private:
    // Goes back to the namespace and the working folder of before.
    void Leave() noexcept;

    // The thread's mount namespace and working folder of before.
    int m_namespace = -1;
    int m_workingFolder = -1;
    // True once the thread is in a namespace of its own.
    bool m_entered = false;
    std::filesystem::path m_place;
};

} // namespace Quorvane::Testing
