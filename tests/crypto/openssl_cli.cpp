#include "openssl_cli.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "vyrtest/process.h"
#include "vyrtest/temp_root.h"

namespace filecrypttest {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) {
        c = static_cast<char>(gen() & 0xff);
    }
    return s;
}

namespace {

std::string field(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        if (key == name) return line.substr(eq + 1);
    }
    return "";
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool opensslKeyIv(const std::string& saltHex, const std::string& pass, std::string* keyHex,
                  std::string* ivHex) {
    std::string out;
    int rc = vyrtest::runToEnd(
        {"openssl", "enc", "-aes-128-cbc", "-md", "md5", "-S", saltHex, "-pass", "pass:" + pass, "-P"}, &out);
    *keyHex = lower(field(out, "key"));
    *ivHex = lower(field(out, "iv"));
    return rc == 0 && keyHex->size() == 32 && ivHex->size() == 32;
}

bool opensslCbc(const std::string& cipher, bool encrypt, bool pad, const std::string& keyHex,
                const std::string& ivHex, const std::string& in, std::string* out) {
    vyrtest::TempDir dir;
    std::string inPath = dir.dir() + "/in";
    std::string outPath = dir.dir() + "/out";
    writeAll(inPath, in);
    std::vector<std::string> argv = {"openssl", "enc", cipher, "-K",   keyHex, "-iv",
                                     ivHex,     "-in", inPath, "-out", outPath};
    if (!encrypt) argv.push_back("-d");
    if (!pad) argv.push_back("-nopad");
    if (vyrtest::runToEnd(argv) != 0) return false;
    *out = readAll(outPath);
    return true;
}

}  // namespace filecrypttest
