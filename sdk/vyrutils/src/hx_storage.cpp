#include "vyrutils/hx_storage.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "vyrhost/atomic_file.h"

namespace {

struct Store {
    std::mutex lock;
    std::map<std::string, Json::Value> items;
    std::string file;
};

Store& store() {
    static Store* s = new Store();  // used until the process ends
    return *s;
}

// With the lock held.
int writeBack(const Store& s) {
    if (s.file.empty()) {
        return 0;
    }
    Json::Value root(Json::objectValue);
    for (const auto& item : s.items) {
        root[item.first] = item.second;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    return vyrhost::writeFileAtomic(s.file, Json::writeString(builder, root) + "\n", 0600) == 0 ? 0 : -1;
}

}  // namespace

int HX_Storage_GetItem(const std::string& key, Json::Value* out) {
    Store& s = store();
    std::lock_guard<std::mutex> lk(s.lock);
    auto it = s.items.find(key);
    if (it == s.items.end()) {
        return 0;
    }
    if (out != nullptr) {
        *out = it->second;
    }
    return 1;
}

int HX_Storage_SetItem(const std::string& key, const Json::Value& value) {
    Store& s = store();
    std::lock_guard<std::mutex> lk(s.lock);
    s.items[key] = value;
    return writeBack(s);
}

int HX_Storage_RemoveItem(const std::string& key) {
    Store& s = store();
    std::lock_guard<std::mutex> lk(s.lock);
    if (s.items.erase(key) == 0) {
        return 0;
    }
    return writeBack(s);
}

int HX_Storage_OpenFile(const std::string& path) {
    Store& s = store();
    std::lock_guard<std::mutex> lk(s.lock);
    std::map<std::string, Json::Value> items;
    std::string text;
    if (!path.empty() && vyrhost::readFile(path, &text) && !text.empty()) {
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::istringstream in(text);
        if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) {
            return -1;
        }
        for (const std::string& name : root.getMemberNames()) {
            items[name] = root[name];
        }
        s.items.swap(items);
    }
    s.file = path;
    return 0;
}
