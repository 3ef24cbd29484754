/*
 * Keeps the community panel hidden until it is asked for, and passes the two addresses to the
 * platform's opener unchanged.
 */
#include "game/meta/ComunityAW.hpp"

#include "game/common/SceneRefs.hpp"
#include "platform/services/AddressOpener.hpp"

namespace korvane {

void ComunityAW::start() { hide(PanelComunity); }
void ComunityAW::OpenPanelComunity() { show(PanelComunity); }
void ComunityAW::BackButton() { hide(PanelComunity); }
void ComunityAW::buttonDiscord() { kv::AddressOpener::open(DISCORD_COMUNITY_URL); }
void ComunityAW::buttonPrivacy() { kv::AddressOpener::open(PRIVACY_URL); }

}  // namespace korvane
