// Signal graphs made in the real host (audio_graph.h).
#include "audio_graph.h"

#include "builtins/builtin_classes.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace bench {

namespace {

// Takes the words still unread in the stream. A number counts only if it uses up its whole word:
// "440" becomes a long, "0.999" stops strtol at the point and becomes a float, and "$1" stays a
// symbol.
std::vector<t_atom> atomsOf(std::istringstream &words) {
    std::vector<t_atom> args;
    std::string word;
    while (words >> word) {
        t_atom a;
        char *end = nullptr;
        const long n = std::strtol(word.c_str(), &end, 10);
        if (*end == '\0') {
            atom_setlong(&a, n);
        } else {
            const double f = std::strtod(word.c_str(), &end);
            if (*end == '\0')
                atom_setfloat(&a, f);
            else
                atom_setsym(&a, gensym(word.c_str()));
        }
        args.push_back(a);
    }
    return args;
}

} // namespace

void startAudioHost() {
    static const bool started = [] {
        maxhost_set_console_sink(
            [](void *, int level, t_object *, const char *text) {
                if (level >= MAXHOST_ERROR)
                    std::fprintf(stderr, "audio bench: %s\n", text);
            },
            nullptr);
        maxhost_tool::registerBuiltinClasses();
        return true;
    }();
    (void)started;
}

AudioGraph::AudioGraph() {
    startAudioHost();
}

// Audio stops before any box is freed, so the chain is not running over freed objects; the boxes
// then go in reverse order of making.
AudioGraph::~AudioGraph() {
    maxhost_dsp_stop();
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it)
        object_free(*it);
}

t_object *AudioGraph::box(const std::string &text) {
    std::istringstream words(text);
    std::string cls;
    words >> cls;
    std::vector<t_atom> args = atomsOf(words);
    auto *x = static_cast<t_object *>(object_new_typed(
        CLASS_BOX, gensym(cls.c_str()), static_cast<long>(args.size()), args.data()));
    // A refused box is not stored, so the destructor frees just the boxes that were made.
    if (!x) {
        ok_ = false;
        return nullptr;
    }
    boxes_.push_back(x);
    return x;
}

// Accepts the nullptr of a failed box(), so a builder can connect without checking; ok_ never
// returns to true once cleared.
void AudioGraph::connect(t_object *a, long outlet, t_object *b, long inlet) {
    if (!a || !b || maxhost_connect(a, outlet, b, inlet) != MAX_ERR_NONE)
        ok_ = false;
}

void AudioGraph::send(t_object *x, long inlet, const std::string &text) {
    if (!x) {
        ok_ = false;
        return;
    }
    std::istringstream words(text);
    std::vector<t_atom> atoms = atomsOf(words);
    if (atoms.empty())
        return;
    t_symbol *selector = nullptr;
    long first = 0;
    // "1 2000" goes out as a list with both atoms, while "loop 1" uses its first word as the
    // selector and sends one argument.
    if (atoms.size() > 1 && atoms[0].a_type != A_SYM)
        selector = gensym("list");
    else if (atoms[0].a_type == A_LONG)
        selector = gensym("int");
    else if (atoms[0].a_type == A_FLOAT)
        selector = gensym("float");
    else {
        selector = atom_getsym(&atoms[0]);
        first = 1;
    }
    maxhost_send(x, inlet, selector, static_cast<long>(atoms.size()) - first, atoms.data() + first);
}

// The stream's default six significant digits apply: 107 gives "107", which atomsOf reads as a
// long, but 1000000 gives "1e+06", which it reads as a float.
std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace bench
