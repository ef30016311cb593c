// Box names: the name a box object carries, set by the one who made the box or handed to the
// next box object made (maxhost_set_pending_boxname).
#include "attributes/box_attribute_record.h"
#include "lifetime/box_names.h"
#include "objects/object_model.h"
#include "patching/patching.h"

#include "maxhost/host.h"

#include <string>

namespace {
bool pendingNameSet = false;
std::string pendingName;
} // namespace

namespace maxhost {
void takePendingBoxName(t_object *x) {
    maxhost::ObjectState *h = hostOf(x);
    if (!pendingNameSet || h->cls->c_data->nameSpace != gensym("box"))
        return;
    h->hasBox = true;
    h->boxname = pendingName;
    pendingNameSet = false;
    // The patcher it is made in, so that "#P" answers while its creation function runs.
    takePendingPatcher(x);
}
} // namespace maxhost

extern "C" {

void maxhost_set_boxname(t_object *x, const char *name) {
    if (!x || !maxhost::hostOf(x))
        return;
    maxhost::settleBoxVarname(*maxhost::hostOf(x)); // a varname that follows the old name keeps it
    maxhost::hostOf(x)->hasBox = name != nullptr;
    maxhost::hostOf(x)->boxname = name ? name : "";
}

const char *maxhost_boxname(t_object *x) {
    if (!x || !maxhost::hostOf(x) || !maxhost::hostOf(x)->hasBox)
        return nullptr;
    return maxhost::hostOf(x)->boxname.c_str();
}

void maxhost_set_pending_boxname(const char *name) {
    pendingNameSet = name != nullptr;
    pendingName = name ? name : "";
}

} // extern "C"
