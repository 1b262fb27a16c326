#pragma once
// One event or task for an event runner: an id and a number, optionally a
// shared (or weak) object, or a task callback with a name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace OHOS {
namespace AppExecFwk {

class InnerEvent {
public:
    using Pointer = std::unique_ptr<InnerEvent>;
    using Callback = std::function<void()>;

    static Pointer Get(uint32_t innerEventId = 0, int64_t param = 0);
    template <typename T>
    static Pointer Get(uint32_t innerEventId, const std::shared_ptr<T>& object, int64_t param = 0) {
        Pointer e = Get(innerEventId, param);
        e->SetSharedObject(object);
        return e;
    }
    template <typename T>
    static Pointer Get(uint32_t innerEventId, const std::weak_ptr<T>& object, int64_t param = 0) {
        Pointer e = Get(innerEventId, param);
        e->SetWeakObject(object);
        return e;
    }
    static Pointer Get(const Callback& task, const std::string& name = std::string());

    uint32_t GetInnerEventId() const { return m_id; }
    int64_t GetParam() const { return m_param; }

    template <typename T>
    void SetSharedObject(const std::shared_ptr<T>& object) {
        m_shared = object;
        m_weak.reset();
        m_type = &typeid(T);
    }
    template <typename T>
    void SetWeakObject(const std::weak_ptr<T>& object) {
        m_shared.reset();
        m_weak = object;
        m_type = &typeid(T);
    }
    // The attached object when it is a T (held shared, or weak and still alive); else null.
    template <typename T>
    std::shared_ptr<T> GetSharedObject() const {
        if (m_type == nullptr || *m_type != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(m_shared ? m_shared : m_weak.lock());
    }

    bool HasTask() const { return static_cast<bool>(m_task); }
    const Callback& GetTaskCallback() const { return m_task; }
    const std::string& GetTaskName() const { return m_name; }

private:
    InnerEvent() = default;

    uint32_t m_id = 0;
    int64_t m_param = 0;
    std::shared_ptr<void> m_shared;
    std::weak_ptr<void> m_weak;
    const std::type_info* m_type = nullptr;
    Callback m_task;
    std::string m_name;
};

}  // namespace AppExecFwk
}  // namespace OHOS
