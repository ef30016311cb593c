/*
 * Turns the fuzzer's bytes into numbers, strings, symbols and atoms. Every reader draws on byte(),
 * which yields 0 once the input is used up, so a short input still gives complete values and the
 * same bytes give the same result. Since the end is not signalled by the value, loops that should
 * stop there have to ask done().
 */
#include "input_reader.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace fuzz {

namespace {

// Entries are picked by position, so inserting or moving one changes what saved inputs mean.
const char *const kWords[] = {
    "rename",
    "clear",
    "info",
    "source",
    "speaker",
    "mode",
    "dump",
    "postattributes",
    "version",
    "preset",
    "recallpreset",
    "exportdict",
    "dumpdict",
    "dictionary",
    "getvalueof",
    "setvalueof",
    "assist",
    "anything",
    "list",
    "int",
    "float",
    "bang",
    "get",
    "",
    "xyz",
    "aed",
    ",",
    ";",
    "@mode",
    "maxclass",
    "text",
    "patching_rect",
    "varname",
    "generatexml",
    "classdescription",
    "externalversion",
    "\"",
    "\\",
    "a b",
    "\n",
    "\xc3\xa9",
    "\xff\xfe",
};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];

// Sixteen values, so the low four bits choose. Twice FLT_MAX is finite as a double but too large
// for a float.
double special_float(uint8_t which) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             0.0,
                             -0.0,
                             1e-310,
                             DBL_MAX,
                             -DBL_MAX,
                             double(FLT_MAX) * 2.0,
                             double(FLT_MAX),
                             1e-45,
                             0.1,
                             3.0,
                             7.5,
                             -1.0};
    return values[which % (sizeof values / sizeof values[0])];
}

} // namespace

uint8_t InputReader::byte() {
    return p_ < end_ ? *p_++ : 0;
}

uint16_t InputReader::u16() {
    // Read in its own statement: the order of two byte() calls within one expression is not fixed.
    // Bytes 1, 2 give 258.
    const uint16_t hi = byte();
    return static_cast<uint16_t>((hi << 8) | byte());
}

int64_t InputReader::i64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | byte();
    int64_t s;
    std::memcpy(&s, &v, sizeof s);
    return s;
}

double InputReader::f64() {
    const int64_t bits = i64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::string InputReader::text(size_t max_length) {
    // A maximum of 0 consumes no byte at all.
    const size_t n = max_length ? byte() % (max_length + 1) : 0;
    std::string s;
    for (size_t i = 0; i < n && !done(); ++i) {
        char c = static_cast<char>(byte());
        // A zero byte would end the string early where callers pass c_str().
        if (c == '\0')
            c = 'x';
        if (c == '/')
            c = '_';
        s += c;
    }
    return s;
}

t_symbol *readWord(InputReader &in) {
    return gensym(kWords[in.byte() % kWordCount]);
}

t_atom readAtom(InputReader &in, const AtomObjects &objects) {
    t_atom a;
    const uint8_t type = in.byte();
    switch (type % 9) {
    case 0: atom_setlong(&a, static_cast<int8_t>(in.byte())); break;
    case 1: atom_setlong(&a, in.i64()); break;
    case 2: atom_setfloat(&a, special_float(in.byte())); break;
    case 3: atom_setfloat(&a, in.f64()); break;
    case 4: atom_setsym(&a, readWord(in)); break;
    case 5: atom_setsym(&a, gensym(in.text(32).c_str())); break;
    case 6: {
        // The empty symbol, or one of some thousands of bytes.
        const size_t length = in.u16() % 6000;
        // The letter also comes from the type byte: 6 gives 'g'.
        atom_setsym(&a, gensym(std::string(length, static_cast<char>('a' + type % 26)).c_str()));
        break;
    }
    case 7:
        if (objects.objects.empty())
            atom_setlong(&a, 0);
        else
            atom_setobj(&a, objects.objects[in.byte() % objects.objects.size()]);
        break;
    // The quotient of the same byte gives -8 to 19: byte 107 has remainder 8 and quotient 11,
    // hence index 3.
    default: atom_setlong(&a, type / 9 - 8); break; // the indices rules are made of
    }
    return a;
}

std::vector<t_atom> read_atoms(InputReader &in, const AtomObjects &objects, size_t max_count) {
    const uint8_t c = in.byte();
    // Most first bytes give 0 to 7 atoms; from 240 on, a 16-bit count follows. With a maximum of
    // 3000, 3005 wraps to 4.
    size_t count = c < 240 ? c % 8 : in.u16();
    if (count > max_count)
        count = count % (max_count + 1);
    std::vector<t_atom> atoms;
    atoms.reserve(count);
    // Only the first eight atoms are read and the rest repeat them, so a long list costs little
    // input. With a count of 0 neither loop runs, and the remainder by zero is never taken.
    const size_t distinct = count < 8 ? count : 8;
    for (size_t i = 0; i < distinct; ++i)
        atoms.push_back(readAtom(in, objects));
    for (size_t i = distinct; i < count; ++i)
        atoms.push_back(atoms[i % distinct]);
    return atoms;
}

} // namespace fuzz
