#pragma once
// Small ordered list type of the port's API (listServices returns one).
#include <cstddef>
#include <sys/types.h>
#include <vector>

namespace android {

template <typename T>
class Vector {
public:
    size_t size() const { return mItems.size(); }
    bool isEmpty() const { return mItems.empty(); }
    const T& operator[](size_t i) const { return mItems[i]; }
    T& editItemAt(size_t i) { return mItems[i]; }
    const T& itemAt(size_t i) const { return mItems[i]; }
    ssize_t add(const T& item) {
        mItems.push_back(item);
        return static_cast<ssize_t>(mItems.size() - 1);
    }
    void push_back(const T& item) { mItems.push_back(item); }
    void clear() { mItems.clear(); }
    typename std::vector<T>::const_iterator begin() const { return mItems.begin(); }
    typename std::vector<T>::const_iterator end() const { return mItems.end(); }

private:
    std::vector<T> mItems;
};

}  // namespace android
