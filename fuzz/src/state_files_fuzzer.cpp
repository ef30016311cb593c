// Any bytes as the JSON file that dict and pattrstorage read ("import", a "dict NAME FILE" box,
// "read"): either read or refused with an error, and nothing crashes. What was read is
// written again ("export", "write") and read back, which must give the same dictionary and the
// same slots: a write never loses what a read took in. After each input the host holds as
// many objects as before it.
#include "fuzz_host.h"

#include "ext_dictobj.h"
#include "maxhost/host.h"
#include "script/script_session.h"
#include "text/json_dictionary.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace fuzz;

namespace {

std::vector<std::string> slotLines;

void quiet(void *, int, t_object *, const char *) {}

// The slot lists and stored values pattrstorage sends, as text, to compare two reads.
void onOutlet(void *, t_object *, long, t_symbol *s, long ac, const t_atom *av) {
    std::string line = s ? s->s_name : "";
    for (long i = 0; i < ac; ++i) {
        char *text = nullptr;
        long n = 0;
        atom_gettext(1, const_cast<t_atom *>(av + i), &n, &text, 0);
        line += " ";
        line += text ? text : "";
        sysmem_freeptr(text);
    }
    slotLines.push_back(line);
}

std::string dictionaryText(const char *name) {
    t_dictionary *d = dictobj_findregistered_retain(gensym(name));
    if (!d)
        return "(none)";
    const std::string text = maxhost_tool::compactJson(
        maxhost_tool::dictionaryToJson(d, [](t_object *) { return std::string("object"); }));
    dictobj_release(d);
    return text;
}

void run(maxhost_tool::ScriptSession &s, const std::vector<std::string> &lines) {
    long number = 0;
    for (const std::string &line : lines)
        s.runLine("fuzz.maxhost", ++number, line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    init_host(argc, argv);
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence standard output");
    { maxhost_tool::ScriptSession first; }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        std::ofstream out(sandbox_path("in.json"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    const long liveBefore = maxhost_live_object_count();
    {
        maxhost_tool::ScriptSession s;
        maxhost_set_console_sink(quiet, nullptr);
        maxhost_set_outlet_sink(onOutlet, nullptr);
        run(s, {"new a dict fuzz_a in.json", "new b dict fuzz_b", "send b import in.json",
                "send b export out.json", "new c dict fuzz_c out.json"});
        check(dictionaryText("fuzz_a") == dictionaryText("fuzz_b"),
              "\"dict NAME FILE\" and \"import\" read the file differently");
        check(dictionaryText("fuzz_b") == dictionaryText("fuzz_c"),
              "a dictionary exported and imported again changed: " + dictionaryText("fuzz_b") +
                  " then " + dictionaryText("fuzz_c"));
        slotLines.clear();
        run(s, {"new p pattrstorage", "send p read in.json", "send p getslotlist",
                "send p write slots.json", "send p read slots.json", "send p getslotlist"});
        check(slotLines.size() % 2 == 0 &&
                  std::vector<std::string>(slotLines.begin(),
                                           slotLines.begin() + slotLines.size() / 2) ==
                      std::vector<std::string>(slotLines.begin() + slotLines.size() / 2,
                                               slotLines.end()),
              "pattrstorage slots written and read again changed");
    }
    maxhost_set_outlet_sink(nullptr, nullptr);
    clear_sandbox();
    check(maxhost_live_object_count() == liveBefore,
          "the host holds " + std::to_string(maxhost_live_object_count() - liveBefore) +
              " more objects after the files than before them");
    return 0;
}
