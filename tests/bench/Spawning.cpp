#include "bench/Spawning.h"

#include <stdexcept>

namespace Quorvane::Bench {

pid_t Spawning::Start(const char* program, std::vector<std::string> words,
                      char* const* environment) const
{
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program, &m_actions, &m_attributes, arguments.data(), environment) != 0)
        throw std::runtime_error(std::string("cannot start ") + program);
    return child;
}

} // namespace Quorvane::Bench
