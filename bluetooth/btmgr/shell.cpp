// No console is attached in this system: output is dropped (the agent's lines
// carry PIN codes and passkeys, which must never reach a log), prompts are
// never shown and never answered.
#include "shell.h"

namespace quorin {
namespace bluetooth {

void bt_shell_printf(const char*, ...) {}

void bt_shell_prompt_input(const char*, const char*, bt_shell_prompt_input_func, void*) {}

int bt_shell_release_prompt(const char*) {
    return -1;
}

void bt_shell_noninteractive_quit(int) {}

void bt_shell_set_prompt(const char*) {}

void* bt_shell_get_env(const char*) {
    return nullptr;
}

}  // namespace bluetooth
}  // namespace quorin
