#pragma once
// sp<T>: strong pointer to an object with intrusive counts (RefBase or LightRefBase).
#include <cstddef>
#include <functional>
#include <utility>

namespace android {

template <typename T>
class wp;

template <typename T>
class sp {
public:
    sp() : mPtr(nullptr) {}
    sp(std::nullptr_t) : mPtr(nullptr) {}
    sp(T* other) : mPtr(other) {
        if (mPtr) mPtr->incStrong(this);
    }
    sp(const sp<T>& other) : mPtr(other.mPtr) {
        if (mPtr) mPtr->incStrong(this);
    }
    sp(sp<T>&& other) noexcept : mPtr(other.mPtr) { other.mPtr = nullptr; }
    template <typename U>
    sp(U* other) : mPtr(other) {
        if (mPtr) mPtr->incStrong(this);
    }
    template <typename U>
    sp(const sp<U>& other) : mPtr(other.get()) {
        if (mPtr) mPtr->incStrong(this);
    }
    template <typename U>
    sp(sp<U>&& other) : mPtr(other.get()) {
        // The count moves with the pointer.
        other.mPtr = nullptr;
    }
    ~sp() {
        if (mPtr) mPtr->decStrong(this);
    }

    sp& operator=(const sp<T>& other) {
        T* p = other.mPtr;
        if (p) p->incStrong(this);
        if (mPtr) mPtr->decStrong(this);
        mPtr = p;
        return *this;
    }
    sp& operator=(sp<T>&& other) noexcept {
        if (this != &other) {
            if (mPtr) mPtr->decStrong(this);
            mPtr = other.mPtr;
            other.mPtr = nullptr;
        }
        return *this;
    }
    sp& operator=(T* other) {
        if (other) other->incStrong(this);
        if (mPtr) mPtr->decStrong(this);
        mPtr = other;
        return *this;
    }
    sp& operator=(std::nullptr_t) {
        clear();
        return *this;
    }
    template <typename U>
    sp& operator=(const sp<U>& other) {
        return *this = static_cast<T*>(other.get());
    }

    void clear() {
        if (mPtr) {
            T* p = mPtr;
            mPtr = nullptr;
            p->decStrong(this);
        }
    }

    // Builds an sp that takes over one strong count the caller already holds.
    static sp<T> fromExisting(T* other) {
        sp<T> r;
        r.mPtr = other;
        return r;
    }

    template <typename... Args>
    static sp<T> make(Args&&... args) {
        return sp<T>(new T(std::forward<Args>(args)...));
    }

    T& operator*() const { return *mPtr; }
    T* operator->() const { return mPtr; }
    T* get() const { return mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

private:
    template <typename Y>
    friend class sp;
    template <typename Y>
    friend class wp;
    T* mPtr;
};

template <typename T, typename U>
inline bool operator==(const sp<T>& a, const sp<U>& b) {
    return a.get() == b.get();
}
template <typename T, typename U>
inline bool operator!=(const sp<T>& a, const sp<U>& b) {
    return a.get() != b.get();
}
template <typename T, typename U>
inline bool operator==(const sp<T>& a, const U* b) {
    return a.get() == b;
}
template <typename T, typename U>
inline bool operator!=(const sp<T>& a, const U* b) {
    return a.get() != b;
}
template <typename T, typename U>
inline bool operator==(const T* a, const sp<U>& b) {
    return a == b.get();
}
template <typename T, typename U>
inline bool operator!=(const T* a, const sp<U>& b) {
    return a != b.get();
}
template <typename T>
inline bool operator==(const sp<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}
template <typename T>
inline bool operator!=(const sp<T>& a, std::nullptr_t) {
    return a.get() != nullptr;
}
template <typename T>
inline bool operator==(std::nullptr_t, const sp<T>& a) {
    return a.get() == nullptr;
}
template <typename T>
inline bool operator!=(std::nullptr_t, const sp<T>& a) {
    return a.get() != nullptr;
}
template <typename T, typename U>
inline bool operator<(const sp<T>& a, const sp<U>& b) {
    return std::less<const void*>()(a.get(), b.get());
}

}  // namespace android
