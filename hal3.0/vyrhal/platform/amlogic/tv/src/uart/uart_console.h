#ifndef UART_CONSOLE_H
#define UART_CONSOLE_H
// Taking the console from its user: the login shell or getty that holds it
// is killed, found in the process listing the way the board's shell did it.
#include <string>
#include <vector>

#include "vyr_type.h"

namespace uartconsole {

// Process ids a listing step selects from `ps x` output (the first field of
// the matching lines), as text with one id per line.
std::string selectPids(int step, const std::string& listing);
// The decimal ids of the complete lines of `pids` (a last line without line
// feed and lines that are no number are left out).
std::vector<int> completePids(const std::string& pids);
// Kills the console's user; 0 when one step found a process, else -1.
S32 stopConsole();

}  // namespace uartconsole

#endif  // UART_CONSOLE_H
