#pragma once
// The host's settings store: items keyed by name, values JSON. One locked
// map per process; when a backing file is opened every change rewrites it
// whole, so a later process can read the items back.
#include <json/value.h>
#include <string>

// Non-zero when the item exists (then *out holds it).
int HX_Storage_GetItem(const std::string& key, Json::Value* out);
// 0, or -1 when the backing file could not be written (the map holds the value).
int HX_Storage_SetItem(const std::string& key, const Json::Value& value);
int HX_Storage_RemoveItem(const std::string& key);

// Backs the store with a JSON object file: its items replace the map's, later
// changes are written to it. An empty path goes back to memory only. 0, or -1
// when an existing file is not a JSON object (the map is then left alone).
int HX_Storage_OpenFile(const std::string& path);
