#include "vyrhost/spawn_args.h"

#include <csignal>
#include <spawn.h>

extern char** environ;

namespace vyrhost {

SpawnArgs::SpawnArgs(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
    : m_args(argv) {
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry(*e);
        bool replaced = false;
        for (const auto& kv : extraEnv) {
            std::string key = kv.substr(0, kv.find('=') + 1);
            if (entry.compare(0, key.size(), key) == 0) {
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            m_env.push_back(entry);
        }
    }
    m_env.insert(m_env.end(), extraEnv.begin(), extraEnv.end());
    for (auto& a : m_args) {
        m_argv.push_back(&a[0]);
    }
    m_argv.push_back(nullptr);
    for (auto& e : m_env) {
        m_envp.push_back(&e[0]);
    }
    m_envp.push_back(nullptr);
}

void spawnDefaultSignals(void* posixSpawnAttr) {
    auto* attr = static_cast<posix_spawnattr_t*>(posixSpawnAttr);
    sigset_t def;
    sigemptyset(&def);
    for (int sig : {SIGPIPE, SIGCHLD, SIGTERM, SIGINT}) {
        sigaddset(&def, sig);
    }
    posix_spawnattr_setsigdefault(attr, &def);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(attr, &none);
    posix_spawnattr_setflags(attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace vyrhost
