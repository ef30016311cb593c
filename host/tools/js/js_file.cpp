// File: a script's text and byte files, opened with the user's own rights (the host's) and
// nothing more: new File(NAME, ACCESS) with ACCESS "read" (the default), "write" or
// "readwrite"; open, close, readline, writeline, readstring, writestring, readbytes,
// writebytes, readchars, writechars, the typed numbers readint16, readint32, readfloat32,
// readfloat64 and their write calls, reset; isopen, position (settable), eof (the length),
// filename, filepath, access, byteorder ("big", "little" or "native").
// Chosen: a relative NAME is read from beside the script, then the search path, then the
// current folder; written in the current folder. Writing makes the file (and empties it
// unless "readwrite"). A file that cannot be opened leaves isopen false and says why on the
// console. byteorder is "native" (the machine's order) until set; any other value than "big"
// or "little" is read as native. Left out (README): linebreak, typelist.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <unistd.h>
#include <vector>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"
#include "js/js_values.h"
#include "maxhost/safe_files.h"
#include "patch/patch_file_search.h"

namespace maxhost_tool {

namespace {

constexpr const char *kFileProperty = MAXHOST_JS_HIDDEN("file");

std::FILE *fileOf(duk_context *ctx, const char *method, bool must_be_open = true) {
    requireThisInstance(ctx, kFileClassKey, method);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kFileProperty);
    auto *f = static_cast<std::FILE *>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    if (!f && must_be_open)
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "File.%s: no file is open", method);
    return f;
}

void closeThis(duk_context *ctx, duk_idx_t self) {
    self = duk_normalize_index(ctx, self);
    duk_get_prop_string(ctx, self, kFileProperty);
    if (auto *f = static_cast<std::FILE *>(duk_get_pointer(ctx, -1)))
        std::fclose(f);
    duk_pop(ctx);
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, self, kFileProperty);
}

std::string readPath(duk_context *ctx, const std::string &name) {
    const std::string beside = patchFilePath(name, JsInstance::of(ctx).path());
    return isRegularFile(beside) ? beside : name;
}

// Opens NAME on the File at self with its access; false with the reason on the console.
bool openOn(duk_context *ctx, duk_idx_t self, const std::string &name) {
    self = duk_normalize_index(ctx, self);
    closeThis(ctx, self);
    duk_get_prop_string(ctx, self, "access");
    const std::string access = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "read";
    duk_pop(ctx);
    const bool reads = access != "write";
    const std::string path = reads ? readPath(ctx, name) : name;
    // Opened through the host's checks: a pipe, socket, device or folder is refused (never
    // waited on, never emptied), and a link another user planted in a shared folder is not
    // followed; what remains is what the user's own rights allow.
    std::string why;
    const int fd = access == "write" ? maxhost::openRegularFileForWriting(path, false, true, why)
                   : access == "readwrite"
                       ? maxhost::openRegularFileForWriting(path, true, false, why)
                       : maxhost::openRegularFileForReading(path, why);
    std::FILE *f = nullptr;
    if (fd >= 0) {
        f = fdopen(fd, access == "write" ? "wb" : access == "readwrite" ? "r+b" : "rb");
        if (!f) {
            why = std::strerror(errno);
            close(fd);
        }
    }
    duk_push_string(ctx, name.c_str());
    duk_put_prop_string(ctx, self, "filename");
    duk_push_string(ctx, path.c_str());
    duk_put_prop_string(ctx, self, "filepath");
    if (!f) {
        object_error(JsInstance::of(ctx).box(), "File: can't open %s: %s", path.c_str(),
                     why.c_str());
        return false;
    }
    duk_push_pointer(ctx, f);
    duk_put_prop_string(ctx, self, kFileProperty);
    return true;
}

duk_ret_t fileOpen(duk_context *ctx) {
    fileOf(ctx, "open", false);
    duk_push_this(ctx);
    std::string name = duk_is_string(ctx, 0) ? duk_get_string(ctx, 0) : "";
    if (name.empty()) {
        duk_get_prop_string(ctx, -1, "filename");
        name = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
        duk_pop(ctx);
    }
    if (!name.empty())
        openOn(ctx, duk_get_top_index(ctx), name);
    return 0;
}

duk_ret_t fileClose(duk_context *ctx) {
    fileOf(ctx, "close", false);
    duk_push_this(ctx);
    closeThis(ctx, -1);
    return 0;
}

duk_ret_t fileReadline(duk_context *ctx) {
    std::FILE *f = fileOf(ctx, "readline");
    const long most = duk_is_number(ctx, 0) ? wholeNumberAt(ctx, 0) : -1;
    std::string line;
    int c = 0;
    while ((most < 0 || static_cast<long>(line.size()) < most) && (c = std::fgetc(f)) != EOF) {
        if (c == '\n')
            break;
        if (c == '\r') {
            const int next = std::fgetc(f);
            if (next != '\n' && next != EOF)
                std::ungetc(next, f);
            break;
        }
        line += static_cast<char>(c);
    }
    if (c == EOF && line.empty())
        return 0; // undefined at the end, as a loop over the lines expects
    duk_push_lstring(ctx, line.data(), line.size());
    return 1;
}

duk_ret_t writeText(duk_context *ctx, const char *method, bool line_end) {
    std::FILE *f = fileOf(ctx, method);
    duk_size_t n = 0;
    const char *s = duk_safe_to_lstring(ctx, 0, &n);
    std::fwrite(s, 1, n, f);
    if (line_end)
        std::fputc('\n', f);
    return 0;
}

duk_ret_t fileWriteline(duk_context *ctx) {
    return writeText(ctx, "writeline", true);
}
duk_ret_t fileWritestring(duk_context *ctx) {
    return writeText(ctx, "writestring", false);
}

std::vector<unsigned char> readUpTo(std::FILE *f, duk_context *ctx) {
    const double wanted = duk_is_number(ctx, 0) ? duk_get_number(ctx, 0) : 0;
    std::vector<unsigned char> bytes(wanted > 0 ? static_cast<std::size_t>(wanted) : 0);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    return bytes;
}

duk_ret_t fileReadstring(duk_context *ctx) {
    const std::vector<unsigned char> bytes = readUpTo(fileOf(ctx, "readstring"), ctx);
    duk_push_lstring(ctx, reinterpret_cast<const char *>(bytes.data()), bytes.size());
    return 1;
}

// readbytes gives numbers, readchars one-character strings.
duk_ret_t readArray(duk_context *ctx, const char *method, bool chars) {
    const std::vector<unsigned char> bytes = readUpTo(fileOf(ctx, method), ctx);
    duk_push_array(ctx);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (chars)
            duk_push_lstring(ctx, reinterpret_cast<const char *>(&bytes[i]), 1);
        else
            duk_push_uint(ctx, bytes[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
    return 1;
}

duk_ret_t fileReadbytes(duk_context *ctx) {
    return readArray(ctx, "readbytes", false);
}
duk_ret_t fileReadchars(duk_context *ctx) {
    return readArray(ctx, "readchars", true);
}

duk_ret_t writeArray(duk_context *ctx, const char *method) {
    std::FILE *f = fileOf(ctx, method);
    const duk_size_t n = duk_is_array(ctx, 0) ? duk_get_length(ctx, 0) : 0;
    for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx, 0, static_cast<duk_uarridx_t>(i));
        const int byte = duk_is_string(ctx, -1)
                             ? static_cast<unsigned char>(duk_get_string(ctx, -1)[0])
                             : static_cast<int>(duk_to_uint32(ctx, -1) & 0xff);
        std::fputc(byte, f);
        duk_pop(ctx);
    }
    return 0;
}

duk_ret_t fileWritebytes(duk_context *ctx) {
    return writeArray(ctx, "writebytes");
}
duk_ret_t fileWritechars(duk_context *ctx) {
    return writeArray(ctx, "writechars");
}

duk_ret_t fileReset(duk_context *ctx) {
    std::rewind(fileOf(ctx, "reset"));
    return 0;
}

duk_ret_t fileIsopen(duk_context *ctx) {
    duk_push_boolean(ctx, fileOf(ctx, "isopen", false) != nullptr);
    return 1;
}

duk_ret_t filePosition(duk_context *ctx) {
    std::FILE *f = fileOf(ctx, "position", false);
    duk_push_number(ctx, f ? static_cast<double>(std::ftell(f)) : 0);
    return 1;
}

duk_ret_t fileSetPosition(duk_context *ctx) {
    if (std::FILE *f = fileOf(ctx, "position"))
        std::fseek(f, wholeNumberAt(ctx, 0), SEEK_SET);
    return 0;
}

duk_ret_t fileEof(duk_context *ctx) {
    std::FILE *f = fileOf(ctx, "eof", false);
    if (!f) {
        duk_push_number(ctx, 0);
        return 1;
    }
    const long at = std::ftell(f);
    std::fseek(f, 0, SEEK_END);
    const long end = std::ftell(f);
    std::fseek(f, at, SEEK_SET);
    duk_push_number(ctx, static_cast<double>(end));
    return 1;
}

duk_ret_t fileFinalize(duk_context *ctx) {
    closeThis(ctx, 0);
    return 0;
}

duk_ret_t fileConstructor(duk_context *ctx) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "File must be called with new");
    duk_push_this(ctx);
    const duk_idx_t self = duk_get_top_index(ctx);
    markInstance(ctx, self, kFileClassKey);
    duk_push_string(ctx, duk_is_string(ctx, 1) ? duk_get_string(ctx, 1) : "read");
    duk_put_prop_string(ctx, self, "access");
    duk_push_string(ctx, "");
    duk_put_prop_string(ctx, self, "filename");
    duk_push_string(ctx, "");
    duk_put_prop_string(ctx, self, "filepath");
    duk_push_string(ctx, "native");
    duk_put_prop_string(ctx, self, "byteorder");
    duk_push_c_function(ctx, fileFinalize, 1);
    duk_set_finalizer(ctx, self);
    if (duk_is_string(ctx, 0) && *duk_get_string(ctx, 0))
        openOn(ctx, self, duk_get_string(ctx, 0));
    return 0;
}

// Whether the File at `this` reads and writes its numbers in the other order than the machine's.
bool swapsBytes(duk_context *ctx) {
    duk_push_this(ctx);
    duk_get_prop_literal(ctx, -1, "byteorder");
    const std::string order = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "native";
    duk_pop_2(ctx);
    const std::uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    const bool little_machine = first == 1;
    return (order == "big" && little_machine) || (order == "little" && !little_machine);
}

void reverseIf(bool swap, unsigned char *bytes, std::size_t n) {
    for (std::size_t i = 0; swap && i < n / 2; ++i)
        std::swap(bytes[i], bytes[n - 1 - i]);
}

// readint16(COUNT) and the rest: an array of up to COUNT numbers of the type (1 when COUNT is
// left out), fewer at the file's end; a partial number at the end is not read.
template <typename T>
duk_ret_t readNumbers(duk_context *ctx, const char *method) {
    std::FILE *f = fileOf(ctx, method);
    const double wanted = duk_is_number(ctx, 0) ? duk_get_number(ctx, 0) : 1;
    const bool swap = swapsBytes(ctx);
    duk_push_array(ctx);
    duk_uarridx_t count = 0;
    unsigned char bytes[sizeof(T)];
    while (count < wanted && std::fread(bytes, 1, sizeof(T), f) == sizeof(T)) {
        reverseIf(swap, bytes, sizeof(T));
        T v;
        std::memcpy(&v, bytes, sizeof(T));
        duk_push_number(ctx, static_cast<double>(v));
        duk_put_prop_index(ctx, -2, count++);
    }
    return 1;
}

// writeint16(ARRAY or NUMBER) and the rest. Integers keep their low bits, as a C cast does
// (40000 as int16 is -25536).
template <typename T>
void writeNumber(std::FILE *f, bool swap, duk_context *ctx, duk_idx_t i) {
    T v;
    if constexpr (std::is_integral<T>::value)
        v = static_cast<T>(duk_to_int32(ctx, i));
    else
        v = static_cast<T>(duk_to_number(ctx, i));
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    reverseIf(swap, bytes, sizeof(T));
    std::fwrite(bytes, 1, sizeof(T), f);
}

template <typename T>
duk_ret_t writeNumbers(duk_context *ctx, const char *method) {
    std::FILE *f = fileOf(ctx, method);
    const bool swap = swapsBytes(ctx);
    if (!duk_is_array(ctx, 0)) {
        writeNumber<T>(f, swap, ctx, 0);
        return 0;
    }
    const duk_size_t n = duk_get_length(ctx, 0);
    for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx, 0, static_cast<duk_uarridx_t>(i));
        writeNumber<T>(f, swap, ctx, -1);
        duk_pop(ctx);
    }
    return 0;
}

duk_ret_t fileReadint16(duk_context *ctx) {
    return readNumbers<std::int16_t>(ctx, "readint16");
}
duk_ret_t fileReadint32(duk_context *ctx) {
    return readNumbers<std::int32_t>(ctx, "readint32");
}
duk_ret_t fileReadfloat32(duk_context *ctx) {
    return readNumbers<float>(ctx, "readfloat32");
}
duk_ret_t fileReadfloat64(duk_context *ctx) {
    return readNumbers<double>(ctx, "readfloat64");
}
duk_ret_t fileWriteint16(duk_context *ctx) {
    return writeNumbers<std::int16_t>(ctx, "writeint16");
}
duk_ret_t fileWriteint32(duk_context *ctx) {
    return writeNumbers<std::int32_t>(ctx, "writeint32");
}
duk_ret_t fileWritefloat32(duk_context *ctx) {
    return writeNumbers<float>(ctx, "writefloat32");
}
duk_ret_t fileWritefloat64(duk_context *ctx) {
    return writeNumbers<double>(ctx, "writefloat64");
}

struct Method {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

constexpr Method kMethods[] = {
    {"open", fileOpen, 1},
    {"close", fileClose, 0},
    {"readline", fileReadline, 1},
    {"writeline", fileWriteline, 1},
    {"readstring", fileReadstring, 1},
    {"writestring", fileWritestring, 1},
    {"readbytes", fileReadbytes, 1},
    {"writebytes", fileWritebytes, 1},
    {"readchars", fileReadchars, 1},
    {"writechars", fileWritechars, 1},
    {"readint16", fileReadint16, 1},
    {"readint32", fileReadint32, 1},
    {"readfloat32", fileReadfloat32, 1},
    {"readfloat64", fileReadfloat64, 1},
    {"writeint16", fileWriteint16, 1},
    {"writeint32", fileWriteint32, 1},
    {"writefloat32", fileWritefloat32, 1},
    {"writefloat64", fileWritefloat64, 1},
    {"reset", fileReset, 0},
};

void defineAccessor(duk_context *ctx, const char *name, duk_c_function get, duk_c_function set) {
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, get, 0);
    duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE;
    if (set) {
        duk_push_c_function(ctx, set, 1);
        flags |= DUK_DEFPROP_HAVE_SETTER;
    }
    // The prototype is under the key and the getter (and the setter).
    duk_def_prop(ctx, set ? -4 : -3, flags);
}

} // namespace

void installFileClass(duk_context *ctx) {
    duk_push_c_function(ctx, fileConstructor, DUK_VARARGS);
    duk_push_object(ctx);
    for (const Method &m : kMethods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    defineAccessor(ctx, "isopen", fileIsopen, nullptr);
    defineAccessor(ctx, "position", filePosition, fileSetPosition);
    defineAccessor(ctx, "eof", fileEof, nullptr);
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, "File");
}

} // namespace maxhost_tool
