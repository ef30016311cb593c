// maxhost's script reader on its own: a line split into words and each word read as an atom's
// value, with no host, no message and no output, for the part of a script line's time that is
// reading. A line repeated (its words kept from the line before), lines whose numbers all
// change, and lines whose words are all new symbols and numbers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text/script_words.h"

namespace {

using maxhost_tool::readWord;
using maxhost_tool::splitWords;
using maxhost_tool::Word;
using maxhost_tool::WordValue;

std::vector<std::string> make_lines(int kind) {
    std::vector<std::string> lines;
    char text[128];
    for (int i = 0; i < 1024; ++i) {
        if (kind == 0)
            std::snprintf(text, sizeof text, "send r source 3 xyz 0. 1. 0.");
        else if (kind == 1)
            std::snprintf(text, sizeof text, "send r source %d xyz %g 1. %g", i % 1000 + 1,
                          (i % 97) / 8.0, -(i % 13) * 0.25);
        else
            std::snprintf(text, sizeof text, "send box%d name%d %d w%d %g -%d.5 s%d", i % 7, i, i,
                          i * 7, i / 64.0, i, i * 13);
        lines.push_back(text);
    }
    return lines;
}

void ReadLines(benchmark::State &state, int kind) {
    const std::vector<std::string> lines = make_lines(kind);
    std::vector<Word> words;
    std::string error;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string &line = lines[next++ & 1023];
        if (!splitWords(line, words, error))
            state.SkipWithError(error.c_str());
        for (std::size_t i = 1; i < words.size(); ++i) {
            WordValue value;
            readWord(words[i], value, error);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK_CAPTURE(ReadLines, repeated, 0);
BENCHMARK_CAPTURE(ReadLines, numbers_changing, 1);
BENCHMARK_CAPTURE(ReadLines, every_word_changing, 2);

} // namespace

BENCHMARK_MAIN();
