// The attributes that a patcher gives the object of every box, and the record that holds their
// values until one is made into its attribute object (box_attribute_record.h).
#include "atoms/atom_parse.h"
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/registration.h"
#include "attributes/box_attribute_record.h"

#include "maxhost/host.h"

#include <new>

namespace maxhost {

namespace {

struct BoxAttributeNames {
    t_symbol *names[kBoxAttributeCount];
    t_symbol *float64 = gensym("float64");
    t_symbol *symbol = gensym("symbol");
    t_symbol *lng = gensym("long");
    t_symbol *empty = gensym("");
    BoxAttributeNames() {
        const char *const text[kBoxAttributeCount] = {
            "patching_rect", "presentation_rect", "varname",    "annotation",  "hint",
            "hidden",        "presentation",      "background", "ignoreclick",
        };
        for (int i = 0; i < kBoxAttributeCount; ++i)
            names[i] = gensym(text[i]);
    }
};

const BoxAttributeNames &boxNames() {
    static const BoxAttributeNames n;
    return n;
}

// Indexes 0-1 are rectangles, 2-4 symbols, 5-8 numbers.
constexpr int kFirstSymbol = 2;
constexpr int kFirstNumber = 5;

} // namespace

int boxAttributeIndex(t_symbol *name) {
    const BoxAttributeNames &n = boxNames();
    for (int i = 0; i < kBoxAttributeCount; ++i)
        if (n.names[i] == name)
            return i;
    return -1;
}

t_symbol *boxAttributeName(int index) {
    return boxNames().names[index];
}

t_symbol *boxAttributeType(int index) {
    const BoxAttributeNames &n = boxNames();
    return index < kFirstSymbol ? n.float64 : index < kFirstNumber ? n.symbol : n.lng;
}

void resetBoxAttributes(BoxAttributeRecord &record) {
    for (double(&rect)[4] : record.rects)
        rect[0] = rect[1] = rect[2] = rect[3] = 0.;
    record.rects[0][2] = 100.; // a patching_rect of 0. 0. 100. 22.
    record.rects[0][3] = 22.;
    for (t_symbol *&s : record.symbols)
        s = boxNames().empty;
    for (t_atom_long &v : record.numbers)
        v = 0;
    record.varnameIsBoxName = false;
}

void settleBoxVarname(maxhost::ObjectState &x) {
    if (x.boxRecord && x.boxRecord->varnameIsBoxName) {
        x.boxRecord->symbols[0] = gensym(x.boxname.c_str());
        x.boxRecord->varnameIsBoxName = false;
    }
}

long readBoxAttribute(maxhost::ObjectState &x, int index, t_atom *out) {
    settleBoxVarname(x);
    const BoxAttributeRecord &record = *x.boxRecord;
    if (index < kFirstSymbol) {
        for (int i = 0; i < 4; ++i)
            atom_setfloat(&out[i], record.rects[index][i]);
        return 4;
    }
    if (index < kFirstNumber)
        atom_setsym(out, record.symbols[index - kFirstSymbol]);
    else
        atom_setlong(out, record.numbers[index - kFirstNumber]);
    return 1;
}

bool writeBoxAttribute(BoxAttributeRecord &record, int index, long ac, const t_atom *av) {
    const long shape = index < kFirstSymbol ? 4 : 1;
    if (ac != shape || !av)
        return false;
    t_atom converted[4];
    for (long i = 0; i < ac; ++i) {
        converted[i] = av[i];
        convertAtomToType(converted[i], boxAttributeType(index));
    }
    if (index < kFirstSymbol) {
        for (int i = 0; i < 4; ++i)
            record.rects[index][i] = converted[i].a_w.w_float;
    } else if (index < kFirstNumber) {
        // A symbol attribute keeps an atom of another kind (an object) as it is: only its
        // attribute object can hold that.
        if (converted[0].a_type != A_SYM)
            return false;
        record.symbols[index - kFirstSymbol] = converted[0].a_w.w_sym;
        if (index == kFirstSymbol)
            record.varnameIsBoxName = false;
    } else {
        record.numbers[index - kFirstNumber] = converted[0].a_w.w_long;
    }
    return true;
}

t_object *makeBoxAttributeObject(t_object *x, std::size_t place) {
    maxhost::ObjectState *h = hostOf(x);
    if (!h || !h->boxRecord || place >= h->attributes.order.size())
        return nullptr;
    if (t_object *made = h->attributes.order[place])
        return made;
    const int index = boxAttributeIndex(h->attributes.names[place]);
    if (index < 0)
        return nullptr;
    t_object *attr = newDynamicAttribute(boxAttributeName(index), boxAttributeType(index), 0);
    if (!attr)
        return nullptr;
    t_atom value[4];
    const long count = readBoxAttribute(*h, index, value);
    if (attrStoreAtoms(attrData(attr), count, value) != MAX_ERR_NONE) {
        object_free(attr);
        return nullptr;
    }
    h->attributes.order[place] = attr;
    return attr;
}

} // namespace maxhost

// Adding them again gives each its first value again, in the place it has (an attribute object
// made meanwhile goes), as adding an attribute of the same name replaces it. Memory running out
// leaves the box with the attributes added so far, as before.
extern "C" void maxhost_add_box_attributes(t_object *x) {
    maxhost::ObjectState *h = x ? maxhost::hostOf(x) : nullptr;
    if (!h)
        return;
    if (!h->boxRecord) {
        h->boxRecord = new (std::nothrow) maxhost::BoxAttributeRecord;
        if (!h->boxRecord)
            return;
    }
    maxhost::resetBoxAttributes(*h->boxRecord);
    maxhost::AttributeList &list = h->attributes;
    try {
        list.reserve(list.order.size() + maxhost::kBoxAttributeCount);
        for (int i = 0; i < maxhost::kBoxAttributeCount; ++i) {
            t_symbol *name = maxhost::boxAttributeName(i);
            // A class that defines the attribute itself (a UI class: jbox_initclass keeps the
            // rectangles in the box's header) keeps its own: the box's copy would shadow it.
            if (h->cls && h->cls->c_data->attributes.find(name))
                continue;
            const std::size_t place = list.place(name);
            if (place == maxhost::AttributeList::npos) {
                list.add(name, nullptr);
            } else if (t_object *old = list.order[place]) {
                list.order[place] = nullptr;
                object_free(old);
            }
        }
    } catch (const std::bad_alloc &) {
    }
    maxhost::forgetAnythingAlias(x);
}

extern "C" void maxhost_set_varname_to_boxname(t_object *x) {
    maxhost::ObjectState *h = x ? maxhost::hostOf(x) : nullptr;
    if (!h)
        return;
    t_symbol *varname = maxhost::boxAttributeName(maxhost::kFirstSymbol);
    const maxhost::AttributeRef ref = maxhost::lookupAttribute(x, varname);
    if (!ref.attr && ref.boxIndex == maxhost::kFirstSymbol && !maxhost::hasClients(x)) {
        h->boxRecord->varnameIsBoxName = true;
        return;
    }
    object_attr_setsym(x, varname, gensym(h->boxname.c_str()));
}
