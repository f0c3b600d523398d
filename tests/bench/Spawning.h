#pragma once

// The settings of one posix_spawn of the benchmark's.

#include <signal.h>
#include <spawn.h>
#include <string>
#include <vector>

namespace Quorvane::Bench {

// Owns the file actions and attributes of one posix_spawn. The child starts with SIGPIPE at its
// default: the benchmark ignores it for itself, and its children would otherwise inherit that.
class Spawning {
public:
    // Empty file actions, and attributes that restore SIGPIPE in the child.
    Spawning()
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        sigset_t restored;
        sigemptyset(&restored);
        sigaddset(&restored, SIGPIPE);
        posix_spawnattr_setsigdefault(&m_attributes, &restored);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF);
    }
    ~Spawning()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    Spawning(const Spawning&) = delete;
    Spawning& operator=(const Spawning&) = delete;

    // Also starts the child in a session of its own.
    void NewSession()
    {
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    }

    // The file actions, to add to.
    posix_spawn_file_actions_t* Actions() { return &m_actions; }

    // Starts the program with the words as its arguments, the first its name, in the environment
    // (NULL-terminated); returns the child's process id, or throws when it could not start.
    pid_t Start(const char* program, std::vector<std::string> words,
                char* const* environment) const;

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

} // namespace Quorvane::Bench
