/*
 * Converts between URL-encoded form text and an ordered list of name and value pairs. Parsing cuts
 * the body at "&", splits each pair at its first "=", checks raw sizes, then decodes both halves;
 * one bad pair rejects the whole body. Encoding escapes names and values before joining them, so
 * their own "&" and "=" cannot be taken for separators.
 */
#include "server/Form.hpp"

namespace korvane::server {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// On false, out holds whatever was decoded before the bad escape, so callers must discard it.
bool percentDecode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            if (i + 2 >= in.size()) return false;
            const int hi = hexDigit(in[i + 1]);
            const int lo = hexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // "%2F" gives 2 * 16 + 15 = 47, the byte for "/".
            out.push_back(char(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

std::optional<Form> Form::parse(std::string_view body, const Limits& limits) {
    Form form;
    if (body.empty()) return form;
    size_t start = 0;
    // Equality lets "a=1&" reach the empty pair after its last "&" with start at 4, the body size.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            if (end == body.size()) break;  // a trailing "&" is harmless
            return std::nullopt;
        }
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        if (form.fields_.size() == limits.maxFields) return std::nullopt;
        std::string name, value;
        // A decoded byte takes at most three raw characters, hence the factor of 3 below.
        const std::string_view rawValue = pair.substr(eq + 1);
        // Checked before decoding too, so a huge value is never copied.
        if (eq > limits.maxValueBytes || rawValue.size() > 3 * limits.maxValueBytes) return std::nullopt;
        if (!percentDecode(pair.substr(0, eq), name) || !percentDecode(rawValue, value)) return std::nullopt;
        // Duplicates are compared after decoding, so "a" and "%61" count as the same name and are
        // refused.
        if (value.size() > limits.maxValueBytes || form.find(name)) return std::nullopt;
        form.fields_.emplace_back(std::move(name), std::move(value));
        if (end == body.size()) break;
    }
    return form;
}

// The pointer refers into fields_, so it must not outlive this Form.
const std::string* Form::find(std::string_view name) const {
    for (const auto& [n, v] : fields_)
        if (n == name) return &v;
    return nullptr;
}

std::string Form::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps c >> 4 within 0 to 15; a negative char would index outside kHex.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string Form::encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out.push_back('&');
        out += escape(name);
        out.push_back('=');
        out += escape(value);
    }
    return out;
}

}  // namespace korvane::server
