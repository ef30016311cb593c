// Captures what a test's objects send and post.
#pragma once

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The atoms are copied and outlive the send, but `owner` is a bare pointer, good only for
// comparison once the object is freed.
struct CapturedMessage {
    t_object *owner;
    long outlet;
    std::string selector;
    std::vector<t_atom> atoms;
};

struct CapturedLine {
    int level;
    t_object *object;
    std::string text;
};

class HostFixture : public ::testing::Test {
protected:
    std::vector<CapturedMessage> messages;
    std::vector<CapturedLine> lines;

    void SetUp() override {
        // A lambda without captures converts to the plain function pointer the host takes, so the
        // fixture travels as `ctx`.
        maxhost_set_outlet_sink(
            [](void *ctx, t_object *owner, long outlet, t_symbol *s, long ac, const t_atom *av) {
                static_cast<HostFixture *>(ctx)->messages.push_back(
                    {owner, outlet, s->s_name, std::vector<t_atom>(av, av + ac)});
            },
            this);
        maxhost_set_console_sink(
            [](void *ctx, int level, t_object *x, const char *text) {
                static_cast<HostFixture *>(ctx)->lines.push_back({level, x, text});
            },
            this);
    }
    void TearDown() override {
        // Unset, or the host would call into a destroyed fixture. Objects freed after this are no
        // longer captured.
        maxhost_set_outlet_sink(nullptr, nullptr);
        maxhost_set_console_sink(nullptr, nullptr);
    }
};
