/*
 * Builds JSON text by appending to one string as calls arrive. A stack remembers whether each open
 * container is an array, and one flag remembers whether the next value needs a comma; each value
 * passes through the same key step, which reads both. Since nothing is buffered or reordered,
 * every begin needs its matching end, innermost first.
 */
#include "app/Json.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Quote.hpp"

namespace korvane {

void Json::quoted(std::string_view s) {
    out_ += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const size_t n = kv::utf8SequenceLength(s.substr(i));
        // Length 0 marks a byte that starts no valid sequence; stepping over that byte alone lets
        // the text after it be read normally.
        if (n == 0) {
            out_ += "\\ufffd";
            ++i;
            continue;
        }
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (c < 0x20)
                    out_ += fmt::format("\\u{:04x}", c);
                else
                    out_.append(s.substr(i, n));
        }
        i += n;
    }
    out_ += '"';
}

// With no container open, or inside an array, only the comma is written.
void Json::key(std::string_view k) {
    if (needComma_) out_ += ',';
    needComma_ = true;
    if (!inArray_.empty() && !inArray_.back()) {
        quoted(k);
        out_ += ':';
    }
}

Json& Json::beginObject(std::string_view k) {
    key(k);
    out_ += '{';
    // Pushed after key(), which must still see the parent's kind to decide whether this object
    // gets a key.
    inArray_.push_back(false);
    needComma_ = false;
    return *this;
}
Json& Json::endObject() {
    out_ += '}';
    inArray_.pop_back();
    // The closed container is itself a value of its parent, so a sibling after it needs a comma.
    needComma_ = true;
    return *this;
}
Json& Json::beginArray(std::string_view k) {
    key(k);
    out_ += '[';
    inArray_.push_back(true);
    needComma_ = false;
    return *this;
}
Json& Json::endArray() {
    out_ += ']';
    inArray_.pop_back();
    needComma_ = true;
    return *this;
}
Json& Json::field(std::string_view k, std::string_view v) {
    key(k);
    quoted(v);
    return *this;
}
Json& Json::field(std::string_view k, double v) {
    key(k);
    // JSON has no NaN or infinity, so both become null.
    out_ += std::isfinite(v) ? fmt::format("{}", v) : std::string("null");
    return *this;
}
// Kept apart from double: 0.1f widened to double would print as 0.10000000149011612.
Json& Json::field(std::string_view k, float v) {
    key(k);
    out_ += std::isfinite(v) ? fmt::format("{}", v) : std::string("null");
    return *this;
}
Json& Json::field(std::string_view k, long long v) {
    key(k);
    out_ += std::to_string(v);
    return *this;
}
Json& Json::field(std::string_view k, bool v) {
    key(k);
    out_ += v ? "true" : "false";
    return *this;
}
Json& Json::field(std::string_view k, const glm::vec3& v) {
    beginArray(k);
    field({}, v.x).field({}, v.y).field({}, v.z);
    return endArray();
}
Json& Json::field(std::string_view k, const glm::vec4& v) {
    beginArray(k);
    field({}, v.x).field({}, v.y).field({}, v.z).field({}, v.w);
    return endArray();
}

}  // namespace korvane
