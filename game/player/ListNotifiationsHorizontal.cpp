#include "game/player/ListNotifiationsHorizontal.hpp"

#include <algorithm>
#include <cstdio>

#include "game/common/FirstState.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Key.hpp"

namespace korvane {

void removeNotice(kv::GameObject* notice, float delay) { worldDestroy(notice, delay); }

void ListNotifiationsHorizontal::start() {
    increasePos = 70;
    // The list is cut back to maxList each frame; room for a few more arriving in one frame.
    listNotif.reserve(size_t(std::max(maxList, 0)) + 4);
    // The notices join the strip as children, as many at once as the run builds ahead, and one more.
    if (notificationEnemies) gameObject().reserveChildren(gameObject().childCount() + clonesAhead(notificationEnemies.name) + 1);
}

kv::GameObject* ListNotifiationsHorizontal::cloneNotice() {
    if (!notificationEnemies) return nullptr;
    // Notices come and go all through a fight: they are pooled, and a reused one is put back
    // to how its template built it before its new owner shows its icons.
    kv::GameObject& notice = worldCloneUnder(notificationEnemies, gameObject());
    // A clone without FirstState is new, so its state is recorded before a caller alters it.
    if (auto* first = notice.getComponent<FirstState>())
        first->restore();
    else
        notice.addComponent<FirstState>().remember();
    newNotif = notice;
    return &notice;
}

void ListNotifiationsHorizontal::CloneUiInformation() {
    kv::GameObject* notice = cloneNotice();
    if (!notice) return;
    listNotif.insert(listNotif.begin(), notice);
    // Written into the name's own room (a pooled notice keeps it), not through a new string.
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%d", listCount);
    notice->name.assign(namePrefix).append(digits, size_t(std::max(n, 0)));
    listCount += 1;
    if (listCount > maxList) {
        listCount = 0;
        newPos = 0;
    } else if (listNotif.size() == 1) {
        newPos = 0;
        increasePos = 0;
    } else {
        increasePos = 70;
        newPos += 70;
        newPosY = {0, newPos, 0};
        notice->transform().setLocalPosition(notice->transform().localPosition() - newPosY);
    }
    removeNotice(notice, kLifetime);
}

void ListNotifiationsHorizontal::DisableNotificationOfBoost() { removeNotice(newNotif.get()); }

void ListNotifiationsHorizontal::CloneUiInformationSpell() {
    kv::GameObject* notice = cloneNotice();
    if (!notice) return;
    listSpell.insert(listSpell.begin(), notice);
    increasePos = 70;
    newPos += 70;
    newPosY = {0, newPos, 0};
    notice->transform().setLocalPosition(notice->transform().localPosition() + newPosY);
}

void ListNotifiationsHorizontal::update() {
    std::erase_if(listNotif, [](const kv::Ref<kv::GameObject>& n) { return !n; });
    if (listNotif.empty()) {
        listCount = 0;
        newPos = 0;
    }
    // Only the list entry goes; the notice stays until its own timer ends.
    if (int(listNotif.size()) > maxList) listNotif.erase(listNotif.begin() + maxList);
    if (!ButtonKey.empty())
        if (kv::Key key = kv::keyFromName(ButtonKey); key != kv::Key::None && kv::Input::getKeyDown(key))
            CloneUiInformation();
}

}  // namespace korvane
