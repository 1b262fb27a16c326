#pragma once
// Small ordered list type of the port's API (listServices returns one).
#include <cstddef>
#include <sys/types.h>
#include <vector>

namespace android {

template <typename T>
class Vector {
public:
    size_t size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.empty(); }
    const T& operator[](size_t i) const { return m_items[i]; }
    T& editItemAt(size_t i) { return m_items[i]; }
    const T& itemAt(size_t i) const { return m_items[i]; }
    ssize_t add(const T& item) {
        m_items.push_back(item);
        return static_cast<ssize_t>(m_items.size() - 1);
    }
    void push_back(const T& item) { m_items.push_back(item); }
    void clear() { m_items.clear(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

}  // namespace android
