/*
 * Keeps a process-wide list of live anchors: each constructor appends its object and each
 * destructor erases it, so no dangling pointers remain.
 */
#include "platform/ui/WorldAnchor.hpp"

#include <algorithm>

namespace kv {

namespace {
std::vector<WorldAnchor*>& registry() {
    static std::vector<WorldAnchor*> r;
    return r;
}
}  // namespace

WorldAnchor::WorldAnchor() { registry().push_back(this); }
WorldAnchor::~WorldAnchor() { std::erase(registry(), this); }
const std::vector<WorldAnchor*>& WorldAnchor::all() { return registry(); }

}  // namespace kv
