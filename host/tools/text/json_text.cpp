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
// an integer too large for a long is an error instead of a float.
class Builder : public nlohmann::json_sax<Json> {
    static constexpr std::size_t kLinearKeys = 8;
    using KeyIndex = std::unordered_map<std::string, std::size_t, maxhost::SeededStringHash>;
    struct Frame {
        Json *value;
        std::unique_ptr<KeyIndex> keys; // made once the object holds kLinearKeys keys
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
            return too_large(std::to_string(v));
        return add(Json(static_cast<number_integer_t>(v)));
    }
    bool number_float(number_float_t v, const string_t &raw) override {
        if (raw.find_first_of(".eE") == string_t::npos)
            return too_large(raw);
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
    // Adds a value where the parser stands and answers where it went. A container is filled
    // before its parent grows again, so the pointers on the stack stay valid.
    Json *place(Json &&v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame &frame = stack_.back();
        Json &top = *frame.value;
        if (top.is_object()) {
            Json &slot = slot_for_key(frame);
            slot = std::move(v);
            return &slot;
        }
        top.push_back(std::move(v));
        return &top.back();
    }
    // The slot of the key in the open object: a repeated key keeps its place and takes the
    // later value. The library's ordered object finds a key by walking its keys, which is
    // quadratic in the keys of one object; past a few keys they are found by hash instead.
    // The index lives only while its object is open.
    Json &slot_for_key(Frame &frame) {
        auto &object = frame.value->get_ref<Json::object_t &>();
        if (!frame.keys) {
            for (auto &member : object)
                if (member.first == key_)
                    return member.second;
            if (object.size() < kLinearKeys) {
                object.emplace_back(std::move(key_), Json());
                return object.back().second;
            }
            frame.keys = std::make_unique<KeyIndex>();
            frame.keys->reserve(object.size() * 2);
            for (std::size_t i = 0; i < object.size(); ++i)
                frame.keys->emplace((object.begin() + static_cast<std::ptrdiff_t>(i))->first, i);
        }
        const auto known = frame.keys->try_emplace(key_, object.size());
        if (!known.second)
            return (object.begin() + static_cast<std::ptrdiff_t>(known.first->second))->second;
        object.emplace_back(std::move(key_), Json());
        return object.back().second;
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
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
    bool too_large(const std::string &raw) {
        error = "integer outside the 64-bit range: " + raw;
        return false;
    }

    Json &root_;
    std::vector<Frame> stack_;
    std::string key_;
};

} // namespace

bool parse_json_object(const std::string &text, Json &out, std::string &error) {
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

const Json &empty_json_object() {
    static const Json *empty = new Json(Json::object());
    return *empty;
}

std::string compact_json(const Json &value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace maxhost_tool
