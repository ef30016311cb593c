// What the host data tests share: a console capture and a check that nothing is left alive.
#pragma once

#include "ext_dictionary.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ConsoleLine {
    int level;
    t_object *x;
    std::string text;
};

// Every test starts from a known object count and must end on it: whatever the host data
// calls made, they freed. Console lines are collected instead of printed.
class HostDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The internal classes (and their first allocations) exist before the count is taken.
        object_free(dictionary_new());
        object_free(atomarray_new(0, nullptr));
        binbuf_free(binbuf_new());
        maxhost_set_console_sink(&HostDataTest::collect, this);
        baseline_ = maxhost_live_object_count();
    }
    void TearDown() override {
        maxhost_fail_allocation_after(0);
        maxhost_set_console_sink(nullptr, nullptr);
        EXPECT_EQ(maxhost_live_object_count(), baseline_) << "host objects left alive";
    }

    long live() const { return maxhost_live_object_count() - baseline_; }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const ConsoleLine &l : console) if (l.level == MAXHOST_ERROR) out.push_back(l.text);
        return out;
    }

    std::vector<ConsoleLine> console;

private:
    static void collect(void *ctx, int level, t_object *x, const char *text) {
        static_cast<HostDataTest *>(ctx)->console.push_back({level, x, text ? text : ""});
    }
    long baseline_ = 0;
};

// Dictionaries and atom arrays are opaque outside the host, but every one is a t_object.
inline t_object *obj(void *p) { return static_cast<t_object *>(p); }

inline t_atom long_atom(t_atom_long v) {
    t_atom a;
    atom_setlong(&a, v);
    return a;
}
inline t_atom float_atom(double v) {
    t_atom a;
    atom_setfloat(&a, v);
    return a;
}
inline t_atom sym_atom(const char *s) {
    t_atom a;
    atom_setsym(&a, gensym(s));
    return a;
}
inline t_atom obj_atom(void *o) {
    t_atom a;
    atom_setobj(&a, o);
    return a;
}

// The keys of d in the order dictionary_getkeys gives them.
inline std::vector<std::string> keys_of(t_dictionary *d) {
    long n = 0;
    t_symbol **keys = nullptr;
    std::vector<std::string> out;
    if (dictionary_getkeys(d, &n, &keys) != MAX_ERR_NONE) return {"<error>"};
    for (long i = 0; i < n; ++i) out.push_back(keys[i]->s_name);
    dictionary_freekeys(d, n, keys);
    return out;
}
