// A built-in class as its file describes it, for the one table that registers them all
// (builtin_classes.cpp): the names it is made under, what an object holds, how one is made and
// freed, and its methods with the forms of their arguments.
//
// The shape every built-in takes, in its own NAME.cpp (timer.cpp is the shortest to copy,
// metro.cpp one whose inlets take different messages):
//
//     BuiltinClass builtinName() {
//         return {{{"NAME", &NAME_class}},            // each name it is made under
//                 sizeof(t_NAME), NAME_new, NAME_free, // or nullptr: nothing to free
//                 {{"bang", NAME_bang},                // one method per message...
//                  {"int", NAME_int, {A_LONG}},        // ...with its argument forms
//                  {"float", NAME_float, {A_FLOAT}},
//                  {"list", NAME_list, {A_GIMME}},
//                  {"stop", NAME_stop},
//                  {"dsp64", NAME_dsp64, {A_CANT}}}}; // called by the host, never by a patch
//     }
//
// A message that no method takes gets the host's own `doesn't understand "S"` line, so a
// class says nothing about it itself. "anything" is for a class that takes messages of any
// selector (route, prepend, print, send...): openMethods below registers it. A class whose
// inlets take different messages checks proxy_getinlet in each method, and may refuse the
// rest with one "anything" of rejected_message.h, so that the line names the inlet.
#ifndef MAXHOST_TOOL_BUILTIN_CLASS_H
#define MAXHOST_TOOL_BUILTIN_CLASS_H

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "ext.h"
#include "ext_obex.h"
#include "vortamax/HostMethod.h"

namespace maxhost_tool {

// The most argument forms a built-in's method or creator takes (A_GIMME counts as one).
constexpr std::size_t kMaxArgumentForms = 7;

// The argument forms, ended by 0 as class_new and class_addmethod read them.
using ArgumentForms = std::array<short, kMaxArgumentForms + 1>;

template <std::size_t N>
ArgumentForms argumentForms(const e_max_atomtypes (&forms)[N]) {
    static_assert(N <= kMaxArgumentForms, "more argument forms than a built-in can register");
    ArgumentForms out{}; // the rest stays 0, which ends the list
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<short>(forms[i]); // an atom type, not a count
    return out;
}

struct BuiltinMethod {
    template <typename F, std::size_t N>
    BuiltinMethod(const char *selector_, F *fn_, const e_max_atomtypes (&forms_)[N])
        : selector(selector_), fn(vortamax::HostMethod(fn_)), forms(argumentForms(forms_)) {}
    // A method that takes no arguments.
    template <typename F>
    BuiltinMethod(const char *selector_, F *fn_)
        : selector(selector_), fn(vortamax::HostMethod(fn_)), forms{} {}

    const char *selector;
    method fn;
    ArgumentForms forms;
};

// The forms of a method that takes its atoms as they come.
constexpr e_max_atomtypes kGimmeForms[] = {A_GIMME};

// The methods of a class that takes messages of every selector through `anything`: that
// function as its "anything", and as the method of each common message that `own` has no
// method for, so that the host finds those messages in the class's table at once instead of
// trying its other ways first (an attribute of that name, "get"). "int" and "float" stay out
// when `own` takes either, as the host hands a number to the method of the other.
template <typename F>
std::vector<BuiltinMethod> openMethods(F *anything, std::vector<BuiltinMethod> own = {});

// One name a class is made under, and where its t_class goes once registered (the creator
// passes it to object_alloc). Each name is a class of its own with the same creator and
// methods, so that an object made as "t" reports "t" as its class name, as in Max.
struct BuiltinName {
    const char *name;
    t_class **made;
};

struct BuiltinClass {
    template <typename New, typename Free>
    BuiltinClass(std::vector<BuiltinName> names_, std::size_t size_, New *creator_,
                 Free *destructor_, std::vector<BuiltinMethod> methods_)
        : names(std::move(names_)), size(size_), creator(vortamax::HostMethod(creator_)),
          destructor(vortamax::HostMethod(destructor_)), methods(std::move(methods_)) {}
    // For a class whose objects need nothing freed of their own.
    template <typename New>
    BuiltinClass(std::vector<BuiltinName> names_, std::size_t size_, New *creator_, std::nullptr_t,
                 std::vector<BuiltinMethod> methods_)
        : names(std::move(names_)), size(size_), creator(vortamax::HostMethod(creator_)),
          destructor(nullptr), methods(std::move(methods_)) {}

    std::vector<BuiltinName> names;
    std::size_t size; // of the object's struct
    method creator;
    method destructor;
    std::vector<BuiltinMethod> methods;
    // What the creator takes; a class wanting typed arguments sets it after construction.
    ArgumentForms creator_forms = argumentForms({A_GIMME});
    // A signal class: class_dspinit once its methods are in.
    bool dsp = false;
    // Adds the class's attributes once its methods are in; a class with attributes sets it
    // after construction.
    void (*add_attributes)(t_class *c) = nullptr;
};

template <typename F>
std::vector<BuiltinMethod> openMethods(F *anything, std::vector<BuiltinMethod> own) {
    auto has = [&own](const char *selector) {
        for (const BuiltinMethod &m : own)
            if (std::strcmp(m.selector, selector) == 0)
                return true;
        return false;
    };
    const bool numbers = has("int") || has("float");
    for (const char *selector : {"bang", "int", "float", "list", "symbol"}) {
        const bool number =
            std::strcmp(selector, "int") == 0 || std::strcmp(selector, "float") == 0;
        if (!has(selector) && !(number && numbers))
            own.emplace_back(selector, anything, kGimmeForms);
    }
    own.emplace_back("anything", anything, kGimmeForms);
    return own;
}

// The selector of what a click on the box does in a locked patch (`click NAME`); its method
// takes A_CANT, so no message from a patch reaches it.
constexpr const char *kClickSelector = "click";

} // namespace maxhost_tool

#endif
