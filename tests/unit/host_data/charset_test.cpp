// Character sets through the public interface: conversions between the platform's encodings,
// refusals that say why, the converter object, UTF-16 round trips and UTF-8 counting.
#include "host_data_support.h"

#include "ext_charset.h"

#include <string>

namespace {

class CharsetTest : public HostDataTest {};

// Lengths are passed and used both ways, since UTF-16 text holds zero bytes that would cut a C
// string short. The output is freed here, and a refusal becomes "(refused)", so it can stand in
// the table as a result.
std::string converted(const char *from, const std::string &text, const char *to) {
    char *out = nullptr;
    long outbytes = -1;
    if (charset_convert(gensym(from), text.data(), static_cast<long>(text.size()), gensym(to), &out,
                        &outbytes) != MAX_ERR_NONE)
        return "(refused)";
    std::string result(out, static_cast<size_t>(outbytes));
    sysmem_freeptr(out);
    return result;
}

TEST_F(CharsetTest, ConvertsBetweenThePlatformsEncodings) {
    // Text is held in std::string with its length given where it has zero bytes: "A\xc3\xa9"
    // becomes the four bytes 00 41 00 E9 in utf_16. The same é is C3 A9 in UTF-8, E9 in iso_8859_1
    // and 8E in macroman.
    struct Case {
        const char *from;
        std::string in;
        const char *to;
        std::string out;
    } cases[] = {
        {"utf_8", "caf\xc3\xa9", "iso_8859_1", "caf\xe9"},
        {"iso_8859_1", "caf\xe9", "utf_8", "caf\xc3\xa9"},
        {"utf_8", "\xe2\x82\xac", "ms_ansi", "\x80"},
        {"macroman", "\x8e", "utf_8", "\xc3\xa9"},
        {"utf_8", "A\xc3\xa9", "utf_16", std::string("\0A\0\xe9", 4)}, // big-endian, no mark
        {"utf_8", "A", "utf_16le", std::string("A\0", 2)},
        {"utf_16be", std::string("\0h\0i", 4), "us_ascii", "hi"},
        {"utf_8", "", "utf_16", ""},
        {"utf_8", "caf\xc3\xa9", "us_ascii", "(refused)"}, // no é in ASCII: nothing dropped
        {"utf_8", "ab\xc3", "iso_8859_1", "(refused)"},    // ends inside a character
        {"utf_8", "x", "no-such-encoding", "(refused)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(converted(c.from, c.in, c.to), c.out) << c.from << " -> " << c.to;
    // Three rows are refused. The levels are added up, so each may be posted at any of the three.
    EXPECT_EQ(textsAt(1).size() + textsAt(2).size() + textsAt(3).size(), 3u)
        << "each refusal says why on the console";
}

TEST_F(CharsetTest, OutputEndsInZerosAndRefusalsLeaveNothing) {
    // Neither starting value is a real result, so both must be overwritten, and the pointer must
    // not be read or freed by the call.
    char *out = reinterpret_cast<char *>(1);
    long outbytes = 7;
    ASSERT_EQ(charset_convert(gensym("utf_8"), "hi", 2, gensym("utf_8"), &out, &outbytes),
              MAX_ERR_NONE);
    EXPECT_STREQ(out, "hi");
    EXPECT_EQ(outbytes, 2);
    sysmem_freeptr(out);
    // FF cannot occur in UTF-8. The variables still hold the freed pointer and the old size, so
    // the null and 0 below show that a refusal clears them.
    EXPECT_NE(charset_convert(gensym("utf_8"), "\xff", 1, gensym("utf_16"), &out, &outbytes),
              MAX_ERR_NONE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(outbytes, 0);
    EXPECT_NE(charset_convert(nullptr, "a", 1, gensym("utf_8"), &out, &outbytes), MAX_ERR_NONE);
}

TEST_F(CharsetTest, ConverterObjectIsMadeByNameAndConvertsRepeatedly) {
    auto *conv = static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("charset_converter"),
                                                    gensym("macroman"), gensym("ms_ansi")));
    ASSERT_NE(conv, nullptr);
    // The second round shows that the first left nothing behind in the converter. Each round gets
    // a block of its own and frees it.
    for (int round = 0; round < 2; ++round) {
        char *out = nullptr;
        long outbytes = 0;
        const char text[] = "\x8e!"; // é in Mac Roman
        // object_method passes its arguments on without types, so the length must be a long (2L)
        // to match, and the error code comes back as a pointer to be cast.
        EXPECT_EQ(reinterpret_cast<t_atom_long>(
                      object_method(conv, gensym("convert"), text, 2L, &out, &outbytes)),
                  MAX_ERR_NONE);
        EXPECT_EQ(std::string(out, static_cast<size_t>(outbytes)), "\xe9!");
        sysmem_freeptr(out);
    }
    object_free(conv);
    // An encoding that is not known gives no object at all, not one that fails later.
    EXPECT_EQ(object_new(CLASS_NOBOX, gensym("charset_converter"), gensym("utf_8"),
                         gensym("no-such-encoding")),
              nullptr);
}

TEST_F(CharsetTest, Utf16RoundTripsWithSurrogatesAndMarksBrokenText) {
    // One, two and four bytes of UTF-8, 7 in all. In UTF-16 the last character lies above FFFF and
    // takes two units, D83C and DFB5, so the length is 4 units, not 3 characters.
    char text[] = "a\xc3\xa9\xf0\x9f\x8e\xb5"; // a, é, U+1F3B5
    long len = -1;
    unsigned short *wide = charset_utf8tounicode(text, &len);
    ASSERT_EQ(len, 4);
    EXPECT_EQ(wide[0], 'a');
    EXPECT_EQ(wide[1], 0xE9);
    EXPECT_EQ(wide[2], 0xD83C);
    EXPECT_EQ(wide[3], 0xDFB5);
    EXPECT_EQ(wide[4], 0);
    long back = -1;
    char *utf8 = charset_unicodetoutf8(wide, 0, &back); // 0: up to the terminating zero
    EXPECT_STREQ(utf8, text);
    EXPECT_EQ(back, 7);
    sysmem_freeptr(utf8);
    // The length is in UTF-16 units: two of them, a and é, make three bytes.
    utf8 = charset_unicodetoutf8(wide, 2, &back); // a length given: only that much
    EXPECT_STREQ(utf8, "a\xc3\xa9");
    sysmem_freeptr(utf8);
    sysmem_freeptr(wide);

    // C3 wants a second byte, but y is not one, so C3 alone becomes FFFD and y is kept. The 80 has
    // no first byte and becomes FFFD too, which makes four units.
    char broken[] = "x\xc3y\x80";
    wide = charset_utf8tounicode(broken, &len);
    ASSERT_EQ(len, 4);
    EXPECT_EQ(wide[1], 0xFFFD);
    EXPECT_EQ(wide[2], 'y');
    EXPECT_EQ(wide[3], 0xFFFD);
    sysmem_freeptr(wide);
    // D800 is the first half of a pair, and z is no second half, so it becomes U+FFFD, the bytes
    // EF BF BD. The array has no zero at its end, so the length must be given.
    unsigned short lone[] = {0xD800, 'z'};
    utf8 = charset_unicodetoutf8(lone, 2, &back);
    EXPECT_STREQ(utf8, "\xef\xbf\xbdz");
    sysmem_freeptr(utf8);
}

TEST_F(CharsetTest, CountsAndOffsetsAreInCharacters) {
    // Four characters in 1 + 2 + 4 + 1 = 8 bytes. The offsets below are the running sums 0, 1, 3,
    // 7 and 8.
    char text[] = "a\xc3\xa9\xf0\x9f\x8e\xb5z";
    long bytes = -1;
    EXPECT_EQ(charset_utf8_count(text, &bytes), 4);
    EXPECT_EQ(bytes, 8);
    EXPECT_EQ(charset_utf8_count(text, nullptr), 4);
    struct Case {
        long chars;
        long bytes;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 7}, {4, 8}, {99, 8}, {-3, 0}};
    for (const Case &c : cases) {
        long at = -1;
        char *p = charset_utf8_offset(text, c.chars, &at);
        EXPECT_EQ(at, c.bytes) << c.chars;
        EXPECT_EQ(p, text + c.bytes) << c.chars;
    }
    char cut[] = "\xf0\x9f"; // a sequence cut short still ends at the zero
    EXPECT_EQ(charset_utf8_count(cut, &bytes), 1);
    EXPECT_EQ(bytes, 2);
}

} // namespace
