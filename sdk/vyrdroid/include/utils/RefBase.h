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
        if (mCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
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

    wp() : mPtr(nullptr), mRefs(nullptr) {}
    wp(std::nullptr_t) : wp() {}
    wp(T* other) : mPtr(other), mRefs(other ? other->createWeak(this) : nullptr) {}
    wp(const wp<T>& other) : mPtr(other.mPtr), mRefs(other.mRefs) {
        if (mPtr) mRefs->incWeak(this);
    }
    wp(const sp<T>& other) : mPtr(other.get()), mRefs(mPtr ? mPtr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(U* other) : mPtr(other), mRefs(other ? mPtr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(const sp<U>& other) : mPtr(other.get()), mRefs(mPtr ? mPtr->createWeak(this) : nullptr) {}
    template <typename U>
    wp(const wp<U>& other) : mPtr(other.mPtr), mRefs(other.mRefs) {
        if (mPtr) mRefs->incWeak(this);
    }
    ~wp() {
        if (mPtr) mRefs->decWeak(this);
    }

    wp& operator=(const wp<T>& other) {
        T* p = other.mPtr;
        weakref_type* r = other.mRefs;
        if (p) r->incWeak(this);
        if (mPtr) mRefs->decWeak(this);
        mPtr = p;
        mRefs = r;
        return *this;
    }
    wp& operator=(T* other) {
        weakref_type* r = other ? other->createWeak(this) : nullptr;
        if (mPtr) mRefs->decWeak(this);
        mPtr = other;
        mRefs = r;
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
        if (mPtr) {
            mRefs->decWeak(this);
            mPtr = nullptr;
            mRefs = nullptr;
        }
    }

    // A strong pointer to the object, or null when it is gone.
    sp<T> promote() const {
        sp<T> result;
        if (mPtr && mRefs->attemptIncStrong(&result)) {
            result.mPtr = mPtr;
        }
        return result;
    }

    weakref_type* get_refs() const { return mRefs; }
    T* unsafe_get() const { return mPtr; }

    template <typename U>
    bool operator==(const wp<U>& o) const {
        return mPtr == o.mPtr;
    }
    template <typename U>
    bool operator!=(const wp<U>& o) const {
        return mPtr != o.mPtr;
    }
    template <typename U>
    bool operator==(const sp<U>& o) const {
        return mPtr == o.get();
    }
    template <typename U>
    bool operator!=(const sp<U>& o) const {
        return mPtr != o.get();
    }
    template <typename U>
    bool operator==(const U* o) const {
        return mPtr == o;
    }
    template <typename U>
    bool operator!=(const U* o) const {
        return mPtr != o;
    }
    bool operator==(std::nullptr_t) const { return mPtr == nullptr; }
    bool operator!=(std::nullptr_t) const { return mPtr != nullptr; }
    template <typename U>
    bool operator<(const wp<U>& o) const {
        return std::less<const void*>()(mPtr, o.mPtr);
    }

private:
    template <typename Y>
    friend class wp;
    T* mPtr;
    weakref_type* mRefs;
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
