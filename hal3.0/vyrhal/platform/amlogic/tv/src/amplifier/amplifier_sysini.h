#ifndef AMPLIFIER_SYSINI_H
#define AMPLIFIER_SYSINI_H
// The subwoofer switch of the factory configuration file.

// Size of the value buffer the reader fills (terminator included).
constexpr int kSubwooferValueSize = 64;

// Fills `value` (kSubwooferValueSize bytes) with the text of
// Subwoofer_Module_Support from /factory/sys.ini, searched from the
// [PT_Subwoofer] header on; 0, or -1 when the file or the key is missing.
__attribute__((visibility("hidden"))) int VyrHalGetIniKeyString(char* value);

#endif  // AMPLIFIER_SYSINI_H
