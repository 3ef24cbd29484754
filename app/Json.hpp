#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace korvane {

// A small streaming JSON writer for the state dump: objects and arrays are opened and closed in
// order, commas are placed by the writer. Inside an object every field has its key, the empty one
// too; inside an array the key is ignored. Text that is not UTF-8 comes out with U+FFFD in place
// of each bad byte, so the output is JSON whatever the saved state holds.
class Json {
public:
    Json& beginObject(std::string_view key = {});
    Json& endObject();
    Json& beginArray(std::string_view key = {});
    Json& endArray();
    Json& field(std::string_view key, std::string_view value);
    Json& field(std::string_view key, const char* value) { return field(key, std::string_view(value)); }
    Json& field(std::string_view key, const std::string& value) { return field(key, std::string_view(value)); }
    Json& field(std::string_view key, double value);
    Json& field(std::string_view key, float value);  // shortest text that reads back as the float
    Json& field(std::string_view key, long long value);
    Json& field(std::string_view key, int value) { return field(key, (long long)value); }
    Json& field(std::string_view key, unsigned long long value) { return field(key, (long long)value); }
    Json& field(std::string_view key, bool value);
    Json& field(std::string_view key, const glm::vec3& v);
    Json& field(std::string_view key, const glm::vec4& v);
    const std::string& str() const { return out_; }

private:
    void key(std::string_view k);
    void quoted(std::string_view s);
    std::string out_;
    std::vector<bool> inArray_;  // one per open container
    bool needComma_ = false;
};

}  // namespace korvane
