#pragma once
// Console support of the BlueZ logic. No console is ever attached in this
// system, so every function here shows and stores nothing.
namespace quorin {
namespace bluetooth {

typedef void (*bt_shell_prompt_input_func)(const char* input, void* user_data);

void bt_shell_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void bt_shell_prompt_input(const char* label, const char* msg, bt_shell_prompt_input_func func,
                           void* user_data);
int bt_shell_release_prompt(const char* input);
void bt_shell_noninteractive_quit(int status);
void bt_shell_set_prompt(const char* string);
void* bt_shell_get_env(const char* name);

}  // namespace bluetooth
}  // namespace quorin
