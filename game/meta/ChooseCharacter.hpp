#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// A simpler four-slot chooser with no prices of its own: it shows the slot's model, name and
// price text, and stores the choice for the first two slots only.
class ChooseCharacter : public kv::Component {
public:
    static constexpr glm::vec3 kShowAt{1, 0.5f, 3.5f};

    int amountCharacter = 4;
    int chooseNumber = 0;
    int choosedNumber = 0;
    std::vector<kv::Prefab> Characters;
    kv::Ref<kv::GameObject> character;
    std::vector<kv::Ref<kv::GameObject>> characterListed;
    kv::Ref<kv::Text> nameText, priceText;
    std::vector<std::string> characterName, priceCharacter;
    std::vector<kv::Ref<kv::GameObject>> characterButton, buyButton;
    std::vector<kv::Ref<kv::Image>> selectedIcon;  // two

    void start() override;
    void chooseCharacter(int chooseOne);
};

}  // namespace korvane
