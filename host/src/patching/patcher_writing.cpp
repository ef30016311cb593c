// A patcher written as a patch file: its boxes with their box attributes and texts, its cords,
// and the patchers its boxes hold, in the form Max saves (.maxpat JSON), so that opening the
// file or drawing it (--draw) shows what scripts and code made.
#include "dsp/signal_graph.h"
#include "objects/object_model.h"
#include "patching/patching.h"

#include "maxhost/host.h"

#include <nlohmann/json.hpp>

namespace maxhost {

namespace {

using Json = nlohmann::ordered_json;

Json atomsJson(long ac, const t_atom *av) {
    Json out = Json::array();
    for (long i = 0; i < ac; ++i) {
        switch (av[i].a_type) {
        case A_LONG: out.push_back(av[i].a_w.w_long); break;
        case A_FLOAT: out.push_back(av[i].a_w.w_float); break;
        case A_SYM: out.push_back(av[i].a_w.w_sym->s_name); break;
        default: break;
        }
    }
    return out;
}

Json attributeJson(t_object *o, const char *name) {
    long ac = 0;
    t_atom *av = nullptr;
    if (object_attr_getvalueof(o, gensym(name), &ac, &av) != MAX_ERR_NONE)
        return Json();
    Json out = atomsJson(ac, av);
    sysmem_freeptr(av);
    return out;
}

Json patcherObjectJson(t_object *patcher);

Json boxJson(t_object *o, const PatchBoxRecord &r) {
    Json box = Json::object();
    box["id"] = r.id->s_name;
    box["maxclass"] = r.maxclass->s_name;
    if (!r.text.empty())
        box["text"] = r.text;
    const long inlets = maxhost_inlet_count(o);
    const long outlets = maxhost_outlet_count(o);
    box["numinlets"] = inlets;
    box["numoutlets"] = outlets;
    // A signal outlet as Max saves its type (--draw draws its cords as signal cords); a
    // message outlet with the empty type, as Max saves those it cannot name.
    box["outlettype"] = Json::array();
    const std::vector<OutletObject *> &made = hostOf(o)->outlets;
    for (long i = 0; i < outlets; ++i) {
        const char kind = i < static_cast<long>(made.size()) ? signalOutletKind(made[i]) : 0;
        box["outlettype"].push_back(kind == 2 ? "multichannelsignal" : kind ? "signal" : "");
    }
    const Json rect = attributeJson(o, "patching_rect");
    if (rect.size() == 4)
        box["patching_rect"] = rect;
    const Json varname = attributeJson(o, "varname");
    if (varname.size() == 1 && varname[0].is_string() && !varname[0].get<std::string>().empty())
        box["varname"] = varname[0];
    for (const char *flag : {"hidden", "presentation", "background", "ignoreclick"}) {
        const Json value = attributeJson(o, flag);
        if (value.size() == 1 && value[0].is_number() && value[0].get<double>() != 0.)
            box[flag] = 1;
    }
    if (box.contains("presentation")) {
        const Json shown = attributeJson(o, "presentation_rect");
        if (shown.size() == 4)
            box["presentation_rect"] = shown;
    }
    if (r.subpatcher && asPatcher(r.subpatcher))
        box["patcher"] = patcherObjectJson(r.subpatcher);
    return box;
}

Json patcherObjectJson(t_object *patcher) {
    PatcherObject *p = asPatcher(patcher);
    Json out = Json::object();
    out["fileversion"] = JPATCHER_API_CURRENT_FILE_VERSION;
    out["rect"] = Json::array({p->rect[0], p->rect[1], p->rect[2], p->rect[3]});
    if (p->openinpresentation)
        out["openinpresentation"] = 1;
    out["default_fontname"] = p->default_fontname->s_name;
    out["default_fontsize"] = p->default_fontsize;
    out["boxes"] = Json::array();
    for (t_object *o = p->d->first; o; o = boxRecordOf(o)->next)
        out["boxes"].push_back(Json{{"box", boxJson(o, *boxRecordOf(o))}});
    out["lines"] = Json::array();
    for (const PatchLineRecord *l = p->d->firstLine; l; l = l->next) {
        Json line = Json::object();
        line["destination"] = Json::array({boxId(l->dst)->s_name, l->inlet});
        if (l->hidden)
            line["hidden"] = 1;
        line["source"] = Json::array({boxId(l->src)->s_name, l->outlet});
        out["lines"].push_back(Json{{"patchline", line}});
    }
    return out;
}

// Written as Max writes its files: objects one entry a line, indented by tabs, and arrays of
// numbers and texts on one line ("patching_rect" : [ 20.0, 60.0, 100.0, 22.0 ]).
void write(const Json &v, int depth, std::string &out) {
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    if (v.is_object()) {
        out += "{\n";
        std::size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out += indent + "\t" + Json(it.key()).dump() + " : ";
            write(it.value(), depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += indent + "}";
        return;
    }
    if (v.is_array()) {
        bool flat = true;
        for (const Json &e : v)
            flat = flat && !e.is_structured();
        if (flat) {
            out += "[";
            for (std::size_t i = 0; i < v.size(); ++i)
                out += (i ? ", " : " ") + v[i].dump() + (i + 1 == v.size() ? " " : "");
            out += "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += indent + "\t";
            write(v[i], depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += indent + "]";
        return;
    }
    out += v.dump();
}

} // namespace

std::string patcherJson(t_object *patcher) {
    if (!asPatcher(patcher))
        return std::string();
    Json file = Json::object();
    file["patcher"] = patcherObjectJson(patcher);
    std::string out;
    write(file, 0, out);
    return out + "\n";
}

} // namespace maxhost
