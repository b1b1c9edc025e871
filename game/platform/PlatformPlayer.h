#pragma once
// What the platform engines need of the player: the main player, the main
// container of its pack (coins and other goods) and the reward popup, each
// null or nothing while the registry, the player or the window does not exist
// (a tools registry has no player; a build without the popup skips it).
// Main thread only.
class ISL_Player;
class IContainer;

namespace platform {

ISL_Player* MainPlayer();
// The pack's CONTAINER_MAIN of player, null without a player or pack part.
IContainer* MainContainer(ISL_Player* player);
// Shows "UI_CommonRewardTips" for amount of goodsId with the goods still to be
// credited (creditPending 1) by the caller.
void ShowRewardPopup(int goodsId, int amount);

}  // namespace platform
