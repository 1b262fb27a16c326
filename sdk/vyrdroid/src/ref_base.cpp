#include <utils/RefBase.h>

namespace android {

namespace {
// The strong count before the first strong reference; tells "never strong" from "gone".
constexpr int32_t kInitialStrong = 1 << 28;
}  // namespace

class RefBase::weakref_impl : public RefBase::weakref_type {
public:
    explicit weakref_impl(RefBase* base) : mStrong(kInitialStrong), mWeak(0), mBase(base) {}
    std::atomic<int32_t> mStrong;
    std::atomic<int32_t> mWeak;
    RefBase* const mBase;
};

RefBase::RefBase() : mRefs(new weakref_impl(this)) {}

RefBase::~RefBase() {
    // Never strongly held (a plain or stack object, or one that lived on weak
    // references only): the counts go with it. Otherwise the last decWeak frees them.
    if (mRefs->mStrong.load(std::memory_order_relaxed) == kInitialStrong) {
        delete mRefs;
    }
}

void RefBase::onFirstRef() {}
void RefBase::onLastStrongRef(const void*) {}

void RefBase::incStrong(const void* id) const {
    mRefs->incWeak(id);
    int32_t old = mRefs->mStrong.fetch_add(1, std::memory_order_relaxed);
    if (old == kInitialStrong) {
        mRefs->mStrong.fetch_sub(kInitialStrong, std::memory_order_relaxed);
        const_cast<RefBase*>(this)->onFirstRef();
    }
}

void RefBase::forceIncStrong(const void* id) const {
    incStrong(id);
}

void RefBase::decStrong(const void* id) const {
    weakref_impl* refs = mRefs;
    // acq_rel rather than release plus a fence: same order, and ThreadSanitizer
    // cannot see fences.
    int32_t old = refs->mStrong.fetch_sub(1, std::memory_order_acq_rel);
    if (old == 1) {
        const_cast<RefBase*>(this)->onLastStrongRef(id);
        delete this;
    }
    refs->decWeak(id);
}

int32_t RefBase::getStrongCount() const {
    int32_t s = mRefs->mStrong.load(std::memory_order_relaxed);
    return s == kInitialStrong ? 0 : s;
}

RefBase::weakref_type* RefBase::createWeak(const void* id) const {
    mRefs->incWeak(id);
    return mRefs;
}

RefBase::weakref_type* RefBase::getWeakRefs() const {
    return mRefs;
}

RefBase* RefBase::weakref_type::refBase() const {
    return static_cast<const weakref_impl*>(this)->mBase;
}

void RefBase::weakref_type::incWeak(const void*) {
    static_cast<weakref_impl*>(this)->mWeak.fetch_add(1, std::memory_order_relaxed);
}

void RefBase::weakref_type::decWeak(const void*) {
    weakref_impl* impl = static_cast<weakref_impl*>(this);
    int32_t old = impl->mWeak.fetch_sub(1, std::memory_order_acq_rel);
    if (old != 1) {
        return;
    }
    if (impl->mStrong.load(std::memory_order_relaxed) == kInitialStrong) {
        // Held only weakly and now by nobody: the object goes, and its destructor frees the counts.
        delete impl->mBase;
    } else {
        delete impl;
    }
}

bool RefBase::weakref_type::attemptIncStrong(const void* id) {
    incWeak(id);
    weakref_impl* impl = static_cast<weakref_impl*>(this);
    int32_t cur = impl->mStrong.load(std::memory_order_relaxed);
    while (cur > 0 && cur != kInitialStrong) {
        if (impl->mStrong.compare_exchange_weak(cur, cur + 1, std::memory_order_relaxed)) {
            return true;
        }
    }
    if (cur == kInitialStrong) {
        // First strong reference taken through a weak one.
        int32_t old = impl->mStrong.fetch_add(1, std::memory_order_relaxed);
        if (old == kInitialStrong) {
            impl->mStrong.fetch_sub(kInitialStrong, std::memory_order_relaxed);
            impl->mBase->onFirstRef();
            return true;
        }
        if (old > 0) {
            // Another thread is completing the first reference.
            return true;
        }
        impl->mStrong.fetch_sub(1, std::memory_order_relaxed);
    }
    decWeak(id);
    return false;
}

int32_t RefBase::weakref_type::getWeakCount() const {
    return static_cast<const weakref_impl*>(this)->mWeak.load(std::memory_order_relaxed);
}

}  // namespace android
