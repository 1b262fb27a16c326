#pragma once
// Stand-in for the platform compositor's window calls. Nothing is drawn on
// this host; each call is recorded in a log per process and written to
// standard error as "[compositor] <entry>".
#include <string>
#include <vector>

int winInit();
int winDeInit();
int winDeleteDisplayWindow();
void setAnimationStopped(bool stopped);

// Entries like "winInit", "setAnimationStopped 1", in call order.
std::vector<std::string> compositorCallLog();
void compositorClearCallLog();
