// What the host data tests share: the host capture, a check that nothing is left alive, and
// readers of host objects.
#pragma once

#include "host_capture.h"
#include "test_atoms.h"

#include "ext_dictionary.h"
#include "maxhost/host.h"

#include <string>
#include <vector>

// Every test starts from a known object count and must end on it: whatever the host data
// calls made, they freed.
class HostDataTest : public HostCapture {
protected:
    void SetUp() override {
        // The internal classes (and their first allocations) exist before the count is taken.
        object_free(dictionary_new());
        object_free(atomarray_new(0, nullptr));
        binbuf_free(binbuf_new());
        HostCapture::SetUp();
        baseline_ = maxhost_live_object_count();
    }
    void TearDown() override {
        maxhost_fail_allocation_after(0);
        HostCapture::TearDown();
        EXPECT_EQ(maxhost_live_object_count(), baseline_) << "host objects left alive";
    }

    long live() const { return maxhost_live_object_count() - baseline_; }

private:
    long baseline_ = 0;
};

// Dictionaries and atom arrays are opaque outside the host, but every one is a t_object.
inline t_object *obj(void *p) {
    return static_cast<t_object *>(p);
}

// The keys of d in the order dictionary_getkeys gives them.
inline std::vector<std::string> keys_of(t_dictionary *d) {
    long n = 0;
    t_symbol **keys = nullptr;
    std::vector<std::string> out;
    if (dictionary_getkeys(d, &n, &keys) != MAX_ERR_NONE)
        return {"<error>"};
    for (long i = 0; i < n; ++i)
        out.push_back(keys[i]->s_name);
    dictionary_freekeys(d, n, keys);
    return out;
}
