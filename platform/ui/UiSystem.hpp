#pragma once
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/System.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/render/UiDrawList.hpp"
#include "platform/ui/UiFrame.hpp"

namespace kv {

class Button;
class Canvas;
class Dropdown;
class InputField;
class InputSystem;
class Selectable;
class WorldAnchor;

// Runs the interface. In beginFrame (add it after the InputSystem, so it sees this frame's
// input) it lays out every shown interface object, hit-tests the pointers against them and
// sends the pointer events; in render (add it before the renderer, which reads drawList()) it
// builds the draw list.
//
// Order: world-anchored labels first (farthest first), then canvases by sortOrder; within a
// tree an object is drawn after its parent and before its children, children in sibling order,
// and an open drop-down's list on top of everything. Inactive objects and what lies below them
// are skipped. The pointer finds the topmost object whose elements catch it (images and
// controls, not labels) unless its UiRect has raycastTarget off.
//
// Pointers: each finger is its own pointer, so a stick and a button can be held together; the
// mouse is one more when no finger drives the primary pointer. Down goes to the target (the
// nearest object at or above the hit that has a control, else the hit object), up to the
// object that got the down, click to it too when the pointer comes up over it again. Events go
// to every enabled component of the target through Component::onPointerDown/Up/Click.
class UiSystem : public System {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current();

    // Off in headless runs: nothing would draw the list, and building it is most of a frame.
    bool drawing = true;

    void beginFrame() override;
    void render() override;
    void sceneLoaded() override;

    const UiDrawList& drawList() const { return drawList_; }
    void buildDrawList();

    // The topmost object at a pixel (origin bottom left) that catches the pointer, before the
    // event goes up to its control; null over nothing.
    GameObject* hitTest(glm::vec2 pixel);
    // A shown, interactable button bound to the operation (the frontmost if several), or null.
    Button* findButtonFor(std::string_view operation);
    // The same for any control (slider, drop-down, text field, button).
    Selectable* findControlFor(std::string_view operation);
    // The operations of every shown, interactable button, back to front (soaks press them at random).
    void shownOperations(std::vector<std::string>& out);
    // Presses the button as a pointer would: down, up and click at its centre. False if it is
    // not shown or not interactable.
    bool click(Button& button);

    InputField* focusedField() const;
    void focus(InputField* field);  // null ends the current edit
    Dropdown* openDropdown() const;

    // Used by the controls.
    void dropdownOpened(Dropdown& d);
    void fieldLeft(InputField& f);

private:
    static constexpr int kBlocker = -2;
    struct Node {
        GameObject* object = nullptr;  // null for the open list's blocker and items
        UiFrame frame;
        ScreenRect rect;
        bool catches = false;
        int item = -1;  // open list: kBlocker or an item index
    };
    struct Track {
        int id = INT_MIN;
        Ref<GameObject> target;
        Ref<Selectable> control;
        glm::vec2 press{0}, last{0};
        int item = -1;  // went down on this list item
    };
    enum class Phase { Down, Up, Click };

    void layout();
    // The pointers need this frame's layout only when one of them is down; a frame without a
    // press (every headless frame that clicks nothing) lays nothing out.
    void layoutForPointers();
    void closeStaleDropdown();
    void findWorldRoots();
    void findCanvasRoots();
    void walk(GameObject& o, const UiFrame& f);
    void addNode(GameObject& o, const UiFrame& f);
    int hitIndex(glm::vec2 p) const;
    static bool catchesPointer(const GameObject& o);
    // What hitIndex would find after a layout, without one where that can be spared.
    GameObject* frontmostAt(glm::vec2 p);
    GameObject* frontmostIn(GameObject& o, const UiFrame& f, glm::vec2 p);
    GameObject* targetOf(GameObject* hit) const;

    void pointers(const InputSystem& in);
    void hover(glm::vec2 p);
    void textEntry(const InputSystem& in);
    void down(int id, glm::vec2 p);
    void held(int id, glm::vec2 p);
    void up(int id, glm::vec2 p, bool click);
    Track* track(int id);
    void send(GameObject& target, Phase phase, const PointerEvent& e);
    void clicked(GameObject& target, const PointerEvent& e);
    void closeDropdown();

    std::vector<Node> nodes_;
    bool laidOutForPointers_ = false;
    std::vector<std::pair<float, WorldAnchor*>> worldRoots_;
    std::vector<Canvas*> canvasRoots_;
    std::array<Track, 12> tracks_{};
    Ref<InputField> focused_;
    Ref<Selectable> hovered_;
    Ref<Dropdown> open_;
    UiDrawList drawList_;
    UiSystem* previous_ = nullptr;
};

}  // namespace kv
