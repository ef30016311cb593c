// What the allocation tests of the built-in classes share: boxes made from numbers, the boxes
// of a graph freed together once audio stops, and a count of every operator new and every host
// block of the process since a chosen moment (the program links replaced_operator_new).
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "replaced_operator_new.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace counted_allocations {

// A box of the class with the numbers as its arguments, each a float atom.
inline t_object *makeBox(const char *classname, const std::vector<double> &args = {}) {
    std::vector<t_atom> atoms(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        atom_setfloat(&atoms[i], args[i]);
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(classname),
                                                    static_cast<long>(atoms.size()), atoms.data()));
}

// The boxes of one test's graph. They are freed after audio stops, however the test ends: a
// failed assertion leaves neither a running chain nor its boxes to the next test.
class BoxGraph {
public:
    BoxGraph() = default;
    BoxGraph(const BoxGraph &) = delete;
    BoxGraph &operator=(const BoxGraph &) = delete;
    ~BoxGraph() {
        maxhost_dsp_stop();
        for (t_object *x : boxes_)
            object_free(x);
    }

    // Keeps the box (a failure to make it is a test failure) and answers it.
    t_object *add(t_object *x) {
        EXPECT_NE(x, nullptr);
        if (x)
            boxes_.push_back(x);
        return x;
    }

private:
    std::vector<t_object *> boxes_;
};

// The allocations made since it was made: calls of operator new and blocks of the host.
class AllocationsSince {
public:
    long operatorNews() const { return replaced_new::AllocationCount() - operatorNews_; }
    long hostBlocks() const { return maxhost_allocation_count() - hostBlocks_; }

    // Success when neither counted anything; otherwise a failure that says how many of each.
    ::testing::AssertionResult none() const {
        const long news = operatorNews(), blocks = hostBlocks();
        if (news == 0 && blocks == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << news << " calls of operator new and " << blocks << " host blocks";
    }

private:
    long operatorNews_ = replaced_new::AllocationCount();
    long hostBlocks_ = maxhost_allocation_count();
};

} // namespace counted_allocations
