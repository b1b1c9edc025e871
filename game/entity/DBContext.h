#pragma once
// The player's save record ("PlayerData.db"): one fixed-size block of 6534 bytes,
// little-endian, every byte not listed here written as 0. Each owner reads and
// writes only its own regions, so files written by any version of the game keep
// loading. Offsets and sizes are in bytes.
#include <cstdint>
#include <cstring>

namespace dbcontext {

constexpr int RECORD_SIZE = 6534;

constexpr int VERSION_OFFSET = 0;             // int32, always 1
constexpr int VERSION = 1;
constexpr int OBJECT_PROPS_OFFSET = 4;        // properties 0 and 1
constexpr int UNIT_PROPS_OFFSET = 84;         // properties 2 and 3
constexpr int PLAYER_PROPS_OFFSET = 484;      // properties 4..29, n at 484 + 4 (n - 4)
// Property 14, the first-login time in wall-clock seconds, is the one unsigned
// field among them (uint32, to 2106); the others are int32, negatives read as 0.
constexpr int FIRST_LOGIN_TIME_OFFSET = 524;

// Reserved by the player level (588..1283) and ignored by older readers: the
// level progress part keeps the state of every level here (2 bits per level),
// so levels beyond the 30 level entries come back after a restart.
constexpr int LEVEL_STATES_OFFSET = 588;
constexpr int LEVEL_STATES_SIZE = 696;

constexpr int GOODS_OFFSET = 1284;            // 200 entries of 9 bytes
constexpr int GOODS_COUNT = 200;
constexpr int GOODS_ENTRY_SIZE = 9;           // uint8 container, int32 id, int32 count

constexpr int LEVELS_OFFSET = 3084;           // 30 entries of 65 bytes
constexpr int LEVELS_COUNT = 30;
constexpr int LEVEL_ENTRY_SIZE = 65;          // int32 level, uint8 state, 30 + 30 word bytes
constexpr int LEVEL_WORDS = 30;               // per list; each byte = word index + 1

constexpr int ACHIEVES_OFFSET = 5034;         // 50 entries of 9 bytes
constexpr int ACHIEVES_COUNT = 50;
constexpr int ACHIEVE_ENTRY_SIZE = 9;         // int32 id, int32 count, uint8 state

constexpr int BOXES_OFFSET = 5484;            // 6 entries of 5 bytes, entry 0 unused
constexpr int BOX_ENTRY_SIZE = 5;             // int32 task id, uint8 state

// Reserved with no owner (5514..5733); its first four bytes hold the record's
// checksum: CRC-32 (Crc32.h) of all 6534 bytes with these four taken as zero,
// uint32. Zero means "no checksum" (records written before it existed), and such
// records load unchecked.
constexpr int CHECKSUM_OFFSET = 5514;
constexpr int CHECKSUM_SIZE = 4;

constexpr int BONUS_WORDS_OFFSET = 5734;      // 100 entries of 8 bytes
constexpr int BONUS_WORDS_COUNT = 100;
constexpr int BONUS_WORD_ENTRY_SIZE = 8;      // int32 level, int32 word index

inline int32_t readInt32(const char* record, int offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(record[offset + i]);
    return static_cast<int32_t>(v);
}

inline void writeInt32(char* record, int offset, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline uint32_t readUInt32(const char* record, int offset) {
    return static_cast<uint32_t>(readInt32(record, offset));
}

inline void writeUInt32(char* record, int offset, uint32_t value) {
    writeInt32(record, offset, static_cast<int32_t>(value));
}

inline uint8_t readUInt8(const char* record, int offset) {
    return static_cast<uint8_t>(record[offset]);
}

inline void writeUInt8(char* record, int offset, uint8_t value) {
    record[offset] = static_cast<char>(value);
}

}  // namespace dbcontext
