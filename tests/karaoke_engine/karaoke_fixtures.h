#pragma once
// Configuration texts for the engine's tests: a complete global file and an
// effect list that tests then break in one place.
#include <functional>
#include <string>

struct cJSON;

namespace karaoke_test {

// A global configuration with every required key; `edit` may change it first.
std::string globalConfigJson(const std::function<void(cJSON* root)>& edit = {});
// An effect list of `count` entries named "fx0", "fx1", ... (echo gain = index).
std::string effectListJson(int count, const std::function<void(cJSON* list)>& edit = {});
// `plain` wrapped in the engine's enciphered envelope.
std::string envelopeOf(const std::string& plain);

// Replaces member `key` of `obj` with `item` (adds it when missing).
void setMember(cJSON* obj, const char* key, cJSON* item);

// The sound output the platform reports to the engine (false: no answer).
void setSoundOutput(bool answers, int mode);

}  // namespace karaoke_test
