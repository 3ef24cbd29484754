/*
 * Expands the header's name lists into static constexpr arrays, so the returned spans stay valid
 * and new names join by themselves.
 */
#include "game/state/SceneNames.hpp"

namespace korvane {

std::span<const Tag> allTags() {
#define KORVANE_LIST(t) tags::t,
    static constexpr Tag all[] = {KORVANE_TAGS(KORVANE_LIST)};
#undef KORVANE_LIST
    return all;
}

std::span<const ObjectName> allObjectNames() {
#define KORVANE_LIST(n) names::n,
    static constexpr ObjectName all[] = {KORVANE_OBJECT_NAMES(KORVANE_LIST)};
#undef KORVANE_LIST
    return all;
}

}  // namespace korvane
