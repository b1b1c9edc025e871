#pragma once
// IAchieveLoader: the read-only table of daily activity tasks
// ("AchieveConfig.csv"): which game action a task counts (eAchieveType values),
// how many it needs and how many activity points it is worth. Records belong to the
// loader until its next clear or load.
#include <string>
#include <vector>

struct sAchieveConfig {
    int Id = 0;
    std::string Name;     // row title on the activity screen
    int Type = 0;         // the counted action (eAchieveType)
    std::string Desc;     // row text on the activity screen
    int Level = 0;        // not read by the game
    int Reward = 0;       // activity points once reached
    int TargetCount = 0;  // counted actions needed
    int Param1 = 0;       // 0 = any, else the first extra argument must equal it
    int Param2 = 0;       // 0 = any, else the second extra argument must equal it
    std::string ExFun;    // hook run when reached ("" = none): first part of "ExFun"
    int ExFunParam1 = 0;  // second part of "ExFun"
    int ExFunParam2 = 0;  // third part of "ExFun"
    int DropId = 0;       // not read by the game
};

class IAchieveLoader {
public:
    // Fills ids with every task id, ascending; returns their count.
    virtual int GetAllAchieve(std::vector<int>& ids) = 0;
    // The task with that id, or null.
    virtual sAchieveConfig* GetAchieveConfig(int id) = 0;

protected:
    virtual ~IAchieveLoader() = default;
};
