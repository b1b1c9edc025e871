#pragma once
// IShopConfigLoader: the read-only shop table ("ShopConf.csv"): the coin packs
// and offers sold through the store, by shop id. Show type 1 rows are listed in the
// shop screen; other rows are offers shown elsewhere (id 7 the novice pack and
// starter package, id 8 the limited-time offer). Records belong to the loader until
// its next clear or load.
#include <string>
#include <vector>

struct sShopConfig {
    int Id = 0;              // shop id, the product number of a purchase
    int showType = 0;        // 1 = listed in the shop's item list
    int Coins = 0;           // coins credited on purchase
    int Gift = 0;            // not read by the game
    std::string Dollar;      // whole dollars, shown as "$ " + Dollar + ".00" before the store price
    int NoAds = 0;           // 1 = the purchase also removes ads
    std::string Tips;        // caption
    std::string iconPng;     // icon picture
    std::string tipPng;      // corner label picture; empty = none
    std::string googleCode;  // store product id
};

class IShopConfigLoader {
public:
    // Fills ids with the ids of the rows of show type 1, ascending; returns the count.
    virtual int GetAllShopInfo(std::vector<int>& ids) = 0;
    // The row with that id, or null.
    virtual sShopConfig* GetConfig(int id) = 0;

protected:
    virtual ~IShopConfigLoader() = default;
};
