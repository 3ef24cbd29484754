#include "game/player/ListNotifiationsHorizontal.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Key.hpp"

namespace korvane {

void ListNotifiationsHorizontal::start() { increasePos = 70; }

kv::GameObject* ListNotifiationsHorizontal::cloneNotice() {
    if (!notificationEnemies) return nullptr;
    kv::GameObject& notice = kv::instantiate(notificationEnemies, &gameObject());
    newNotif = notice;
    return &notice;
}

void ListNotifiationsHorizontal::CloneUiInformation() {
    kv::GameObject* notice = cloneNotice();
    if (!notice) return;
    listNotif.insert(listNotif.begin(), notice);
    notice->name = namePrefix + std::to_string(listCount);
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
        notice->transform().localPosition -= newPosY;
    }
    kv::destroy(*notice, kLifetime);
}

void ListNotifiationsHorizontal::DisableNotificationOfBoost() { kv::destroy(newNotif.get()); }

void ListNotifiationsHorizontal::CloneUiInformationSpell() {
    kv::GameObject* notice = cloneNotice();
    if (!notice) return;
    listSpell.insert(listSpell.begin(), notice);
    increasePos = 70;
    newPos += 70;
    newPosY = {0, newPos, 0};
    notice->transform().localPosition += newPosY;
}

void ListNotifiationsHorizontal::update() {
    std::erase_if(listNotif, [](const kv::Ref<kv::GameObject>& n) { return !n; });
    if (listNotif.empty()) {
        listCount = 0;
        newPos = 0;
    }
    if (int(listNotif.size()) > maxList) listNotif.erase(listNotif.begin() + maxList);
    if (!ButtonKey.empty())
        if (kv::Key key = kv::keyFromName(ButtonKey); key != kv::Key::None && kv::Input::getKeyDown(key))
            CloneUiInformation();
}

}  // namespace korvane
