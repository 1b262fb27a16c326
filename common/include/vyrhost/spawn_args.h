#pragma once
// argv and environment arrays for posix_spawn, owning their strings.
#include <string>
#include <vector>

namespace vyrhost {

class SpawnArgs {
public:
    // `extraEnv` entries ("KEY=value") replace this process's entries of the same key.
    SpawnArgs(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);
    char* const* argv() { return m_argv.data(); }
    char* const* envp() { return m_envp.data(); }

private:
    std::vector<std::string> m_args;
    std::vector<std::string> m_env;
    std::vector<char*> m_argv;
    std::vector<char*> m_envp;
};

// The default signal mask and dispositions a spawned child should start with.
void spawnDefaultSignals(void* posixSpawnAttr);

}  // namespace vyrhost
