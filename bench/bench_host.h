// The host as the benchmarks use it: lumo.rename loaded from the build's externals folder, and
// two classes of the benchmarks' own, a counting receiver and a minimal pass-through object.
#ifndef BENCH_BENCH_HOST_H
#define BENCH_BENCH_HOST_H

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_obex.h"

namespace bench {

// Loads lumo.rename and registers the benchmark classes; true when all is ready. Console
// lines are dropped, except errors, which go to standard error.
bool start_host();

// A lumo.rename box made as a patch makes it: through object_new_typed with a box dictionary.
class RenameBox {
public:
    RenameBox();
    ~RenameBox();
    RenameBox(const RenameBox &) = delete;
    RenameBox &operator=(const RenameBox &) = delete;
    t_object *object() const { return object_; }

private:
    t_object *object_ = nullptr;
    t_dictionary *dictionary_ = nullptr;
};

// Counts every message it receives, whatever its selector.
t_object *new_receiver();
long received(t_object *receiver);

// Sends every message it receives unchanged out of its one outlet.
t_object *new_pass_through();

// Sends "rename from to" to the object.
void add_rule(t_object *x, long from, long to);

} // namespace bench

#endif
