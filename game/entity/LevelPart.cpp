#include "game/entity/LevelPart.h"

#include <algorithm>
#include <set>

#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/entity/DBContext.h"
#include "game/entity/ISL_Object.h"
#include "game/fight/BoardGeometry.h"

namespace {

static_assert(CLevelPart::kMaxPackedLevel == dbcontext::LEVEL_STATES_SIZE * 4,
              "two bits per level fill the level-state region");
static_assert(CLevelPart::kMaxPackedLevel == fight::kMaxLevels, "the level checker's cap is the packed region's");

constexpr int kWordBytesOffset = 5;  // after int32 level and uint8 state
constexpr int kMaxStoredIndex = 254;  // one byte holds index + 1

int PackedByte(int level) { return dbcontext::LEVEL_STATES_OFFSET + (level - 1) / 4; }
int PackedShift(int level) { return 2 * ((level - 1) % 4); }

// Writes up to LEVEL_WORDS storable indices as index + 1; indices with no byte are
// skipped, so they can never come back as another word.
void WriteWords(char* pRecord, int offset, const std::vector<int>& words) {
    int written = 0;
    for (int index : words) {
        if (written >= dbcontext::LEVEL_WORDS) break;
        if (index < 0 || index > kMaxStoredIndex) continue;
        dbcontext::writeUInt8(pRecord, offset + written, static_cast<uint8_t>(index + 1));
        ++written;
    }
}

void ReadWords(const char* pRecord, int offset, std::vector<int>& words) {
    words.clear();
    for (int i = 0; i < dbcontext::LEVEL_WORDS; ++i) {
        uint8_t b = dbcontext::readUInt8(pRecord, offset + i);
        if (b != 0) words.push_back(b - 1);
    }
}

bool HasWords(const sLeveData* data) { return !data->vecFinsh.empty() || !data->vecOther.empty(); }

}  // namespace

CLevelPart::~CLevelPart() {
    m_mapLevels.clear();
    for (sOtherWordsData* other : m_listOthers) delete other;
    m_listOthers.clear();
}

int CLevelPart::Create(ISL_Object* pOwner, void*, int) {
    m_pOwner = pOwner;
    return 1;
}

sLeveData* CLevelPart::Record(int level) {
    auto found = m_mapLevels.lower_bound(level);
    if (found == m_mapLevels.end() || found->first != level) {
        found = m_mapLevels.emplace_hint(found, level, sLeveData());
        found->second.nLevel = level;
    }
    return &found->second;
}

void CLevelPart::setLevelState(int level, eLevelState state) {
    sLeveData* data = Record(level);
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (events) {
        // Subscribers are told before the state is stored, so they still read the old one.
        char payload[12];
        dbcontext::writeInt32(payload, 0, level);
        dbcontext::writeInt32(payload, 4, static_cast<int32_t>(state));
        dbcontext::writeInt32(payload, 8, static_cast<int32_t>(data->eState));
        events->FireExecute(EVENT_LEVEL_STATE_CHANGED, SOURCE_TYPE_GAME, 0, payload, sizeof(payload));
    }
    // Records are freed only with the part, so data is still valid after the subscribers ran.
    data->eState = state;
}

eLevelState CLevelPart::getLevelState(int level) { return Record(level)->eState; }

void CLevelPart::getLevelFinsh(int level, std::vector<int>& out) { out = Record(level)->vecFinsh; }

void CLevelPart::setLevelFinsh(int level, std::vector<int> words) { Record(level)->vecFinsh = std::move(words); }

void CLevelPart::getLevelOther(int level, std::vector<int>& out) { out = Record(level)->vecOther; }

void CLevelPart::setLevelOther(int level, std::vector<int> words) { Record(level)->vecOther = std::move(words); }

int CLevelPart::getTopLevelNum() {
    // Every record is examined: records need not cover the levels below the
    // highest one, and the highest open level has no locked record after it.
    int top = 1;
    for (auto& entry : m_mapLevels) {
        if (entry.first >= top && entry.second.eState != LEVEL_STATE_LOCKED) top = entry.first;
    }
    return top;
}

void CLevelPart::addOtherToVec(int level, int index) {
    auto* other = new sOtherWordsData();
    other->nLevel = level;
    other->nIndex = index;
    m_listOthers.push_back(other);
}

sOtherWordsData* CLevelPart::getOtherData(int i) {
    if (i < 0 || i >= static_cast<int>(m_listOthers.size())) return nullptr;
    return m_listOthers[static_cast<size_t>(i)];
}

int CLevelPart::getNumOfOthers() { return static_cast<int>(m_listOthers.size()); }

void CLevelPart::removeTenWords() {
    for (int i = 0; i < 10 && !m_listOthers.empty(); ++i) {
        delete m_listOthers.front();
        m_listOthers.pop_front();
    }
}

int CLevelPart::ExportDBContext(char* pRecord, int nLen) {
    if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
    ExportLevelEntries(pRecord);

    for (auto& entry : m_mapLevels) {
        int level = entry.first;
        int state = static_cast<int>(entry.second.eState);
        if (level < 1 || level > kMaxPackedLevel) continue;
        if (state != LEVEL_STATE_OPEN && state != LEVEL_STATE_PASSED) continue;
        int byte = PackedByte(level);
        uint8_t bits = static_cast<uint8_t>(dbcontext::readUInt8(pRecord, byte) | (state << PackedShift(level)));
        dbcontext::writeUInt8(pRecord, byte, bits);
    }

    int entry = 0;
    for (sOtherWordsData* other : m_listOthers) {
        if (entry >= dbcontext::BONUS_WORDS_COUNT) break;
        int offset = dbcontext::BONUS_WORDS_OFFSET + entry * dbcontext::BONUS_WORD_ENTRY_SIZE;
        dbcontext::writeInt32(pRecord, offset, other->nLevel);
        dbcontext::writeInt32(pRecord, offset + 4, other->nIndex);
        ++entry;
    }
    return 1;
}

void CLevelPart::ExportLevelEntries(char* pRecord) {
    // Which records get the 30 entries: the current level first (its found words
    // are what an interrupted level resumes with), then records with found words,
    // then the lowest level numbers. States of the others live in the packed
    // region. The chosen entries are written in ascending level number, as
    // older versions expect.
    std::vector<const sLeveData*> chosen;
    int current = m_pOwner ? m_pOwner->GetNumProp(PROP_CUR_LEVEL) : 0;
    auto take = [&chosen](const sLeveData* data) {
        if (static_cast<int>(chosen.size()) < dbcontext::LEVELS_COUNT) chosen.push_back(data);
    };
    auto currentRecord = m_mapLevels.find(current);
    if (current >= 1 && currentRecord != m_mapLevels.end()) take(&currentRecord->second);
    for (auto& entry : m_mapLevels) {
        if (entry.first >= 1 && entry.first != current && HasWords(&entry.second)) take(&entry.second);
    }
    for (auto& entry : m_mapLevels) {
        if (entry.first >= 1 && entry.first != current && !HasWords(&entry.second)) take(&entry.second);
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const sLeveData* a, const sLeveData* b) { return a->nLevel < b->nLevel; });

    for (size_t i = 0; i < chosen.size(); ++i) {
        const sLeveData* data = chosen[i];
        int offset = dbcontext::LEVELS_OFFSET + static_cast<int>(i) * dbcontext::LEVEL_ENTRY_SIZE;
        dbcontext::writeInt32(pRecord, offset, data->nLevel);
        dbcontext::writeUInt8(pRecord, offset + 4, static_cast<uint8_t>(data->eState));
        WriteWords(pRecord, offset + kWordBytesOffset, data->vecFinsh);
        WriteWords(pRecord, offset + kWordBytesOffset + dbcontext::LEVEL_WORDS, data->vecOther);
    }
}

int CLevelPart::OnSetDBContext(const char* pRecord, int nLen) {
    if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
    ImportLevelEntries(pRecord);

    for (int entry = 0; entry < dbcontext::BONUS_WORDS_COUNT; ++entry) {
        int offset = dbcontext::BONUS_WORDS_OFFSET + entry * dbcontext::BONUS_WORD_ENTRY_SIZE;
        int level = dbcontext::readInt32(pRecord, offset);
        if (level != 0) addOtherToVec(level, dbcontext::readInt32(pRecord, offset + 4));
    }
    return 1;
}

void CLevelPart::ImportLevelEntries(const char* pRecord) {
    std::set<int> entryLevels;
    for (int i = 0; i < dbcontext::LEVELS_COUNT; ++i) {
        int offset = dbcontext::LEVELS_OFFSET + i * dbcontext::LEVEL_ENTRY_SIZE;
        int level = dbcontext::readInt32(pRecord, offset);
        if (level == 0) break;
        sLeveData* data = Record(level);
        // A byte that names no state (a damaged or foreign record) reads as locked.
        const uint8_t state = dbcontext::readUInt8(pRecord, offset + 4);
        data->eState = state <= LEVEL_STATE_PASSED ? static_cast<eLevelState>(state) : LEVEL_STATE_LOCKED;
        ReadWords(pRecord, offset + kWordBytesOffset, data->vecFinsh);
        ReadWords(pRecord, offset + kWordBytesOffset + dbcontext::LEVEL_WORDS, data->vecOther);
        entryLevels.insert(level);
    }
    // The entries hold the words as well, so they win over the packed states.
    // The packed levels ascend, so one walk along the records finds the place of
    // each (a record made here goes just before `next`) instead of searching the
    // map for every level: a full region is a few thousand records.
    auto next = m_mapLevels.lower_bound(1);
    for (int level = 1; level <= kMaxPackedLevel; ++level) {
        int state = (dbcontext::readUInt8(pRecord, PackedByte(level)) >> PackedShift(level)) & 3;
        if (state != LEVEL_STATE_OPEN && state != LEVEL_STATE_PASSED) continue;
        while (next != m_mapLevels.end() && next->first < level) ++next;
        if (next != m_mapLevels.end() && next->first == level) {
            if (!entryLevels.count(level)) next->second.eState = static_cast<eLevelState>(state);
            continue;
        }
        sLeveData& data = m_mapLevels.emplace_hint(next, level, sLeveData())->second;
        data.nLevel = level;
        data.eState = static_cast<eLevelState>(state);
    }
}
