#pragma once
// IGameDataCenter: owner of the read-only game tables (goods, levels, shop items,
// texts, achievements). Reached through the client global; after a successful
// creation no getter returns null. Tables are read-only once loaded.
class IGoodDataLoader;
class ILevelConfigLoader;
class IShopConfigLoader;
class ILanguageConfigLoader;
class IAchieveLoader;

class IGameDataCenter {
public:
    // Closes every table, drops the singleton and frees the data center.
    virtual void Release() = 0;
    virtual IGoodDataLoader* GetGoodDataLoader() = 0;
    virtual ILevelConfigLoader* GetLevelConf() = 0;
    virtual IShopConfigLoader* GetShopConf() = 0;
    virtual ILanguageConfigLoader* GetLanguageConf() = 0;
    virtual IAchieveLoader* GetAchieveLoader() = 0;

protected:
    virtual ~IGameDataCenter() = default;
};

// The data center, made, created and loaded on first call (the existing one
// afterwards); null when its creation fails.
IGameDataCenter* CreateGameDataCenter();
