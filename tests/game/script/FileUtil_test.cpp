/*
 * Checks reading, writing and protecting files through a buffer that each CFileUtil holds. A
 * protected file is a five-byte marker followed by the content XORed with a repeating key.
 * ReadFile() recognises the marker and leaves plain content in the buffer, and WriteFile() adds
 * the protection only when its flag asks for it. CFileSaveUtil puts the same work on top of the
 * writable folder. Buffer calls are tested without files, and the rest uses a test folder.
 */
#include "game/script/FileUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "ScriptTestDir.h"
#include "game/script/FileKey.h"
#include "game/script/FileSaveUtil.h"

using namespace scripttest;

namespace {

// Uses the stored length, so zero bytes inside the content survive, and turns the null pointer of
// an empty buffer into an empty string.
std::string bufferOf(CFileUtil& f) {
    return std::string(f.GetData() ? f.GetData() : "", static_cast<size_t>(f.GetBufferLength()));
}

struct FileUtilTest : ScriptDirTest {};

TEST(FileKey, IsTheBuildsSetting) { EXPECT_EQ(GetFileKey(), testsupport::kFileKey); }

TEST_F(FileUtilTest, ThreeByteContentIsWrittenAsMarkerPlusXoredBytes) {
    CFileUtil f;
    ASSERT_TRUE(f.SetBuffer("abc", 3));
    ASSERT_TRUE(f.WriteFile((root / "x.db").string(), true));
    const std::string bytes = get("x.db");
    // Five marker bytes and three content bytes: no length field or padding is added.
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 5), "%$@3^");
    EXPECT_EQ(bytes[5], static_cast<char>('a' ^ '5'));
    EXPECT_EQ(bytes[6], static_cast<char>('b' ^ '8'));
    EXPECT_EQ(bytes[7], static_cast<char>('c' ^ 'k'));
    EXPECT_EQ(bufferOf(f), "abc");  // the buffer stays plain
}

TEST_F(FileUtilTest, ProtectedFileIsDecodedWhateverItsNameAndKeyWraps) {
    // Longer than the key, so decoding has to start the key again from its first character.
    const std::string content = "Id,Name\r\n1,a longer line than the key\r\n";
    put("table.txt", protect(content));
    CFileUtil f;
    ASSERT_TRUE(f.ReadFile("table.txt"));
    EXPECT_EQ(bufferOf(f), content);
    EXPECT_FALSE(f.IsEncrypt());
}

TEST_F(FileUtilTest, ReadingAndWritingBackProtectedReproducesTheFile) {
    // The explicit length of 12 is needed because the literal begins with a zero byte, at which a
    // plain C string would end.
    const std::string original = protect(std::string("\x00\xff binary \r\n", 12) + std::string(300, 'z'));
    put("PlayerData.db", original);
    CFileUtil f;
    ASSERT_TRUE(f.ReadFile("PlayerData.db"));
    ASSERT_TRUE(f.WriteFile((root / "copy.db").string(), true));
    // XOR with the same key undoes itself, so decoding and encoding again must give the same
    // bytes, marker included.
    EXPECT_EQ(get("copy.db"), original);
}

TEST_F(FileUtilTest, FilesWithoutTheMarkerAreReturnedUnchanged) {
    // Near misses of the marker: the first is one byte short, the second differs in the fifth
    // byte. Neither may be decoded, and zero bytes are kept like any others.
    const std::vector<std::string> cases = {"%$@3", "%$@3x rest", "plain text\r\n", std::string("\0\0\0", 3)};
    for (const auto& bytes : cases) {
        put("f.bin", bytes);
        CFileUtil f;
        ASSERT_TRUE(f.ReadFile("f.bin")) << bytes;
        EXPECT_EQ(bufferOf(f), bytes);
    }
}

TEST_F(FileUtilTest, EmptyFileReadsAsEmptyBuffer) {
    put("empty.csv", "");
    CFileUtil f;
    // An empty file is a successful read with a null pointer, so callers must not take null data
    // as failure.
    ASSERT_TRUE(f.ReadFile("empty.csv"));
    EXPECT_EQ(f.GetBufferLength(), 0);
    EXPECT_EQ(f.GetData(), nullptr);
}

// With nothing after the marker there is no content to decode, so the read fails. By then the raw
// bytes are already in the buffer, unlike with a missing file, where the former content stays.
TEST_F(FileUtilTest, MarkerOnlyFileFailsAndKeepsTheRawBytes) {
    put("m.cse", "%$@3^");
    CFileUtil f;
    EXPECT_FALSE(f.ReadFile("m.cse"));
    EXPECT_EQ(bufferOf(f), "%$@3^");
}

TEST_F(FileUtilTest, MissingFileFailsAndLeavesTheBufferUntouched) {
    CFileUtil f;
    f.SetBuffer("keep", 4);
    EXPECT_FALSE(f.ReadFile("nope.csv"));
    EXPECT_FALSE(f.ReadFile(""));
    EXPECT_EQ(bufferOf(f), "keep");
}

TEST_F(FileUtilTest, WriteFailsWithoutPathOrContent) {
    CFileUtil f;
    EXPECT_FALSE(f.WriteFile((root / "a").string(), false));  // no buffer
    f.SetBuffer("x", 1);
    EXPECT_FALSE(f.WriteFile("", false));
    // A refused write must not leave an empty file behind.
    EXPECT_FALSE(exists("a"));
}

TEST_F(FileUtilTest, WritePlainReplacesAnExistingFile) {
    put("out.txt", "old content that is longer");
    CFileUtil f;
    f.SetBuffer("new", 3);
    ASSERT_TRUE(f.WriteFile((root / "out.txt").string(), false));
    EXPECT_EQ(get("out.txt"), "new");
}

// The length argument of GetBuffer() goes both ways: the capacity of the target on the way in, the
// number of bytes copied on the way out. That is why it is set again before each call that counts.
TEST(FileUtilBuffer, SetAndGetBufferRespectCapacity) {
    CFileUtil f;
    EXPECT_FALSE(f.SetBuffer(nullptr, 3));
    EXPECT_FALSE(f.SetBuffer("abc", 0));
    EXPECT_EQ(f.GetBufferLength(), 0);
    char dst[8] = {};
    int len = sizeof dst;
    EXPECT_FALSE(f.GetBuffer(dst, len));  // no buffer
    ASSERT_TRUE(f.SetBuffer("abcd", 4));
    len = 3;
    EXPECT_FALSE(f.GetBuffer(dst, len));
    EXPECT_FALSE(f.GetBuffer(nullptr, len));
    len = sizeof dst;
    ASSERT_TRUE(f.GetBuffer(dst, len));
    EXPECT_EQ(len, 4);
    EXPECT_EQ(std::string(dst, 4), "abcd");
}

TEST(FileUtilBuffer, EncryptAndDecodeCheckTheirArguments) {
    CFileUtil f;
    char out[16];
    int n = 7;
    // The assignment inside the call resets the in-out length and passes n itself. Two content
    // bytes need 5 + 2 = 7 bytes of room, so 6 is one too few.
    EXPECT_FALSE(f.Encrypt("ab", 2, out, n = 6));  // needs 7
    EXPECT_FALSE(f.Encrypt(nullptr, 2, out, n = 16));
    EXPECT_FALSE(f.Encrypt("ab", 0, out, n = 16));
    ASSERT_TRUE(f.Encrypt("ab", 2, out, n = 7));
    EXPECT_EQ(n, 7);
    char back[4];
    int m = 4;
    EXPECT_FALSE(f.Decode(out, 5, back, m));  // the marker alone
    // Decoding 7 bytes yields 2, so room for one is refused.
    EXPECT_FALSE(f.Decode(out, 7, back, m = 1));
    ASSERT_TRUE(f.Decode(out, 7, back, m = 4));
    EXPECT_EQ(m, 2);
    EXPECT_EQ(std::string(back, 2), "ab");
}

TEST_F(FileUtilTest, TheObjectsKeyIsWalkedByItsOwnLength) {
    // A key of 3 characters wraps every 3 bytes; the shared key every 10.
    const std::string content = "0123456789abcdef";
    put("three.bin", protect(content, "k3y"));
    CFileUtil custom("k3y");
    ASSERT_TRUE(custom.ReadFile("three.bin"));
    EXPECT_EQ(bufferOf(custom), content);
    CFileUtil shared;
    ASSERT_TRUE(shared.ReadFile("three.bin"));
    // The format holds nothing to check the key against, so reading with the wrong one still
    // succeeds.
    EXPECT_NE(bufferOf(shared), content);  // the wrong key gives other bytes
    shared.SetKey("k3y");
    ASSERT_TRUE(shared.ReadFile("three.bin"));
    EXPECT_EQ(bufferOf(shared), content);
    shared.SetKey(nullptr);  // back to the shared key
    EXPECT_STREQ(shared.GetKey(), GetFileKey());
}

TEST(FileUtilBuffer, EmptyKeyLeavesBytesAsTheyAre) {
    CFileUtil f("");
    char out[8];
    int n = sizeof out;
    ASSERT_TRUE(f.Encrypt("xyz", 3, out, n));
    EXPECT_EQ(std::string(out + 5, 3), "xyz");
}

// Byte i meets key[i mod key length] whatever the two lengths: keys shorter and
// longer than the stretch they are laid out in, contents ending inside and at the
// end of a key's turn and running over many turns.
TEST(FileUtilBuffer, EveryByteMeetsTheKeyAtItsPlaceInTheKeysTurn) {
    for (size_t keyLen : {1u, 3u, 10u, 255u, 256u, 257u, 300u}) {
        std::string key(keyLen, '\0');
        // These characters run from code 33 to 122 and are never zero. That matters because the
        // key is handed over as a C string, where a zero would cut it short of keyLen.
        for (size_t i = 0; i < keyLen; ++i) key[i] = static_cast<char>('!' + (i * 7) % 90);
        CFileUtil f(key.c_str());
        for (int len : {1, 5, 255, 256, 257, 1000}) {
            SCOPED_TRACE(testing::Message() << "key of " << keyLen << ", " << len << " bytes");
            std::string content(static_cast<size_t>(len), '\0');
            // The values wrap around the range of char, so zero and negative bytes are covered
            // too.
            for (int i = 0; i < len; ++i) content[static_cast<size_t>(i)] = static_cast<char>(i * 31 + 5);
            std::vector<char> out(static_cast<size_t>(len) + 5);
            int n = static_cast<int>(out.size());
            ASSERT_TRUE(f.Encrypt(content.data(), len, out.data(), n));
            // Keeps only the first wrong position, so a broken key walk gives one failure per case
            // instead of up to a thousand.
            int wrong = -1;
            for (size_t i = 0; i < content.size() && wrong < 0; ++i)
                if (out[i + 5] != static_cast<char>(content[i] ^ key[i % keyLen])) wrong = static_cast<int>(i);
            EXPECT_EQ(wrong, -1) << "first wrong byte";
            std::vector<char> back(static_cast<size_t>(len));
            int m = len;
            ASSERT_TRUE(f.Decode(out.data(), n, back.data(), m));
            EXPECT_EQ(std::string(back.data(), static_cast<size_t>(m)), content);
        }
    }
}

TEST_F(FileUtilTest, SaveUtilUsesTheWritableFolderAndOnlyTheFileName) {
    CFileSaveUtil save;
    save.SetBuffer("record", 6);
    // Both folders in the name are dropped: the file lands directly in the writable folder, which
    // is save/ here.
    ASSERT_TRUE(save.WriteFile("save/deeper/PlayerData.db", true));
    EXPECT_EQ(get("save/PlayerData.db"), protect("record"));
    EXPECT_TRUE(save.IsExsit("anything/PlayerData.db"));
    CFileSaveUtil load;
    ASSERT_TRUE(load.ReadFile("PlayerData.db"));
    EXPECT_EQ(bufferOf(load), "record");
}

// After the folders are cut off, these names leave "..", "." or nothing, none of which names a
// file. Writing, asking and reading all have to refuse them.
TEST_F(FileUtilTest, SaveUtilRefusesNamesThatLeaveTheWritableFolder) {
    CFileSaveUtil save;
    save.SetBuffer("x", 1);
    for (const char* bad : {"..", "save/..", "a/.", "dir/"}) {
        EXPECT_FALSE(save.WriteFile(bad, false)) << bad;
        EXPECT_FALSE(save.IsExsit(bad)) << bad;
        EXPECT_FALSE(save.ReadFile(bad)) << bad;
    }
    EXPECT_EQ(CFileSaveUtil::GetSavePath("../../etc/passwd"), files.getWritablePath() + "passwd");
}

}  // namespace
