/*
 * Hands every caller the same stream, built at first use.
 */
#include "game/world/EnemyRandom.hpp"

namespace korvane {

kv::RandomStream& enemyRandom() {
    static kv::RandomStream stream;
    return stream;
}

}  // namespace korvane
