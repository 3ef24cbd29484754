/*
 * Builds insert and update forms as ordered lists of name and value, which a test can alter before
 * encode() turns them into a request body. The helpers take the list by value and return the
 * result, so one base form can serve many cases.
 */
#pragma once
// The game's two forms, built field by field so a test can change, drop or add one.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/Form.hpp"
#include "server/Storage.hpp"

namespace korvane::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Without a secret the field is left out altogether, not sent empty.
inline Fields insertFields(const std::string& name, long distance = 0, std::optional<std::string> secret = {}) {
    Fields f{{"adduserid", "0"}, {"addusername", name}, {"adddistance", std::to_string(distance)}};
    for (const auto& c : server::kCounterFields) f.emplace_back(std::string(c.formField), "0");
    if (secret) f.emplace_back("addsecret", *secret);
    return f;
}

inline Fields updateFields(const std::string& name, long distance, std::optional<std::string> secret = {},
                           const std::string& email = "player@example.org", int counter = 0) {
    Fields f{{"addusername", name}, {"addemailplayer", email}, {"adddistance", std::to_string(distance)}};
    for (const auto& c : server::kCounterFields) f.emplace_back(std::string(c.formField), std::to_string(counter));
    f.emplace_back("wherefield", "username");
    // The name goes in twice, here and as addusername. A test that wants another account must
    // change both, because the server answers 400 when they differ.
    f.emplace_back("wherecondition", name);
    if (secret) f.emplace_back("addsecret", *secret);
    return f;
}

// Replaces the first field of that name in place or appends a new one, so it cannot make a
// repeated field.
inline Fields with(Fields f, const std::string& name, const std::string& value) {
    for (auto& [n, v] : f)
        if (n == name) {
            v = value;
            return f;
        }
    f.emplace_back(name, value);
    return f;
}

inline Fields without(Fields f, const std::string& name) {
    std::erase_if(f, [&](const auto& p) { return p.first == name; });
    return f;
}

inline std::string encode(const Fields& f) { return server::Form::encode(f); }

// Well formed at 32 characters; a wrong secret of the same length is refused with 403, a malformed
// one with 400.
inline const std::string kSecret = "k3Wr9s1jU0o0ArJj9jTeRj5cOcP9fMsC";

}  // namespace korvane::testing
