#pragma once
// A player's state as JSON, in one form for the save tool (a record as a
// restart restores it) and the autoplay (the live player before and after a
// restart): numeric properties, goods of both containers, the given levels'
// states with their found board and bonus words, achievements, activity boxes
// and the bonus words waiting for the prize box. Two players with equal JSON
// are the same to the game.
#include <nlohmann/json.hpp>

#include <set>

class ISL_Object;

namespace cli {

// levels: the level numbers to list; a level that is locked with no found
// words is left out unless `alwaysListed` holds it.
nlohmann::json playerJson(ISL_Object& player, const std::set<int>& levels, const std::set<int>& alwaysListed = {});

}  // namespace cli
