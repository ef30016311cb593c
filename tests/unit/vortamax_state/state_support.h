// What the state tests share: the host capture with a scratch folder, and the test classes'
// common pieces.
#pragma once

#include "host_capture.h"
#include "test_atoms.h"
#include "test_files.h"

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_dictobj.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "vortamax/CommonSymbols.h"

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

class StateTest : public HostCapture {
protected:
    std::string folder; // a fresh scratch folder per test

    void SetUp() override {
        vortamax::InitCommonSymbols();
        HostCapture::SetUp();
        char pattern[] = "/tmp/vmstate-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        HostCapture::TearDown();
        maxhost_clear_dialog_answers();
        maxhost_fail_allocation_after(0); // a test that stopped early must not leave it armed
        const std::string cleanup = "rm -rf '" + folder + "'";
        if (std::system(cleanup.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << folder;
    }

    // Called while a "dictionary NAME" message leaves an outlet, before it reaches any inlet.
    virtual void onDictionarySent(t_dictionary *) {}

private:
    void onSent(t_symbol *selector, long ac, const t_atom *av) override {
        if (selector == gensym("dictionary") && ac == 1 && av[0].a_type == A_SYM) {
            if (t_dictionary *d = dictobj_findregistered_retain(av[0].a_w.w_sym)) {
                onDictionarySent(d);
                dictobj_release(d);
            }
        }
    }
};

// The four hidden documentation attributes that every class of the package carries; their
// slots are `slots[0..3]` of the instance, at `offset`.
inline void AddClassMetadata(t_class *c, long offset, const char *version, const char *digest,
                             const char *description, const char *seealso) {
    const char *names[4] = {"externalversion", "classdigest", "classdescription", "classseealso"};
    const char *labels[4] = {version, digest, description, seealso};
    for (int i = 0; i < 4; ++i) {
        class_addattr(c, attr_offset_new(names[i], gensym("symbol"), 0x300, nullptr, nullptr,
                                         offset + i * static_cast<long>(sizeof(t_symbol *))));
        class_attr_addattr_parse(c, names[i], "invisible", gensym("long"), 0, "1");
        class_attr_addattr_format(c, names[i], "label", gensym("symbol"), 0, "s",
                                  gensym(labels[i]));
        class_attr_addattr_parse(c, names[i], "category", gensym("symbol"), 0, "documentation");
    }
}
