#pragma once
// Typed reads of the platform's properties, with defaults for missing or
// unreadable values.
#include <string>

namespace storage {
bool GetBoolProperty(const char* key, bool def);
int GetIntProperty(const char* key, int def);
std::string GetTextProperty(const char* key, const char* def);
}  // namespace storage
