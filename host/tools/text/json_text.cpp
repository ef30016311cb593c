#include "text/json_text.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "maxhost/seeded_hash.h"

namespace maxhost_tool {

namespace {

// Builds the value like the library's own parser, but sees each number's raw text, so that
// an integer too large for a long is an error instead of a float. The members of each open
// container gather in a buffer kept for its depth and reused by every container at that depth,
// and move into the container when it closes, in one allocation of the exact size: a file of a
// million boxes would otherwise grow every box's object and array step by step, and leave the
// freed steps behind in the allocator.
class Builder : public nlohmann::json_sax<Json> {
    static constexpr std::size_t kLinearKeys = 8;
    using KeyIndex = std::unordered_map<std::string, std::size_t, maxhost::SeededStringHash>;
    using Member = std::pair<std::string, Json>;
    struct Frame {
        Json *value;
        std::unique_ptr<KeyIndex> keys; // made once the object holds kLinearKeys keys
    };
    // The members of the open container at one depth.
    struct Gathered {
        std::vector<Member> members; // of an object
        std::vector<Json> elements;  // of an array
    };

public:
    static constexpr std::size_t kMaxNesting = 512;
    explicit Builder(Json &root) : root_(root) {}
    std::string error;

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool v) override { return add(Json(v)); }
    bool number_integer(number_integer_t v) override { return add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return tooLarge(std::to_string(v));
        return add(Json(static_cast<number_integer_t>(v)));
    }
    bool number_float(number_float_t v, const string_t &raw) override {
        if (raw.find_first_of(".eE") == string_t::npos)
            return tooLarge(raw);
        return add(Json(v));
    }
    bool string(string_t &v) override { return add(Json(std::move(v))); }
    bool binary(binary_t &) override { return add(Json(nullptr)); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t &k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &,
                     const nlohmann::detail::exception &e) override {
        // The library's texts start with an id such as "[json.exception.parse_error.101] ",
        // which tells a script's author nothing.
        error = e.what();
        const std::size_t id_end = error.find("] ");
        if (error.compare(0, 1, "[") == 0 && id_end != std::string::npos)
            error.erase(0, id_end + 2);
        return false;
    }

private:
    // Adds a value where the parser stands and answers where it went. A container's buffer
    // grows only while it is the innermost open one, so the pointers on the stack stay valid.
    Json *place(Json &&v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame &frame = stack_.back();
        Gathered &gathered = gathered_[stack_.size() - 1];
        if (frame.value->is_object()) {
            Json &slot = slotForKey(frame, gathered.members);
            slot = std::move(v);
            return &slot;
        }
        gathered.elements.push_back(std::move(v));
        return &gathered.elements.back();
    }
    // The slot of the key in the open object: a repeated key keeps its place and takes the
    // later value. Finding a key by walking the keys is quadratic in the keys of one object;
    // past a few keys they are found by hash instead. The index lives only while its object is
    // open.
    Json &slotForKey(Frame &frame, std::vector<Member> &members) {
        if (!frame.keys) {
            for (auto &member : members)
                if (member.first == key_)
                    return member.second;
            if (members.size() < kLinearKeys) {
                members.emplace_back(std::move(key_), Json());
                return members.back().second;
            }
            frame.keys = std::make_unique<KeyIndex>();
            frame.keys->reserve(members.size() * 2);
            for (std::size_t i = 0; i < members.size(); ++i)
                frame.keys->emplace(members[i].first, i);
        }
        const auto known = frame.keys->try_emplace(key_, members.size());
        if (!known.second)
            return members[known.first->second].second;
        members.emplace_back(std::move(key_), Json());
        return members.back().second;
    }
    bool add(Json &&v) {
        place(std::move(v));
        return true;
    }
    bool open(Json &&v) {
        // Values are copied and freed by recursion further on, so a text nesting deeper than
        // any real data is refused here rather than exhausting the stack there.
        if (stack_.size() >= kMaxNesting) {
            error = "JSON nested deeper than " + std::to_string(kMaxNesting) + " levels";
            return false;
        }
        Json *opened = place(std::move(v));
        stack_.push_back(Frame{opened, nullptr});
        if (gathered_.size() < stack_.size())
            gathered_.emplace_back();
        return true;
    }
    // Moves the gathered members into the container, leaving the buffer empty for the next
    // container at this depth.
    bool close() {
        Json &value = *stack_.back().value;
        Gathered &gathered = gathered_[stack_.size() - 1];
        if (value.is_object()) {
            auto &object = value.get_ref<Json::object_t &>();
            object.reserve(gathered.members.size());
            for (Member &m : gathered.members)
                object.emplace_back(std::move(m.first), std::move(m.second));
            gathered.members.clear();
        } else {
            auto &array = value.get_ref<Json::array_t &>();
            array.reserve(gathered.elements.size());
            for (Json &e : gathered.elements)
                array.push_back(std::move(e));
            gathered.elements.clear();
        }
        stack_.pop_back();
        return true;
    }
    bool tooLarge(const std::string &raw) {
        error = "integer outside the 64-bit range: " + raw;
        return false;
    }

    Json &root_;
    std::vector<Frame> stack_;
    std::vector<Gathered> gathered_; // by depth
    std::string key_;
};

} // namespace

bool parseJsonObject(const std::string &text, Json &out, std::string &error) {
    out = Json();
    Builder builder(out);
    bool ok = Json::sax_parse(text, &builder);
    if (!ok) {
        error = builder.error.empty() ? "bad JSON" : builder.error;
        return false;
    }
    if (!out.is_object()) {
        error = "the JSON text is not an object";
        return false;
    }
    return true;
}

const Json &emptyJsonObject() {
    static const Json *empty = new Json(Json::object());
    return *empty;
}

std::string compactJson(const Json &value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace maxhost_tool
