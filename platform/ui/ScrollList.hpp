#pragma once
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {

class GameObject;

// A column of equal rows in a window too short for all of them. The rows are this object's
// children, top down, `rowHeight` reference pixels apart; the list shows the `visibleRows` that
// fit from `first()` on and hides the others, so a row is either whole on screen or not there.
//
// While the list is shown and nothing covers it, it moves by whole rows: the mouse wheel over
// it, a drag inside it (mouse or finger), and the arrow keys (a pad's D-pad arrives as arrows),
// Page Up / Page Down, Home and End. An optional thumb shows where the window is: it is sized
// and moved along its parent, the track, which shows only while some rows do not fit.
class ScrollList : public Component {
public:
    float rowHeight = 40;
    size_t visibleRows = 10;
    size_t rowsPerNotch = 3;
    bool keys = true;
    Ref<GameObject> thumb;

    size_t first() const { return first_; }
    size_t rowCount() const;
    void scrollTo(size_t row);  // the first row shown, held within the rows there are
    // Brings a row into view if it is not: centred, so its neighbours show around it.
    void showRow(size_t row);

    void lateUpdate() override;

private:
    void readInput();
    bool reachable(glm::vec2 pixel) const;  // the list is what the pointer would hit there
    void place();
    void placeThumb(size_t rows);

    size_t first_ = 0;
    bool dragging_ = false;
    float dragFrom_ = 0;
    size_t dragFirst_ = 0;
};

}  // namespace kv
