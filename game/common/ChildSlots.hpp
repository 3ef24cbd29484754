#pragma once
#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvane {

namespace slots {
constexpr std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
// Walks "Back, Shield, Looks = 4" as the enum counts it: each item's value and name.
template <class Visit>
constexpr void walk(std::string_view list, Visit visit) {
    size_t value = 0;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const size_t eq = item.find('=');
        if (eq != std::string_view::npos) {
            value = 0;
            for (char c : trimmed(item.substr(eq + 1))) value = value * 10 + size_t(c - '0');
        }
        if (visit(value, trimmed(item.substr(0, eq)))) return;
        ++value;
    }
}
constexpr std::string_view nameOf(std::string_view list, size_t slot) {
    std::string_view found = "?";
    walk(list, [&](size_t value, std::string_view name) {
        if (value == slot) found = name;
        return value == slot;
    });
    return found;
}
}  // namespace slots

// An enum declared with KORVANE_CHILD_SLOTS.
template <class T>
concept ChildSlot = std::is_enum_v<T> && requires(T slot) {
    { slotName(slot) } -> std::convertible_to<std::string_view>;
};

// Every slot of a child-slot enum, in order: what the wiring tests and the fixtures walk.
template <ChildSlot Slot>
std::vector<Slot> allSlots() {
    std::vector<Slot> all;
    slots::walk(slotList(Slot{}), [&](size_t value, std::string_view) {
        all.push_back(Slot(value));
        return false;
    });
    return all;
}

}  // namespace korvane

// The children a component reads by position, declared beside the component:
//     KORVANE_CHILD_SLOTS(NoticeChild, Back, Shield, Boot, Cloud, Wings, Countdown)
// Each slot's name is the name its builder gives that child, so the wiring tests can check that
// the scene and the component agree. A slot may give its position (Looks = 4) when the children
// before it are nobody's business.
#define KORVANE_CHILD_SLOTS(Enum, ...)                                 \
    enum class Enum : size_t { __VA_ARGS__ };                          \
    constexpr std::string_view slotList(Enum) { return #__VA_ARGS__; } \
    constexpr std::string_view slotName(Enum slot) { return ::korvane::slots::nameOf(slotList(slot), size_t(slot)); }
