#pragma once
// The boot loader's environment: the text file "/dev/ubootenv" under the root
// prefix, one "ubootenv.var.<name>=<value>" line per variable (keys are used
// in full). Updates rewrite the file whole (temporary file, fsync, rename).
// The call log has "Ubootenv::Ubootenv" for each object made, then
// "Ubootenv::getValue" with the key and "Ubootenv::updateValue" with key and value.
#include <string>

class Ubootenv {
public:
    Ubootenv();
    ~Ubootenv();
    Ubootenv(const Ubootenv&) = delete;
    Ubootenv& operator=(const Ubootenv&) = delete;

    // The variable's text, valid until the next call on this object; null
    // when the environment or the variable is missing.
    const char* getValue(const char* key);
    // Sets (or adds) the variable; 0, or negative when the file cannot be written.
    int updateValue(const char* key, const char* value);

private:
    std::string mValue;
};
