#ifndef VYR_TOOL_H
#define VYR_TOOL_H
// The list template and thread wrapper shared by the hardware layer and the
// middleware tree.
#include <pthread.h>

#include <iterator>
#include <list>

#include "vyr_type.h"

// Ordered list of copies of T. An Array<char*> keeps the pointers only: the
// strings stay owned by whoever filled the list. Reading a position at or past
// the end yields the last element; reading an empty list yields a
// value-initialised T instead of undefined behaviour.
template <typename T>
class Array {
public:
    typedef typename std::list<T>::iterator Iterator;

    Array() {}
    Array(const Array& other) : m_list(other.m_list) {}
    virtual ~Array() {}

    Array& operator=(const Array& other) {
        if (this != &other) {
            m_list = other.m_list;
        }
        return *this;
    }

    void addHead(const T& value) { m_list.push_front(value); }
    void addTail(const T& value) { m_list.push_back(value); }

    // Inserts before position pos (at the end when pos is past it); returns
    // the position the value landed at.
    unsigned insert(unsigned pos, const T& value) {
        if (pos >= length()) {
            m_list.push_back(value);
            return length() - 1;
        }
        m_list.insert(at(pos), value);
        return pos;
    }

    // Removes the element at pos; returns the new length. A position past the
    // end removes nothing.
    unsigned remove(unsigned pos) {
        if (pos < length()) {
            m_list.erase(at(pos));
        }
        return length();
    }

    void removeHead() {
        if (!m_list.empty()) {
            m_list.pop_front();
        }
    }
    void removeTail() {
        if (!m_list.empty()) {
            m_list.pop_back();
        }
    }
    void clear() { m_list.clear(); }

    const T& head() const { return m_list.empty() ? emptyValue() : m_list.front(); }
    const T& tail() const { return m_list.empty() ? emptyValue() : m_list.back(); }

    const T& getAt(unsigned pos) const {
        if (m_list.empty()) {
            return emptyValue();
        }
        if (pos >= length()) {
            return m_list.back();
        }
        return *at(pos);
    }
    const T& operator[](unsigned pos) const { return getAt(pos); }

    unsigned length() const { return static_cast<unsigned>(m_list.size()); }
    bool empty() const { return m_list.empty(); }

private:
    typename std::list<T>::const_iterator at(unsigned pos) const {
        // Walk from the nearer end of the list.
        if (pos <= length() / 2) {
            return std::next(m_list.begin(), pos);
        }
        return std::prev(m_list.end(), length() - pos);
    }
    typename std::list<T>::iterator at(unsigned pos) {
        if (pos <= length() / 2) {
            return std::next(m_list.begin(), pos);
        }
        return std::prev(m_list.end(), length() - pos);
    }
    static const T& emptyValue() {
        static const T value{};
        return value;
    }

    std::list<T> m_list;
};

typedef void (*VyrThreadFunc)(const void* arg);

// Runs a body once on its own thread, after an optional delay in
// milliseconds. The destructor cancels a pending delay and joins the thread.
class VyrThread {
public:
    VyrThread(VyrThreadFunc func, const void* arg, int delay);
    virtual ~VyrThread();
    VyrThread(const VyrThread&) = delete;
    VyrThread& operator=(const VyrThread&) = delete;

    // Starts the thread: 0, or -1 when it was started already or cannot start.
    S32 run();

protected:
    // The body; by default calls the function given to the constructor.
    virtual void run(const void* arg);

private:
    static void* loop(void* self);
    void task();

    VyrThreadFunc mVyrThreadFunc;
    const void* mArg;
    const int mDelay;
    pthread_t mId;
    bool mFlag;  // a thread was started and not yet joined
    pthread_mutex_t mLock;
    pthread_cond_t mSignal;
    bool mExit;
};

#endif  // VYR_TOOL_H
