/*
 * Holds the table of levels and the index of the chosen one. Indices are clamped on the way in, so
 * 7 picks level 2 and -1 picks level 0, and current() can read the table without a check.
 */
#include "platform/render/QualitySettings.hpp"

#include <algorithm>

namespace kv {

namespace {
// A row's position is its level number, and names() lists the rows in the same order.
const QualityLevel kLevels[] = {
    {"Low", 1.0f, 0, false, 0.5f},
    {"Medium", 1.0f, 2, true, 0.75f},
    {"High", 1.0f, 4, true, 1.0f},
};
constexpr int kCount = int(std::size(kLevels));
int g_level = 0;
}  // namespace

void QualitySettings::setQualityLevel(int level) { g_level = std::clamp(level, 0, kCount - 1); }
int QualitySettings::qualityLevel() { return g_level; }
const QualityLevel& QualitySettings::current() { return kLevels[g_level]; }
const QualityLevel& QualitySettings::level(int i) { return kLevels[std::clamp(i, 0, kCount - 1)]; }
int QualitySettings::levelCount() { return kCount; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const auto& l : kLevels) out.push_back(l.name);
    return out;
}

}  // namespace kv
