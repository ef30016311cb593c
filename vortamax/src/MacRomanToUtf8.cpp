// Mac OS Roman to UTF-8 through the C library's iconv ("MACINTOSH" character set).
#include "vortamax/MacRomanToUtf8.h"

#include <iconv.h>
#include <vector>

namespace vortamax {

bool MacRomanToUtf8(const std::string &text, std::string &utf8, std::size_t capacity) {
    utf8.clear();
    if (capacity == 0)
        return false;
    iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::vector<char> in(text.begin(), text.end());
    std::vector<char> out(capacity);
    char *inp = in.data();
    std::size_t inleft = in.size();
    char *outp = out.data();
    std::size_t outleft = capacity - 1; // room for the terminator
    const std::size_t converted = iconv(cd, &inp, &inleft, &outp, &outleft);
    iconv_close(cd);
    if (converted == static_cast<std::size_t>(-1) || inleft != 0)
        return false;
    utf8.assign(out.data(), static_cast<std::size_t>(outp - out.data()));
    return true;
}

} // namespace vortamax
