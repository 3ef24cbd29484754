#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::server {

// A URL-encoded form, fields in the order they came. Decoding is strict: a bad escape, a field
// without "=", a repeated field or anything over the limits refuses the whole form, so a request
// that is not exactly what the game sends changes nothing.
class Form {
public:
    struct Limits {
        size_t maxFields = 32;
        size_t maxValueBytes = 256;
    };

    static std::optional<Form> parse(std::string_view body, const Limits& limits);
    static std::optional<Form> parse(std::string_view body) { return parse(body, Limits{}); }

    // Nothing when the field is absent.
    const std::string* find(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

    // Encodes fields in the given order; the client's side of the same format.
    static std::string encode(const std::vector<std::pair<std::string, std::string>>& fields);
    static std::string escape(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// "+" is a space and "%XX" a byte; anything else is taken as it is. False on a broken escape.
bool percentDecode(std::string_view in, std::string& out);

}  // namespace korvane::server
