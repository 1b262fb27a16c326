// Reading and rewriting the data file, and the per-value limits.
#include "VyrJsonData.h"

#include <json/json.h>

#include <cerrno>
#include <exception>
#include <sstream>
#include <sys/stat.h>

#include "VyrJsonDataLog.h"
#include "vyrhost/atomic_file.h"
#include "vyrhost/root_path.h"

namespace {
const Json::ArrayIndex kMaxFields = 10;
const Json::ArrayIndex kMaxSections = 50;
const Json::ArrayIndex kMaxKeys = 100;

const Json::Value* member(const Json::Value& v, const std::string& name) {
    if (!v.isObject()) {
        return nullptr;
    }
    return v.find(name.data(), name.data() + name.size());
}
}  // namespace

int VyrJsonData::loadDocument(Json::Value& doc, const char* openErrorLog) {
    doc = Json::Value();
    std::string text;
    // Never waits in open() (a FIFO put in its place) and never follows a link.
    if (!vyrhost::readRegularFile(m_path, &text)) {
        struct stat st;
        if (::lstat(m_path.c_str(), &st) != 0 && errno == ENOENT) {
            return 0;
        }
        ALOGE("%s", openErrorLog);
        return -2;
    }
    // Zero length is only ever our own file created on a full disk: an empty store.
    if (text.empty()) {
        return 0;
    }
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;  // a half-valid file is not ours to rewrite
    std::istringstream in(text);
    std::string errors;
    Json::Value parsed;
    bool parsedOk = false;
    try {
        parsedOk = Json::parseFromStream(builder, in, &parsed, &errors);
    } catch (const std::exception& e) {  // nesting past the reader's limit
        errors = e.what();
    }
    if (!parsedOk) {
        ALOGE("data file does not parse: %s", errors.c_str());
        return -1;
    }
    if (!parsed.isObject() && !parsed.isNull()) {
        ALOGE("data file is not an object");
        return -1;
    }
    doc.swap(parsed);
    return 1;
}

int VyrJsonData::storeDocument(const Json::Value& doc) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;  // the file's layout: indented, one member a line
    std::string text = writer.write(doc);
#pragma GCC diagnostic pop
    if (vyrhost::makeDirs(vyrhost::rootPath("/data/flash")) != 0) {
        return -1;
    }
    return vyrhost::writeFileAtomic(m_path, text, 0600);
}

bool VyrJsonData::checkNodeNum(const Json::Value& doc, const JSON_DATA& data) const {
    const Json::Value* field = member(doc, data.field);
    if (field == nullptr || doc.empty()) {
        return doc.size() <= kMaxFields - 1;
    }
    const Json::Value* section = member(*field, data.section);
    if (section == nullptr || field->empty()) {
        return field->size() <= kMaxSections - 1;
    }
    if (member(*section, data.key) == nullptr) {
        return section->size() <= kMaxKeys - 1;
    }
    return true;
}

int VyrJsonData::readData(const std::string& field, const std::string& section, const std::string& key,
                          std::string& value) {
    Json::Value doc;
    int rc;
    {
        std::lock_guard<std::mutex> lk(mtxFile);
        rc = loadDocument(doc, "readData open error");
    }
    if (rc == 0) {
        ALOGE("readData open error");
    }
    if (rc <= 0) {
        return 0;
    }
    if (!valueOf(doc, field, section, key, value)) {
        ALOGE("readData open error data is not exist");
    }
    return 0;
}

bool VyrJsonData::valueOf(const Json::Value& doc, const std::string& field, const std::string& section,
                          const std::string& key, std::string& value) {
    const Json::Value* f = member(doc, field);
    if (f == nullptr) {
        return false;
    }
    const Json::Value* s = member(*f, section);
    const Json::Value* k = s == nullptr ? nullptr : member(*s, key);
    value = (k != nullptr && k->isString()) ? k->asString() : std::string();
    return true;
}

int VyrJsonData::deleteData(const std::string& field, const std::string& section, const std::string& key) {
    std::lock_guard<std::mutex> lk(mtxFile);
    struct stat st;
    if (::lstat(m_path.c_str(), &st) != 0) {
        ALOGE("deleteData file is not exist!!");
        return -1;
    }
    Json::Value doc;
    int rc = loadDocument(doc, "deleteData open error");
    if (rc < 0) {
        return rc == -1 ? 0 : -1;  // a file that does not parse is left as it is
    }
    // rc 0: a zero-length file, an empty store like everywhere else.
    const Json::Value* f = member(doc, field);
    if (f != nullptr && !f->isObject()) {
        return 0;
    }
    const Json::Value* s = f == nullptr ? nullptr : member(*f, section);
    if (s != nullptr && !s->isObject()) {
        return 0;
    }
    Json::Value& sec = doc[field][section];
    if (sec.isNull()) {
        sec = Json::Value(Json::objectValue);
    }
    sec.removeMember(key);
    if (storeDocument(doc) != 0) {
        ALOGE("deleteData open error");
        return -1;
    }
    return 0;
}
