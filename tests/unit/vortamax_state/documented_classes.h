// Classes that document themselves for the reference page:
//   "test.rename"     — shaped like the package's rename object: the four hidden metadata
//                       attributes, a "mode" enum attribute and the shared messages documented;
//   "test.documented" — inlets, outlets, arguments and odd method entries on its description;
//   "test.bare"       — no documentation at all.
#pragma once

#include "state_support.h"
#include "vortamax/ServiceHelpers.h"
#include "vortamax/XmlDocumentation.h"
#include "vortamax/HostMethod.h"

#include <cstddef>

// Instance layout shared by the three test classes, whose attributes are stored at offsets into
// it; t_object has to come first, as the host treats a pointer to the instance as a pointer to
// that header. Each class function builds its class on the first call, adds documentation, methods
// and attributes, registers it last and returns the same class from then on. The texts sit on the
// class's attributes, so they can be read without creating an instance.
struct Documented {
    t_object ob;
    t_symbol *doc[4];
    t_symbol *mode;
    long level;
    long hidden;
};

// The offset counts bytes from the start of the instance. With no getter or setter given, the host
// reads and writes the symbol there directly.
inline void AddSymbolAttribute(t_class *c, const char *name, long flags, long offset) {
    class_addattr(c, attr_offset_new(name, gensym("symbol"), flags, nullptr, nullptr, offset));
}

// The hidden documentation attributes; "externalversion" only when a version is given.
inline void AddDocumentation(t_class *c, const char *version, const char *digest,
                             const char *description, const char *seealso) {
    // The position ties three things together: names[i] gets the text labels[i] and the slot
    // doc[i]. A change of order here has to be made in labels as well.
    const char *names[4] = {"externalversion", "classdigest", "classdescription", "classseealso"};
    const char *labels[4] = {version, digest, description, seealso};
    for (int i = 0; i < 4; ++i) {
        // A null text leaves the attribute out entirely, while the others keep their slots:
        // without a version, "classdigest" still uses doc[1].
        if (!labels[i])
            continue;
        AddSymbolAttribute(c, names[i], 0x300,
                           static_cast<long>(offsetof(Documented, doc) + i * sizeof(t_symbol *)));
        class_attr_addattr_parse(c, names[i], "invisible", gensym("long"), 0, "1");
        // The text is passed as one finished symbol. The parsing variant used for the other two
        // settings would split it at its spaces.
        class_attr_addattr_format(c, names[i], "label", gensym("symbol"), 0, "s",
                                  gensym(labels[i]));
        class_attr_addattr_parse(c, names[i], "category", gensym("symbol"), 0, "documentation");
    }
}

inline t_class *TestRenameClass() {
    // The static variable makes the lambda run once, so the class is not created a second time
    // under the same name.
    static t_class *c = [] {
        t_class *k =
            class_new("test.rename", nullptr, nullptr, sizeof(Documented), nullptr, A_GIMME, 0);
        vortamax::AddClassFlagNewDictionary(k);
        AddDocumentation(
            k, "4.7.6 (Build Oct 11 2014) (64 bits float)",
            "Rename and route source or speaker messages.",
            "test.rename allows to easily rename source or speaker messages. This can also be useful to "
            "route or duplicate messages. test.rename is a test class.",
            "lumo.viewer, route, lumo.converter");
        class_addmethod(k, vortamax::HostMethod(vortamax::generatexml), "generatexml", 0);
        // These rows only supply text for the reference page; of the names listed, only
        // generatexml is given a method in this function.
        const char *docs[][2] = {
            {"generatexml", "this method is for service use only."},
            {"version", "post version of the object to the Max window."},
            {"postattributes",
             "post the value of an attribute to Max window. <br/> if no attribute name is specified "
             "this post the value of all attributes."},
            {"recallpreset",
             "this method is provided for compatibility with the Max/MSP <m>preset</m> object. This "
             "method is called by the preset object when recalling a preset. This should not be used "
             "in any other situation."},
            {"exportdict", "export current state as a JSON file."},
            {"dumpdict", "outputs current state as a dictionary (through the dump outlet)."},
            {"readdict", "receives and parses a dictionary (of attributes)."},
            {"dump",
             "dump value of an attribute. <br/> if no attribute-name is specified this will dump the value of "
             "all attributes."},
        };
        for (const auto &d : docs)
            vortamax::class_doc_method(k, d[0], d[1]);
        // Follows the loop because it adds an argument to a message that is already documented
        // there.
        vortamax::class_doc_method_arg(k, "postattributes", "name of the attribute", "symbol");
        vortamax::class_doc_method_arg(k, "dump", "name of the attribute", "symbol");
        AddSymbolAttribute(k, "mode", 0, offsetof(Documented, mode));
        class_attr_addattr_parse(k, "mode", "default", gensym("symbol"), 0, "source");
        class_attr_addattr_format(k, "mode", "label", gensym("symbol"), 0, "s",
                                  gensym("rename mode"));
        class_attr_addattr_format(k, "mode", "style", gensym("symbol"), 0, "s", gensym("enum"));
        // Parsing is wanted here: "source speaker" becomes two atoms, one for each choice, while
        // the label "rename mode" above goes through the format call and stays one symbol.
        class_attr_addattr_parse(k, "mode", "enumvals", gensym("atom"), 0, "source speaker");
        // Registration comes after everything has been added to the class, and CLASS_NOBOX keeps
        // it from being typed into an object box.
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// Returns the array as a plain object pointer, the form the "o" format expects. The list is taken
// by value because atomarray_new wants a pointer to non-const atoms.
inline t_object *NewArray(std::vector<t_atom> atoms) {
    return reinterpret_cast<t_object *>(
        atomarray_new(static_cast<long>(atoms.size()), atoms.data()));
}

inline t_class *TestDocumentedClass() {
    static t_class *c = [] {
        t_class *k = class_new("test.documented", nullptr, nullptr, sizeof(Documented), nullptr, 0);
        // No version is given, so this class has no "externalversion" attribute. The blank item in
        // the last text puts an empty name in the middle of the related objects.
        AddDocumentation(k, nullptr, "Carries every kind of documentation.",
                         "test.documented shows inlets, outlets and arguments.<br/>Nothing else.",
                         "a, ,b");
        // An attribute is itself an object and can carry attributes of its own, which is where the
        // inlets, outlets and arguments go. It exists only once AddDocumentation has run.
        t_object *description =
            static_cast<t_object *>(class_attr_get(k, gensym("classdescription")));
        object_addattr_format(description, "inlets", gensym("object"), 0, "o",
                              NewArray({symAtom("messages to rename"), symAtom("second inlet")}));
        object_addattr_format(description, "outlets", gensym("object"), 0, "o",
                              NewArray({symAtom("renamed message"), symAtom("dumpout")}));
        object_addattr_format(description, "arguments", gensym("object"), 0, "o",
                              NewArray({symAtom("a"), symAtom("b"), symAtom("c"), symAtom("d")}));
        vortamax::class_doc_method(k, "set", "set the level");
        vortamax::class_doc_method_arg(k, "set", "new level", "int");
        // Fetched after the first class_doc_method call, so the dictionary already holds the entry
        // for "set".
        auto *methods =
            reinterpret_cast<t_dictionary *>(object_attr_getobj(description, gensym("methods")));
        t_object *set = nullptr;
        dictionary_getobject(methods, gensym("set"), &set);
        t_atom extra = symAtom("extra");
        // The pointer leads to the array stored in the dictionary, so the entry itself grows from
        // four atoms to five.
        atomarray_appendatoms(reinterpret_cast<t_atomarray *>(set), 1, &extra); // five atoms
        // This entry and the next are a symbol and a dictionary where "set" has an array, so a
        // reader of the methods meets entries of other types.
        dictionary_appendsym(methods, gensym("plain"), gensym("not an array"));
        dictionary_appenddictionary(methods, gensym("nested"),
                                    reinterpret_cast<t_object *>(dictionary_new()));
        // Added after the odd entries, so a regular one follows them.
        vortamax::class_doc_method(k, "bang", "output the level");
        class_addattr(k, attr_offset_new("level", gensym("long"), 0, nullptr, nullptr,
                                         offsetof(Documented, level)));
        class_attr_addattr_format(k, "level", "label", gensym("symbol"), 0, "s", gensym("level"));
        class_attr_addattr_format(k, "level", "description", gensym("symbol"), 0, "s",
                                  gensym("how loud it is"));
        // Uses the same flags as the documentation attributes and gets no label or description, in
        // contrast to "level".
        class_addattr(k, attr_offset_new("hidden", gensym("long"), 0x300, nullptr, nullptr,
                                         offsetof(Documented, hidden)));
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// Has no attributes of its own, so a search for "classdescription" meets a class that never
// received the documentation set.
inline t_class *TestBareClass() {
    static t_class *c = [] {
        t_class *k = class_new("test.bare", nullptr, nullptr, sizeof(Documented), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}
