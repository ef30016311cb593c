// Reads a fuzzer's input front to back as small numbers, atoms and texts. Past the end every
// read answers zero, so any byte string decodes to something.
#ifndef LUMO_FUZZ_INPUT_READER_H
#define LUMO_FUZZ_INPUT_READER_H

#include "ext.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class InputReader {
public:
    InputReader(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}

    bool done() const { return p_ >= end_; }
    uint8_t byte();
    uint16_t u16();
    int64_t i64();
    double f64();
    // A text of up to max_length bytes, with no NUL and no '/': texts become symbols, and a
    // symbol never names a path outside the sandbox folder.
    std::string text(size_t max_length);

private:
    const uint8_t *p_;
    const uint8_t *end_;
};

// Object atoms that an input may put into a message.
struct AtomObjects {
    std::vector<t_object *> objects;
};

// One atom, by a type byte: longs small and full, floats special (NaN, infinities, the largest
// and the smallest) and raw, symbols from a word list, random, empty and very long, objects.
t_atom readAtom(InputReader &in, const AtomObjects &objects);
// A count, mostly small, sometimes up to some thousands, then that many atoms. Past a handful
// the atoms read repeat, so a long message costs a short input.
std::vector<t_atom> read_atoms(InputReader &in, const AtomObjects &objects, size_t max_count);
// A symbol from the word list the object knows (selectors, attribute and mode names).
t_symbol *readWord(InputReader &in);

} // namespace fuzz

#endif
