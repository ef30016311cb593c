// The hash of names that files and scripts choose (box names, box ids): keyed per process
// with a random key, so that no set of names written in advance lands in one slot of a table.
#ifndef MAXHOST_TOOL_NAME_HASH_H
#define MAXHOST_TOOL_NAME_HASH_H

#include <cstddef>
#include <string>
#include <string_view>

namespace maxhost_tool {

struct NameHash {
    std::size_t operator()(std::string_view name) const;
    std::size_t operator()(const std::string &name) const {
        return (*this)(std::string_view(name));
    }
};

} // namespace maxhost_tool

#endif
