// Captures what the host prints (console lines) and sends (outlet messages) during a test.
#pragma once

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records the console lines and outlet messages that the host emits during a test, for the test to
// inspect afterwards. SetUp registers static callbacks with the fixture as their context, and
// TearDown unregisters them so that the host keeps no pointer to a destroyed fixture. Texts and
// atom lists are copied, since the records are read after the callback has returned.
struct CapturedLine {
    int level;
    t_object *object;
    std::string text;
};

struct CapturedMessage {
    t_object *owner;
    long outlet;
    std::string selector;
    std::vector<t_atom> atoms;
};

class HostCapture : public ::testing::Test {
protected:
    void SetUp() override {
        maxhost_set_console_sink(&HostCapture::onConsole, this);
        maxhost_set_outlet_sink(&HostCapture::onOutlet, this);
    }
    void TearDown() override {
        maxhost_set_console_sink(nullptr, nullptr);
        maxhost_set_outlet_sink(nullptr, nullptr);
    }

    std::vector<CapturedLine> lines;
    std::vector<CapturedMessage> messages;

private:
    static void onConsole(void *ctx, int level, t_object *x, const char *text) {
        // A null text is stored as an empty string, because std::string cannot be built from null.
        static_cast<HostCapture *>(ctx)->lines.push_back({level, x, text ? text : ""});
    }
    static void onOutlet(void *ctx, t_object *owner, long outlet, t_symbol *selector, long ac,
                         const t_atom *av) {
        static_cast<HostCapture *>(ctx)->messages.push_back(
            {owner, outlet, selector ? selector->s_name : "", std::vector<t_atom>(av, av + ac)});
    }
};
