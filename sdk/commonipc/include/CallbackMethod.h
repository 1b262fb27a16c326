#pragma once
// Method records of a JSON method-call service. A record names one method and
// answers it; the server owns every record added to it.
#include <string>

#include <json/json.h>

namespace pemora {
namespace ipc {

class CallbackMethod {
public:
    virtual ~CallbackMethod() = default;
    // `param` is the request's "param" (null when absent); fill `result` and
    // answer true, or false when the call did not do what was asked.
    virtual bool call(const Json::Value& param, Json::Value& result) = 0;
    virtual std::string getName() = 0;

    // A quick handler never blocks: the link's reader runs it on its own
    // thread, with no hand-off at all. Others may block and run as before.
    CallbackMethod* markQuick() {
        m_quick = true;
        return this;
    }
    bool quick() const { return m_quick; }

private:
    bool m_quick = false;
};

// Binds a method name to a member handler of one serving object.
template <typename T>
class RpcMethod : public CallbackMethod {
public:
    using Handler = bool (T::*)(const Json::Value& param, Json::Value& result);

    RpcMethod(const std::string& name, T* object, Handler handler)
        : m_name(name), m_object(object), m_handler(handler) {}

    bool call(const Json::Value& param, Json::Value& result) override {
        return (m_object->*m_handler)(param, result);
    }
    std::string getName() override { return m_name; }

private:
    std::string m_name;
    T* m_object;
    Handler m_handler;
};

}  // namespace ipc
}  // namespace pemora
