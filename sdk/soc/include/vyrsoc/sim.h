#pragma once
// The simulated SoC behind the vendor library families of this folder: one
// call log (function and arguments, in order), results tests program per
// function, and the state of each family. Everything here is thread-safe and
// built on first use, so families may be called during static initialisation.
#include <cstddef>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vyrsoc::sim {

struct Call {
    std::string function;
    std::string args;  // the arguments as text, joined with ", "
};

// --- call log ---
void record(const std::string& function, const std::string& args = std::string());
std::vector<Call> calls();
std::vector<Call> callsTo(const std::string& function);
size_t callCount(const std::string& function);
// Function names of the log, in order.
std::vector<std::string> functionsCalled();
void clearCalls();

// --- programmed results ---
// Every later call of `function` answers `value` (until reset).
void setResult(const std::string& function, int value);
// The next call answers `value`; queued answers come before the fixed one.
void queueResult(const std::string& function, int value);
// For the families: a queued answer, else the fixed one, else `natural`.
int resultOr(const std::string& function, int natural);
// Whether an answer is programmed for `function` (queued or fixed).
bool hasResult(const std::string& function);

// --- family state ---
// Families register how to clear their state; reset() clears the log, the
// programmed results and every family's state.
void addResetter(std::function<void()> resetter);
void reset();

// The state of one family, guarded by its own lock.
template <class State>
class Family {
public:
    Family() {
        addResetter([this] { set(State{}); });
    }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    State get() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_state;
    }
    void set(const State& state) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_state = state;
    }
    // Runs f(State&) under the family's lock and returns its answer.
    template <class F>
    auto edit(F&& f) {
        std::lock_guard<std::mutex> lock(m_lock);
        return f(m_state);
    }

private:
    mutable std::mutex m_lock;
    State m_state{};
};

// Arguments as log text: "1, 0x50, abc".
inline void appendArg(std::ostringstream& out, const char* value) {
    out << (value != nullptr ? value : "(null)");
}
template <class T>
void appendArg(std::ostringstream& out, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, signed char>) {
        out << static_cast<int>(value);
    } else {
        out << value;
    }
}
template <class... Args>
std::string args(const Args&... values) {
    std::ostringstream out;
    const char* sep = "";
    ((out << sep, appendArg(out, values), sep = ", "), ...);
    return out.str();
}

// "0x" hex of an integer, for register and port numbers in the log.
std::string hex(unsigned long long value);
// Bytes as "12 34 ab".
std::string hexBytes(const unsigned char* bytes, size_t count);

}  // namespace vyrsoc::sim
