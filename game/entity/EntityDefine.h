#pragma once
// The names the player model shares with the rest of the game: part types, the
// thirty numeric properties, goods containers, level, achievement and activity-box
// states. The values are stored in the save record, so they never change.

// Part types (IEntityPart::GetType, ISL_Object::GetPart). Type 3 has no part.
enum ePartType {
    PART_COMMON = 1,
    PART_PACK = 2,
    PART_LEVEL = 4,
    PART_ACHIEVE = 5,
};

// Numeric properties of the player, ids 0 to 29. Ids not named here are saved and
// stay 0.
enum ePlayerProp {
    PROP_FIRST_LOGIN_DAY = 6,       // day number of the first login
    PROP_DAILY_RESET_DAY = 7,       // day number of the last daily reset of the tasks
    PROP_MUSIC_OFF = 10,            // 1 = music muted
    PROP_WEEK_END_DAY = 11,         // last day number of the current seven-day window
    PROP_WEEK_COUNTER = 12,         // reset to 0 when a new seven-day window starts
    PROP_FIRST_LOGIN_TIME = 14,     // wall-clock seconds of the first login
    PROP_LIMIT_OFFER_BOUGHT = 15,   // >= 1: the limited-time offer (shop id 8) was bought
    PROP_CUR_LEVEL = 16,            // the level the player is on (from 1)
    PROP_SOUND_OFF = 17,            // 1 = sound effects muted
    PROP_NO_ADS = 18,               // > 0: ads removed
    PROP_NEW_PACKAGE_BOUGHT = 19,   // 1 = the starter package was bought
    PROP_LAST_SPIN_DAY = 20,        // day number of the last free spin
    PROP_START_COINS_GIVEN = 21,    // 0 = brand-new player (no play screen shown yet)
    PROP_BONUS_COLLECTED = 22,      // bonus-word records paid out (a multiple of 10)
    PROP_BONUS_FOUND = 23,          // bonus-word records ever created
    PROP_FB_LOGIN_REWARDED = 24,    // 1 = the social-login reward was given
    PROP_GUIDE_STEP = 25,           // tutorial step
    PROP_FIRST_PAY_DONE = 26,       // 0 = the next shop purchase pays double
    PROP_RATED = 27,                // 1 = the rate-us reward was given
    PROP_ACTIVITY_GUIDE_DONE = 28,  // 10 = the activity-button guide is done
    PROP_NOVICE_BOUGHT = 29,        // 1 = the novice pack (shop id 7) was bought
};
constexpr int PROP_COUNT = 30;

// Goods containers of the pack.
enum eContainerType {
    CONTAINER_MAIN = 0,   // coins (GOODS_COIN) and other goods
    CONTAINER_BONUS = 1,  // one record per found bonus word not yet paid out
};
constexpr int GOODS_COIN = 1000;

// State of a level in the level progress part.
enum eLevelState {
    LEVEL_STATE_LOCKED = 0,
    LEVEL_STATE_OPEN = 1,
    LEVEL_STATE_PASSED = 2,
};

// The game action a daily task counts.
enum eAchieveType {
    ACHIEVE_USE_TIPS = 1,
    ACHIEVE_FIND_WORD = 2,
    ACHIEVE_PASS_LEVEL = 3,
    ACHIEVE_BONUS_WORD = 4,
    ACHIEVE_PAY = 5,
    ACHIEVE_INVITE = 6,
};

// State of one of the five daily activity boxes.
enum eHuoyueState {
    HUOYUE_NOT_GOT = 0,
    HUOYUE_GOT = 1,
};
