// Captures what the host prints (console lines) and what objects send (outlet messages) while a
// test runs. An area's fixture derives from it and adds what that area needs.
#pragma once

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    std::vector<CapturedLine> lines;
    std::vector<CapturedMessage> messages;

    void SetUp() override {
        maxhost_set_console_sink(&HostCapture::onConsole, this);
        maxhost_set_outlet_sink(&HostCapture::onOutlet, this);
    }
    void TearDown() override {
        maxhost_set_console_sink(nullptr, nullptr);
        maxhost_set_outlet_sink(nullptr, nullptr);
    }

    // The texts posted at `level`, in order.
    std::vector<std::string> textsAt(int level) const {
        std::vector<std::string> texts;
        for (const CapturedLine &l : lines)
            if (l.level == level)
                texts.push_back(l.text);
        return texts;
    }
    std::vector<std::string> allTexts() const {
        std::vector<std::string> texts;
        for (const CapturedLine &l : lines)
            texts.push_back(l.text);
        return texts;
    }

    // Called as each message leaves an outlet, once it is recorded and before any inlet gets it.
    virtual void onSent(t_symbol * /*selector*/, long /*ac*/, const t_atom * /*av*/) {}

private:
    static void onConsole(void *ctx, int level, t_object *x, const char *text) {
        static_cast<HostCapture *>(ctx)->lines.push_back({level, x, text ? text : ""});
    }
    static void onOutlet(void *ctx, t_object *owner, long outlet, t_symbol *selector, long ac,
                         const t_atom *av) {
        auto *self = static_cast<HostCapture *>(ctx);
        if (ac < 0)
            ac = 0;
        self->messages.push_back(
            {owner, outlet, selector ? selector->s_name : "", std::vector<t_atom>(av, av + ac)});
        self->onSent(selector, ac, av);
    }
};
