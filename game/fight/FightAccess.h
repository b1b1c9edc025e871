#pragma once
// Short ways for the puzzle code to reach what it uses on every word: the main
// player and its parts, the level table, the configuration file, sounds and the
// event engine. Each gives null (or does nothing) when the piece is missing, so
// the callers can skip a step quietly as the game's rules ask. Main thread only.
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

class CIniReader;
class IAchievePart;
class IContainer;
class ILevelPart;
class IPackPart;
class ISL_Player;
struct sLevelData;

namespace engine {
class Node;
}

namespace fight {

ISL_Player* Player();
ILevelPart* LevelPart();
IPackPart* PackPart();
// The pack's container 0 (coins), or null.
IContainer* MainContainer();
IAchievePart* AchievePart();
// The level record of that number, or null.
sLevelData* LevelConfig(int level);
// "config.ini", or null when it cannot be read.
CIniReader* Config();
// A numeric property of the main player (0 without one) and its notified write.
int Prop(int id);
void SetProp(int id, int value);
// The coins (goods 1000 of container 0); 0 without a pack.
int Coins();
void SavePlayer();
void RecordAchieve(int type);
// Plays a sound effect once.
void PlayEffect(const std::string& name);
// The host services, through the platform system's engines (the bridge
// directly when a registry has none).
void OssLevel(int level, int status);  // "Level_<level>"
void OssEvent(const std::string& a, const std::string& b, const std::string& c);
void PlayAd(int type, int arg);
void HideAd(int type, int arg);
void ShareScreen(const std::string& path);
void InviteFriends();
// Fires an execute event of the game (source type 2, source id 0) with the
// payload {0, 1, 1}.
void FireGameEvent(unsigned short eventId);
// The picture of a letter: the letter's text followed by suffix ("a" + "1.png"
// for a board tile, "a" + ".png" for a ring letter). The sheets draw each letter
// once, under its capital; a frame named by the text itself wins when a sheet
// has one.
std::string LetterFrame(const std::string& letter, const char* suffix);
// The visible window's size, in design units.
engine::Size VisibleSize();
// The world position of a node's centre.
engine::Vec2 WorldCentre(engine::Node* node);

}  // namespace fight
