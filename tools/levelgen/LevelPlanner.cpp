#include "tools/levelgen/LevelPlanner.h"

#include <algorithm>
#include <set>

namespace levelgen {

int ringSizeFor(int level) {
    if (level <= 10) return 3;
    if (level <= 40) return 4;
    if (level <= 140) return 5;
    if (level <= 340) return 6;
    return 7;
}

int targetWordsFor(int level, Rng& rng) {
    const int jitter = rng.between(0, 1);
    int target;
    switch (ringSizeFor(level)) {
    case 3:
        return level <= 3 ? 2 : 3;  // the first levels stay tiny and even
    case 4:
        target = 3 + (level > 25 ? 1 : 0) + jitter;
        break;
    case 5:
        target = 4 + (level - 41) * 2 / 100 + jitter;
        break;
    case 6:
        target = 5 + (level - 141) * 3 / 200 + jitter;
        break;
    default:
        target = 6 + std::min(4, (level - 341) * 4 / 260) + jitter;
        break;
    }
    return std::min(target, kMaxBoardWords);
}

namespace {

std::string sortedLetters(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// The seed's letters in a shuffled order that does not spell the seed itself
// (when its letters allow another order).
std::string ringOf(const std::string& seed, Rng& rng) {
    std::vector<char> letters(seed.begin(), seed.end());
    std::string ring = seed;
    for (int attempt = 0; attempt < 8 && ring == seed; ++attempt) {
        rng.shuffle(letters);
        ring.assign(letters.begin(), letters.end());
    }
    return ring;
}

// Board words first by length, then alphabetically: the order the answer list and
// the board panels take.
bool answerOrder(const PlacedWord& a, const PlacedWord& b) {
    if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
    return a.text < b.text;
}

void chooseCoinsAndPrizes(LevelPlan& plan, Rng& rng) {
    const int level = plan.id;
    const int words = static_cast<int>(plan.board.size());
    plan.bonusPoint = ringSizeFor(level) >= 6 ? 2 : 1;
    // The first levels teach the game; coin words and prizes start after them.
    if (level < 4) return;
    const bool tenth = level % 10 == 0;
    int coinWords = 0;
    if (tenth) {
        coinWords = std::min(2, words - 1);
    } else if (rng.chance(30)) {
        coinWords = 1;
    }
    std::vector<int> indices;
    for (int i = 0; i < words; ++i) indices.push_back(i);
    rng.shuffle(indices);
    for (int i = 0; i < coinWords; ++i) {
        plan.winAnswer[indices[static_cast<std::size_t>(i)]] = tenth ? 5 * rng.between(6, 10) : 5 * rng.between(2, 5);
    }
    if (tenth) {
        const int lo = 10 * rng.between(8, 12);
        plan.reward = {lo, lo + 10 * rng.between(10, 15)};
    } else if (level >= 5 && rng.chance(20)) {
        const int lo = 10 * rng.between(2, 4);
        plan.reward = {lo, lo + 10 * rng.between(3, 6)};
    }
}

}  // namespace

bool planLevels(const std::vector<Word>& common, const std::vector<Word>& all, const PlanSettings& settings,
                std::vector<LevelPlan>& out, std::string& error) {
    out.clear();
    if (settings.levels < 1 || settings.chapterSize < 1) {
        error = "the level count and chapter size must be at least 1";
        return false;
    }
    Rng rng(settings.seed);
    std::set<std::string> commonSet;
    std::vector<std::vector<const Word*>> seedsByLength(kMaxRing + 1);
    for (const Word& w : common) {
        commonSet.insert(w.text);
        if (static_cast<int>(w.text.size()) <= kMaxRing) seedsByLength[w.text.size()].push_back(&w);
    }
    std::set<std::string> usedEver, usedInChapter;
    int chapter = 0;
    for (int level = 1; level <= settings.levels; ++level) {
        const int thisChapter = (level - 1) / settings.chapterSize + 1;
        if (thisChapter != chapter) {
            chapter = thisChapter;
            usedInChapter.clear();
        }
        const int ringSize = ringSizeFor(level);
        const int target = targetWordsFor(level, rng);
        const int minWords = std::min(target, ringSize == 3 ? 2 : 3);
        std::vector<const Word*> seeds = seedsByLength[static_cast<std::size_t>(ringSize)];
        rng.shuffle(seeds);

        bool found = false;
        LevelPlan plan;
        for (std::size_t probe = 0; probe < seeds.size() && !found; ++probe) {
            const Word& seed = *seeds[probe];
            const std::string key = sortedLetters(seed.text);
            if (usedInChapter.count(key)) continue;
            // Prefer letter sets no level has had; allow a repeat (in another
            // chapter) only when fresh ones are hard to find.
            if (usedEver.count(key) && probe < 400) continue;
            std::vector<std::string> pool;
            for (const Word& w : common) {
                const int n = static_cast<int>(w.text.size());
                if (n >= kMinWordLength && n <= ringSize && w.text != seed.text && spellable(w.counts, seed.counts))
                    pool.push_back(w.text);
            }
            if (static_cast<int>(pool.size()) + 1 < minWords) continue;
            std::stable_sort(pool.begin(), pool.end(),
                             [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
            CrosswordSettings cs;
            cs.orders = settings.orders;
            cs.maxSide = settings.maxSide;
            cs.targetWords = target;
            Board board = buildBoard(seed.text, pool, cs, rng);
            if (static_cast<int>(board.words.size()) < minWords) continue;

            plan.id = level;
            plan.chapter = chapter;
            plan.ring = ringOf(seed.text, rng);
            plan.board = board.words;
            std::stable_sort(plan.board.begin(), plan.board.end(), answerOrder);
            plan.rows = board.rows;
            plan.cols = board.cols;
            plan.crossings = board.crossings;
            usedInChapter.insert(key);
            usedEver.insert(key);
            found = true;

            // Every other word the ring spells is a bonus word; common words are
            // kept first when there are more than the limit.
            std::set<std::string> onBoard;
            for (const PlacedWord& w : plan.board) onBoard.insert(w.text);
            std::vector<std::string> commonBonus, rareBonus;
            for (const Word& w : all) {
                const int n = static_cast<int>(w.text.size());
                if (n < kMinWordLength || n > ringSize || onBoard.count(w.text) || !spellable(w.counts, seed.counts))
                    continue;
                (commonSet.count(w.text) ? commonBonus : rareBonus).push_back(w.text);
            }
            // Past the limit the shorter words stay (the ones a player is likelier
            // to try), drawn at random among equals rather than by alphabet.
            rng.shuffle(commonBonus);
            rng.shuffle(rareBonus);
            auto shorter = [](const std::string& a, const std::string& b) { return a.size() < b.size(); };
            std::stable_sort(commonBonus.begin(), commonBonus.end(), shorter);
            std::stable_sort(rareBonus.begin(), rareBonus.end(), shorter);
            std::vector<std::string> bonus = commonBonus;
            bonus.insert(bonus.end(), rareBonus.begin(), rareBonus.end());
            if (static_cast<int>(bonus.size()) > kMaxBonusWords) {
                plan.bonusOverflow = static_cast<int>(bonus.size()) - kMaxBonusWords;
                bonus.resize(kMaxBonusWords);
            }
            std::sort(bonus.begin(), bonus.end());
            plan.bonus = bonus;
        }
        if (!found) {
            error = "no seed word of " + std::to_string(ringSize) + " letters makes a board for level " +
                    std::to_string(level);
            return false;
        }
        plan.layout = "level_" + std::to_string(level) + ".json";
        chooseCoinsAndPrizes(plan, rng);
        out.push_back(std::move(plan));
    }
    return true;
}

}  // namespace levelgen
