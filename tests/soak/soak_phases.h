// The soak's phases, each run a given number of times on one patch: two lumo.rename boxes, A
// and B, with A's renamed outlet and its dump outlet joined to B's inlet. Each phase checks
// its own outcome as it goes and answers false, after saying why on standard error, when it
// is wrong.
#pragma once

#include "ext.h"

#include <string>

class SoakPatch {
public:
    // folder: where the exports go.
    explicit SoakPatch(const std::string &folder);
    ~SoakPatch();
    SoakPatch(const SoakPatch &) = delete;
    SoakPatch &operator=(const SoakPatch &) = delete;

    bool Made() const { return a_ && b_; }

    // Messages to A routed by its rules and again by B's; every message that should leave an
    // outlet did.
    bool RouteMessages(long count);
    // "dumpdict" on A, read by B with "dictionary" through the cord; B's mode follows A's.
    bool RoundTripDictionaries(long count);
    // "exportdict" of A into one file, replaced each time; the last file is the exact text.
    bool ExportFiles(long count);
    // The preset object's store and recall of both boxes.
    bool StoreAndRecallPresets(long count);

    long ErrorLines() const { return errors_; }

private:
    static void OnConsole(void *self, int level, t_object *x, const char *text);
    static void OnOutlet(void *self, t_object *owner, long outlet, t_symbol *s, long ac,
                         const t_atom *av);
    void Send(t_object *x, const char *selector, long ac = 0, t_atom *av = nullptr);
    t_symbol *ModeOf(t_object *x);

    std::string folder_;
    t_object *a_ = nullptr;
    t_object *b_ = nullptr;
    void *boxA_ = nullptr;
    void *boxB_ = nullptr;
    long outletMessages_ = 0;
    long errors_ = 0;
    std::string lastError_;
};
