// Thread keys: a value of each thread's own under a key, with a destructor run on it when the
// thread ends, on the C++ standard library (thread_local storage).
//
// A key is a number, never reused: a key deleted and another made afterwards can never meet
// the values a thread left under the first. A thread's values live in a thread_local table whose
// destructor runs the keys' destructors at the thread's end, for the keys still there.
#include "ext.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Destructor = void (*)(void *);

std::mutex keysLock;
std::unordered_map<std::uintptr_t, Destructor> &liveKeys() {
    static auto *keys = new std::unordered_map<std::uintptr_t, Destructor>; // used to the end
    return *keys;
}
std::uintptr_t lastKey = 0;

struct ThreadValues {
    std::vector<std::pair<std::uintptr_t, void *>> values;

    void **find(std::uintptr_t key) {
        for (auto &v : values)
            if (v.first == key)
                return &v.second;
        return nullptr;
    }
    // As the platform's keys do, a destructor runs on each value that is not NULL, with the
    // value cleared first; a destructor that sets a value again is run again, a few rounds at
    // most.
    ~ThreadValues() {
        for (int round = 0; round < 4; ++round) {
            bool ran = false;
            for (auto &v : values) {
                if (!v.second)
                    continue;
                Destructor d = nullptr;
                {
                    std::lock_guard<std::mutex> hold(keysLock);
                    auto it = liveKeys().find(v.first);
                    if (it != liveKeys().end())
                        d = it->second;
                }
                void *value = v.second;
                v.second = nullptr;
                if (d) {
                    d(value);
                    ran = true;
                }
            }
            if (!ran)
                break;
        }
    }
};

thread_local ThreadValues threadValues;

std::uintptr_t asKey(t_systhread_key key) {
    return reinterpret_cast<std::uintptr_t>(key);
}

bool isLive(std::uintptr_t key) {
    std::lock_guard<std::mutex> hold(keysLock);
    return liveKeys().count(key) != 0;
}

} // namespace

extern "C" {

long systhread_key_create(t_systhread_key *key, void (*destructor)(void *)) {
    if (!key)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::mutex> hold(keysLock);
    try {
        const std::uintptr_t k = ++lastKey;
        liveKeys().emplace(k, destructor);
        *key = reinterpret_cast<t_systhread_key>(k);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// The values threads hold under it are not destroyed (as with the platform's): they are the
// threads' to free before.
long systhread_key_delete(t_systhread_key key) {
    std::lock_guard<std::mutex> hold(keysLock);
    return liveKeys().erase(asKey(key)) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

// NULL for a key this thread set nothing under, or one deleted.
void *systhread_getspecific(t_systhread_key key) {
    void **value = threadValues.find(asKey(key));
    return value && isLive(asKey(key)) ? *value : nullptr;
}

long systhread_setspecific(t_systhread_key key, const void *value) {
    if (!isLive(asKey(key)))
        return MAX_ERR_GENERIC;
    if (void **slot = threadValues.find(asKey(key))) {
        *slot = const_cast<void *>(value);
        return MAX_ERR_NONE;
    }
    try {
        threadValues.values.emplace_back(asKey(key), const_cast<void *>(value));
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

} // extern "C"
