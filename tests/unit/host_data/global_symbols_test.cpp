// Global symbols through the public interface: a reference finds the object bound to a name
// only when of the class asked for, referrers hear binds and unbinds through notify until they
// dereference, and a second object cannot take a bound name.
#include "host_data_support.h"

#include "ext_globalsymbol.h"

#include <string>
#include <vector>

namespace {

struct Listener {
    t_object ob;
    std::vector<std::string> *heard;
};

t_max_err listener_notify(Listener *x, t_symbol *s, t_symbol *msg, void *, void *) {
    x->heard->push_back(std::string(s->s_name) + " " + msg->s_name);
    return MAX_ERR_NONE;
}

t_class *listenerClass() {
    static t_class *c = [] {
        t_class *k =
            class_new("hostdata.gslistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(k, reinterpret_cast<method>(reinterpret_cast<void (*)()>(listener_notify)),
                        "notify", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class GlobalSymbolTest : public HostDataTest {
protected:
    std::vector<std::string> heard;
    Listener *listener() {
        auto *x = static_cast<Listener *>(object_alloc(listenerClass()));
        x->heard = &heard;
        return x;
    }
};

TEST_F(GlobalSymbolTest, ReferrersHearBindsUntilTheyLetGo) {
    const char *name = "gs-test-table";
    Listener *ref = listener();
    t_object *table = obj(atomarray_new(0, nullptr));
    EXPECT_EQ(globalsymbol_reference(obj(ref), name, "atomarray"), nullptr) << "nothing bound";

    ASSERT_EQ(globalsymbol_bind(table, name, 0), MAX_ERR_NONE);
    EXPECT_EQ(heard, std::vector<std::string>{"gs-test-table globalsymbol_binding"});
    EXPECT_EQ(globalsymbol_reference(obj(ref), name, "atomarray"), table);
    EXPECT_EQ(globalsymbol_reference(obj(ref), name, "dictionary"), nullptr) << "another class";
    EXPECT_EQ(globalsymbol_reference(nullptr, name, nullptr), table);

    t_object *other = obj(atomarray_new(0, nullptr));
    EXPECT_EQ(globalsymbol_bind(other, name, 0), MAX_ERR_GENERIC);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u);
    globalsymbol_unbind(other, name, 0); // not bound to it: nothing happens
    EXPECT_EQ(gensym(name)->s_thing, table);

    globalsymbol_unbind(table, name, 0);
    EXPECT_EQ(gensym(name)->s_thing, nullptr);
    EXPECT_EQ(heard.back(), "gs-test-table globalsymbol_unbinding");

    // Three references were taken: after three dereferences nothing more is heard.
    for (int i = 0; i < 3; ++i)
        globalsymbol_dereference(obj(ref), name, "atomarray");
    heard.clear();
    ASSERT_EQ(globalsymbol_bind(other, name, 0), MAX_ERR_NONE);
    EXPECT_TRUE(heard.empty());
    globalsymbol_unbind(other, name, 0);

    // A referrer freed without letting go is not called.
    Listener *gone = listener();
    globalsymbol_reference(obj(gone), name, nullptr);
    object_free(gone);
    ASSERT_EQ(globalsymbol_bind(table, name, 0), MAX_ERR_NONE);
    EXPECT_TRUE(heard.empty());
    globalsymbol_unbind(table, name, 0);

    object_free(table);
    object_free(other);
    object_free(ref);
}

} // namespace
