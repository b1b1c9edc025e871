/*
 * Plans levels one after another: for each it derives a ring size and a word count, finds a seed
 * word of that size whose letters spell enough board words, and has buildBoard make a crossword of
 * them. planLevels checks the settings and hands over to a Planner, whose planOne picks seeds and
 * whose tryBoard builds and accepts a board; coins and prizes are drawn last. Levels depend on
 * earlier ones through the used letter sets and one shared rng, so changing a draw for one level
 * can change those that follow.
 */
#include "tools/levelgen/LevelPlanner.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

namespace levelgen {

// From level 37 on, when boards have grown enough that a smaller one is felt.
bool isBreather(int level) { return level > 30 && level % 10 == 7; }

namespace {

int plannedRing(int level) {
    if (level <= 4) return 3;
    if (level <= 14) return 4;
    if (level <= 59) return 5;
    if (level <= 199) return 6;
    return 7;
}

}  // namespace

int ringSizeFor(int level) {
    const int ring = plannedRing(level);
    // From ring 6 up a breather takes one letter fewer: level 67 gets 5 instead of 6, while level
    // 57 keeps its 5.
    return isBreather(level) && ring >= 6 ? ring - 1 : ring;
}

int targetWordsFor(int level) {
    int words;
    // Whole-number steps, before the breather cut: 3 words at level 4, 4 from level 28, 7 at 100,
    // 10 at 600 and 12 from 1400 on.
    if (level <= 3) words = 2;
    else if (level <= 100) words = 3 + 4 * (level - 4) / 96;
    else if (level <= 600) words = 7 + 3 * (level - 100) / 500;
    else words = std::min(12, 10 + 2 * (level - 600) / 800);
    // Three fifths, rounded down, but at least 3: level 37 drops from 4 to 3 and level 107 from 7
    // to 4.
    if (isBreather(level)) words = std::max(3, words * 3 / 5);
    return std::min(words, kMaxBoardWords);
}

namespace {

// Words with the same letters get the same key, so stop and pots count as one ring: both give
// opst.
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

// Needs plan.id, the ring and the sorted board to be set already. Coin words are recorded by their
// index in plan.board, so the board must not be reordered afterwards.
void chooseCoinsAndPrizes(LevelPlan& plan, Rng& rng) {
    const int level = plan.id;
    const int words = static_cast<int>(plan.board.size());
    plan.bonusPoint = plan.ring.size() >= 6 ? 2 : 1;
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
        // The upper bound is drawn as a distance from the lower one, which keeps it above: 8 and
        // then 10 give 80 and 180.
        const int lo = 10 * rng.between(8, 12);
        plan.reward = {lo, lo + 10 * rng.between(10, 15)};
    } else if (level >= 5 && rng.chance(20)) {
        const int lo = 10 * rng.between(2, 4);
        plan.reward = {lo, lo + 10 * rng.between(3, 6)};
    }
}

// Most common first; among equals main spellings before variants, shorter words
// (the ones a player tries first) before longer, then alphabetical.
bool moreCommon(const Word* a, const Word* b) {
    if (a->tier != b->tier) return a->tier < b->tier;
    if (a->variant != b->variant) return !a->variant;
    if (a->text.size() != b->text.size()) return a->text.size() < b->text.size();
    // The text decides last, so words with different texts have one fixed order; std::sort does
    // not keep the order of equal elements.
    return a->text < b->text;
}

class Planner {
public:
    // The maps and lists point into v.words, and v and s are kept by reference, so both must
    // outlive the planner and the word list must not change meanwhile. Words enter boardWords_
    // only when they have traits, which lets planOne read those traits without a null check.
    Planner(const Vocabulary& v, const PlanSettings& s) : v_(v), s_(s), rng_(s.seed) {
        for (const Word& w : v_.words) {
            byText_[w.text] = &w;
            const WordTraits* t = traits(w.text);
            if (t && t->board) boardWords_.push_back(&w);
        }
        if (v_.wordnet) spellings_ = std::make_unique<SpellingPairs>(*v_.wordnet);
    }

    bool plan(std::vector<LevelPlan>& out, std::string& error) {
        std::set<std::string> usedEver, usedInChapter;
        int chapter = 0;
        for (int level = 1; level <= s_.levels; ++level) {
            // With chapterSize 20, levels 1 to 20 are chapter 1 and level 21 starts chapter 2,
            // where letter sets of chapter 1 may come back.
            const int thisChapter = (level - 1) / s_.chapterSize + 1;
            if (thisChapter != chapter) {
                chapter = thisChapter;
                usedInChapter.clear();
            }
            LevelPlan plan;
            // Failure ends the whole run; out keeps the levels planned before this one.
            if (!planOne(level, usedEver, usedInChapter, plan)) {
                error = "no seed word of " + std::to_string(ringSizeFor(level)) + " letters makes a board of " +
                        std::to_string(targetWordsFor(level)) + " words for level " + std::to_string(level);
                return false;
            }
            plan.id = level;
            plan.chapter = chapter;
            plan.breather = isBreather(level);
            plan.layout = "level_" + std::to_string(level) + ".json";
            chooseCoinsAndPrizes(plan, rng_);
            out.push_back(std::move(plan));
        }
        return true;
    }

private:
    const Word* word(const std::string& text) const {
        auto found = byText_.find(text);
        return found == byText_.end() ? nullptr : found->second;
    }
    const WordTraits* traits(const std::string& text) const {
        auto found = v_.traits.find(text);
        return found == v_.traits.end() ? nullptr : &found->second;
    }
    int tierOf(const std::string& text) const {
        const Word* w = word(text);
        return w ? w->tier : kRarestTier;
    }
    bool pluralPair(const std::string& a, const std::string& b) const {
        const WordTraits* ta = traits(a);
        const WordTraits* tb = traits(b);
        return (ta && ta->singular == b) || (tb && tb->singular == a);
    }

    bool spellingsOfOne(const std::string& a, const std::string& b) const {
        return spellings_ && (*spellings_)(a, b);
    }

    // What may not share a board among a seed and its pool, worked out once per
    // board: two spellings of one word, a word and its plural, a rare word.
    struct PoolRules {
        std::unordered_map<std::string, int> index;
        std::vector<std::vector<char>> twins, plural;
        std::vector<char> rare;
    };

    // Index 0 is the seed and the pool follows. Pairs are worked out for one half of each table
    // and mirrored, and the diagonal stays 0 so that a word is not its own twin. buildBoard asks
    // about the same words again in each order, and the tables turn those questions into lookups.
    PoolRules poolRules(const std::string& seed, const std::vector<std::string>& pool) const {
        PoolRules r;
        std::vector<const std::string*> all = {&seed};
        for (const std::string& w : pool) all.push_back(&w);
        const std::size_t n = all.size();
        r.twins.assign(n, std::vector<char>(n, 0));
        r.plural.assign(n, std::vector<char>(n, 0));
        r.rare.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            r.index[*all[i]] = static_cast<int>(i);
            r.rare[i] = tierOf(*all[i]) > kCommonTier;
            for (std::size_t j = 0; j < i; ++j) {
                r.twins[i][j] = r.twins[j][i] = spellingsOfOne(*all[i], *all[j]);
                r.plural[i][j] = r.plural[j][i] = pluralPair(*all[i], *all[j]);
            }
        }
        return r;
    }

    // The rules for words sharing a board: one spelling of a word, one word with
    // its plural, and at most `rareAllowed` words past the common tiers.
    static bool mayJoin(const PoolRules& r, const std::vector<PlacedWord>& placed, const std::string& text,
                        int rareAllowed) {
        auto at = r.index.find(text);
        if (at == r.index.end()) return false;
        const int c = at->second;
        int rare = r.rare[static_cast<std::size_t>(c)];
        int pairs = 0;
        bool makesPair = false;
        std::vector<int> ids;
        // Placed words must come from the seed and its pool; at throws for one missing from the
        // index.
        for (const PlacedWord& p : placed) ids.push_back(r.index.at(p.text));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::size_t a = static_cast<std::size_t>(ids[i]);
            rare += r.rare[a];
            if (r.twins[a][static_cast<std::size_t>(c)]) return false;
            if (r.plural[a][static_cast<std::size_t>(c)]) makesPair = true;
            for (std::size_t j = i + 1; j < ids.size(); ++j) pairs += r.plural[a][static_cast<std::size_t>(ids[j])];
        }
        // rare counts the new word too: with one allowed, a rare word on the board bars a second.
        if (rare > rareAllowed) return false;
        // With cat and cats on the board, dog may still join, but dogs may not: the pair already
        // there makes pairs 1.
        return !(makesPair && pairs >= 1);
    }

    bool planOne(int level, std::set<std::string>& usedEver, std::set<std::string>& usedInChapter,
                 LevelPlan& plan) {
        const int ringSize = ringSizeFor(level);
        const int target = targetWordsFor(level);
        const bool late = level >= s_.lateTierLevel;
        const int rareAllowed = late ? 1 : 0;
        const int seedTier = late ? kBoardTier : kCommonTier;
        // Seeds whose ring spells too few board words to fill the board are not
        // worth a crossword: a board places about three in four of its pool.
        std::vector<const Word*>& candidates = seedsBy_[{ringSize, seedTier}];
        if (candidates.empty()) {
            for (const Word* w : boardWords_) {
                if (static_cast<int>(w->text.size()) == ringSize && traits(w->text)->seed && w->tier <= seedTier)
                    candidates.push_back(w);
            }
        }
        std::vector<const Word*> seeds;
        for (const Word* w : candidates) {
            // The 1 is the seed itself. From 6 words up a third more is asked for: a target of 6
            // needs 8 words and 9 needs 12, while 5 needs just 5.
            if (poolSize(*w, rareAllowed) + 1 >= target + (target >= 6 ? target / 3 : 0)) seeds.push_back(w);
        }
        // Common seeds first, in a shuffled order; a rare seed is the board's one rare word.
        rng_.shuffle(seeds);
        std::stable_sort(seeds.begin(), seeds.end(),
                         [](const Word* a, const Word* b) { return (a->tier > kCommonTier) < (b->tier > kCommonTier); });
        for (int round = 0; round < 2; ++round) {
            // Round 0 takes only letter sets no level has had; round 1 allows a
            // set of another chapter again.
            for (const Word* seed : seeds) {
                const std::string key = sortedLetters(seed->text);
                // A set used in this chapter is barred in both rounds. A seed whose board failed
                // in round 0 can be tried again in round 1, by which time the rng has moved on.
                if (usedInChapter.count(key) || (round == 0 && usedEver.count(key))) continue;
                if (tryBoard(*seed, ringSize, target, rareAllowed, plan)) {
                    usedInChapter.insert(key);
                    usedEver.insert(key);
                    return true;
                }
            }
        }
        return false;
    }

    // How many board words (other than the seed) its ring spells, remembered.
    int poolSize(const Word& seed, int rareAllowed) {
        // The conditions below mirror those that fill the pool in tryBoard; if they drift apart,
        // planOne judges seeds by a wrong count. rareAllowed is in the key because it changes
        // which tiers count.
        const std::pair<const Word*, int> key{&seed, rareAllowed};
        auto found = poolSizes_.find(key);
        if (found != poolSizes_.end()) return found->second;
        int n = 0;
        for (const Word* w : boardWords_) {
            const int len = static_cast<int>(w->text.size());
            if (len >= kMinWordLength && len <= static_cast<int>(seed.text.size()) && w != &seed &&
                w->tier <= (rareAllowed ? kBoardTier : kCommonTier) && spellable(w->counts, seed.counts))
                ++n;
        }
        poolSizes_.emplace(key, n);
        return n;
    }

    // plan is written to after the board has reached its target, so a failed seed leaves it
    // untouched for the next one.
    bool tryBoard(const Word& seed, int ringSize, int target, int rareAllowed, LevelPlan& plan) {
        std::vector<std::string> pool;
        for (const Word* w : boardWords_) {
            const int n = static_cast<int>(w->text.size());
            if (n < kMinWordLength || n > ringSize || w->text == seed.text || !spellable(w->counts, seed.counts))
                continue;
            if (w->tier > (rareAllowed ? kBoardTier : kCommonTier)) continue;
            pool.push_back(w->text);
        }
        if (static_cast<int>(pool.size()) + 1 < target) return false;
        // Long words first, common before rare among equals.
        std::stable_sort(pool.begin(), pool.end(), [&](const std::string& a, const std::string& b) {
            if (a.size() != b.size()) return a.size() > b.size();
            return tierOf(a) < tierOf(b);
        });
        CrosswordSettings cs;
        cs.orders = s_.orders;
        cs.maxSide = s_.maxSide;
        cs.targetWords = target;
        cs.giveUpAfter = 3;
        const PoolRules rules = poolRules(seed.text, pool);
        // The lambda holds rules by reference, so rules must live until buildBoard has returned.
        cs.mayJoin = [&rules, rareAllowed](const std::vector<PlacedWord>& placed, const std::string& text) {
            return mayJoin(rules, placed, text, rareAllowed);
        };
        // buildBoard places the seed without asking, so the question is put here. On an empty
        // board nothing but rarity can refuse it.
        if (!mayJoin(rules, {}, seed.text, rareAllowed)) return false;
        Board board = buildBoard(seed.text, pool, cs, rng_);
        if (static_cast<int>(board.words.size()) < target) return false;

        plan.ring = ringOf(seed.text, rng_);
        plan.board = board.words;
        std::stable_sort(plan.board.begin(), plan.board.end(), answerOrder);
        plan.rows = board.rows;
        plan.cols = board.cols;
        plan.crossings = board.crossings;

        // Every other accepted word the ring spells is a bonus word, most common first.
        std::set<std::string> onBoard;
        for (const PlacedWord& w : plan.board) onBoard.insert(w.text);
        std::vector<const Word*> bonus;
        // Goes through the whole vocabulary and not just the board words, so pool words that found
        // no place become bonus words too. The seed is on the board and so left out.
        for (const Word& w : v_.words) {
            const int n = static_cast<int>(w.text.size());
            if (n < kMinWordLength || n > ringSize || onBoard.count(w.text) || !spellable(w.counts, seed.counts))
                continue;
            bonus.push_back(&w);
        }
        std::sort(bonus.begin(), bonus.end(), moreCommon);
        // The list is sorted before it is cut, so the least common words drop out; bonusOverflow
        // keeps how many.
        if (static_cast<int>(bonus.size()) > kMaxBonusWords) {
            plan.bonusOverflow = static_cast<int>(bonus.size()) - kMaxBonusWords;
            bonus.resize(kMaxBonusWords);
        }
        plan.bonus.clear();
        for (const Word* w : bonus) plan.bonus.push_back(w->text);
        return true;
    }

    const Vocabulary& v_;
    const PlanSettings& s_;
    Rng rng_;
    std::map<std::string, const Word*> byText_;
    std::vector<const Word*> boardWords_;
    std::map<std::pair<const Word*, int>, int> poolSizes_;
    std::unique_ptr<SpellingPairs> spellings_;
    std::map<std::pair<int, int>, std::vector<const Word*>> seedsBy_;  // (ring size, seed tier) -> seeds
};

}  // namespace

bool planLevels(const Vocabulary& vocabulary, const PlanSettings& settings, std::vector<LevelPlan>& out,
                std::string& error) {
    out.clear();
    // A chapter size of 0 would divide by zero in plan. out is already empty when this refuses.
    if (settings.levels < 1 || settings.chapterSize < 1) {
        error = "the level count and chapter size must be at least 1";
        return false;
    }
    Planner planner(vocabulary, settings);
    return planner.plan(out, error);
}

}  // namespace levelgen
