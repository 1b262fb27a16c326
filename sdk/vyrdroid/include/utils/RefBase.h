#pragma once
// Intrusive strong and weak reference counts. An object derived from RefBase
// is deleted with its last strong reference; weak references (wp) outlive it
// and promote() to a strong one only while the object still lives.
#include <atomic>
#include <cstdint>

#include <utils/StrongPointer.h>

namespace android {

class RefBase {
public:
    void incStrong(const void* id) const;
    void decStrong(const void* id) const;
    void forceIncStrong(const void* id) const;
    int32_t getStrongCount() const;

    class weakref_type {
    public:
        RefBase* refBase() const;
        void incWeak(const void* id);
        void decWeak(const void* id);
        // Takes a strong reference when the object still has (or never had) one.
        bool attemptIncStrong(const void* id);
        int32_t getWeakCount() const;
    };

    weakref_type* createWeak(const void* id) const;
    weakref_type* getWeakRefs() const;

protected:
    RefBase();
    virtual ~RefBase();

    // Called when the first strong reference is taken.
    virtual void onFirstRef();
    // Called before the object goes with its last strong reference.
    virtual void onLastStrongRef(const void* id);

private:
    friend class weakref_type;
    class weakref_impl;
    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;

    weakref_impl* const mRefs;
};

// A cheaper base with only a strong count, for objects never held weakly.
template <class T>
class LightRefBase {
public:
    LightRefBase() : mCount(0) {}
    void incStrong(const void*) const { mCount.fetch_add(1, std::memory_order_relaxed); }
    void decStrong(const void*) const {
        if (mCount.fetch_sub(1, std::memory_order_release) == 1) {
            std::atomic_thread_fence(std::memory_order_acquire);
            delete static_cast<const T*>(this);
        }
    }
    int32_t getStrongCount() const { return mCount.load(std::memory_order_relaxed); }

protected:
    ~LightRefBase() = default;

private:
    mutable std::atomic<int32_t> mCount;
};

template <typename T>
class wp {
public:
    typedef typename RefBase::weakref_type weakref_type;

    wp() : m_ptr(nullptr), m_refs(nullptr) {}
    wp(std::nullptr_t) : wp() {}
    wp(T* other) : m_ptr(other), m_refs(other ? other->createWeak(this) : nullptr) {}
    wp(const wp<T>& other) : m_ptr(other.m_ptr), m_refs(other.m_refs) {
        if (m_ptr) m_refs->incWeak(this);
    }
    wp(const sp<T>& other) : m_ptr(other.get()), m_refs(m_ptr ? m_ptr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(U* other) : m_ptr(other), m_refs(other ? m_ptr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(const sp<U>& other) : m_ptr(other.get()), m_refs(m_ptr ? m_ptr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(const wp<U>& other) : m_ptr(other.m_ptr), m_refs(other.m_refs) {
        if (m_ptr) m_refs->incWeak(this);
    }
    ~wp() {
        if (m_ptr) m_refs->decWeak(this);
    }

    wp& operator=(const wp<T>& other) {
        T* p = other.m_ptr;
        weakref_type* r = other.m_refs;
        if (p) r->incWeak(this);
        if (m_ptr) m_refs->decWeak(this);
        m_ptr = p;
        m_refs = r;
        return *this;
    }
    wp& operator=(T* other) {
        weakref_type* r = other ? other->createWeak(this) : nullptr;
        if (m_ptr) m_refs->decWeak(this);
        m_ptr = other;
        m_refs = r;
        return *this;
    }
    wp& operator=(const sp<T>& other) { return *this = other.get(); }
    template <typename U>
    wp& operator=(const sp<U>& other) {
        return *this = static_cast<T*>(other.get());
    }
    wp& operator=(std::nullptr_t) {
        clear();
        return *this;
    }

    void clear() {
        if (m_ptr) {
            m_refs->decWeak(this);
            m_ptr = nullptr;
            m_refs = nullptr;
        }
    }

    // A strong pointer to the object, or null when it is gone.
    sp<T> promote() const {
        sp<T> result;
        if (m_ptr && m_refs->attemptIncStrong(&result)) {
            result.m_ptr = m_ptr;
        }
        return result;
    }

    weakref_type* get_refs() const { return m_refs; }
    T* unsafe_get() const { return m_ptr; }

    template <typename U>
    bool operator==(const wp<U>& o) const {
        return m_ptr == o.m_ptr;
    }
    template <typename U>
    bool operator!=(const wp<U>& o) const {
        return m_ptr != o.m_ptr;
    }
    template <typename U>
    bool operator==(const sp<U>& o) const {
        return m_ptr == o.get();
    }
    template <typename U>
    bool operator!=(const sp<U>& o) const {
        return m_ptr != o.get();
    }
    template <typename U>
    bool operator==(const U* o) const {
        return m_ptr == o;
    }
    template <typename U>
    bool operator!=(const U* o) const {
        return m_ptr != o;
    }
    bool operator==(std::nullptr_t) const { return m_ptr == nullptr; }
    bool operator!=(std::nullptr_t) const { return m_ptr != nullptr; }
    template <typename U>
    bool operator<(const wp<U>& o) const {
        return std::less<const void*>()(m_ptr, o.m_ptr);
    }

private:
    template <typename Y>
    friend class wp;
    T* m_ptr;
    weakref_type* m_refs;
};

template <typename T, typename U>
inline bool operator==(const sp<T>& a, const wp<U>& b) {
    return b == a;
}
template <typename T, typename U>
inline bool operator!=(const sp<T>& a, const wp<U>& b) {
    return b != a;
}

}  // namespace android
