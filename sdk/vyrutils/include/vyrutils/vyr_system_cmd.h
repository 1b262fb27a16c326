#pragma once
// Runs one command line through /bin/sh and waits for it. The line is the
// caller's own text: never build it from outside input.

// The shell's exit status, or -1 when the shell could not run (or the line is null).
int VyrSystemCmd(const char* cmdline);
