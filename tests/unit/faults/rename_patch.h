// Two lumo.rename boxes as a patch holds them, A and B, with A's dump outlet joined to B's
// inlet, and what the fault tests look at: the console lines and outlet messages as text, the
// objects' state as text, and a scratch folder that is also the home folder.
#pragma once

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_obex.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace faults {

struct ConsoleLine {
    int level;
    std::string text;
};

class RenamePatch {
public:
    // A holds 64 rules (3 -> 7 and 3 -> 8 among them), so one more makes its table grow, and
    // the mode speaker; B holds no rule and the mode source.
    RenamePatch();
    ~RenamePatch();
    RenamePatch(const RenamePatch &) = delete;
    RenamePatch &operator=(const RenamePatch &) = delete;

    // Sends a message to the box's inlet as a patch cord would. Allocates nothing of its own,
    // so that every allocation a sweep sees is one the host or the external makes.
    void Send(t_object *x, const char *selector, std::initializer_list<t_atom> atoms = {});

    // Each object's mode and rule listing ("info"), and every file in the scratch folder with
    // its content. Reading it posts nothing into the capture.
    std::string State();

    // Whether an error or bug line was posted since the last ClearCapture.
    bool Reported() const;
    void ClearCapture();

    t_object *a = nullptr;
    t_object *b = nullptr;
    std::string folder;
    std::string statePath;  // folder/state.json
    std::string chosenPath; // folder/chosen.json
    std::vector<ConsoleLine> lines;
    // Messages that left outlets ("A 0: speaker 7 a b"), and what an operation hands back
    // outside the objects (a preset's lines, getvalueof's atoms).
    std::vector<std::string> messages;
    // A host object an operation prepares for the next step (a preset store); freed with the
    // patch.
    void *kept = nullptr;
    // An object an operation made; part of the state, freed with the patch.
    t_object *made = nullptr;

private:
    t_dictionary *boxA_ = nullptr;
    t_dictionary *boxB_ = nullptr;
    static void OnConsole(void *self, int level, t_object *x, const char *text);
    static void OnOutlet(void *self, t_object *owner, long outlet, t_symbol *s, long ac,
                         const t_atom *av);
};

// A box dictionary as a patcher gives it: maxclass newobj, the box text, and "mode" when given.
t_dictionary *BoxDictionary(const char *mode);

// Atoms as text, one space between them.
std::string AtomsText(long ac, const t_atom *av);

t_atom Long(long v);
t_atom Float(double v);
t_atom Sym(const char *s);

} // namespace faults
