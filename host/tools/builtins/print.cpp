// "print", Max's print object: posts each message it receives on the console as
// "NAME: MESSAGE", NAME being its first argument or "print". The message is written as Max's
// console writes it: a bang as "bang", numbers, lists and symbols as their atoms ("symbol foo"
// as "foo", the empty symbol as an empty line), any other message as its selector and atoms.
// Not done: the attributes of Max's print (popup, level, floatprecision, time); an "@name"
// argument is warned about and ignored. The line is posted with no object, as Max's console
// shows it under the print's name rather than under a box.
#include <string>

#include "builtins/builtin_classes.h"
#include "builtins/selectors.h"
#include "session/host_output.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

struct t_print {
    t_object ob;
    t_symbol *name;
};

t_class *print_class = nullptr;

void *print_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_print *>(object_alloc(print_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    x->name = gensym("print");
    if (plain > 0) {
        // Max names a print by its first argument whatever it is: "print 3" posts as "3".
        x->name = av[0].a_type == A_SYM ? av[0].a_w.w_sym
                                        : gensym(formatAtom(av[0], objectLabel).c_str());
    }
    if (plain > 1)
        object_warn(&x->ob, "print takes one name; the arguments after %s are ignored",
                    x->name->s_name);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void printAnything(t_print *x, t_symbol *s, long ac, t_atom *av) {
    // One string for every line, keeping its storage: once the longest line has been seen,
    // printing allocates nothing. Posting a line never comes back into a print.
    static std::string text;
    try {
        text.clear();
        const bool symbolMessage = s == selectors().symbol;
        if (!isNumberOrList(s) && !symbolMessage)
            appendSymbol(text, s->s_name);
        if (symbolMessage && ac == 1 && av[0].a_type == A_SYM && av[0].a_w.w_sym->s_name[0] == 0) {
            // nothing: the empty symbol is an empty message
        } else if (ac > 0) {
            if (!text.empty())
                text += ' ';
            appendAtoms(text, ac, av, objectLabel);
        }
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the line");
        return;
    }
    post("%s: %s", x->name->s_name, text.c_str());
}

} // namespace

BuiltinClass builtinPrint() {
    return {
        {{"print", &print_class}}, sizeof(t_print), print_new, nullptr, openMethods(printAnything)};
}

} // namespace maxhost_tool
