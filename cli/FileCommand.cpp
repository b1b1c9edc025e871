#include "cli/FileCommand.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "cli/JsonOutput.h"
#include "engine/res/FileUtils.h"
#include "game/script/FileUtil.h"

namespace cli {

namespace {
const char* kUsage = "file decode|encode IN OUT";

// The folder OUT goes into, when it is missing ("" when it exists). The engine's
// writer would create it, but a mistyped folder should be reported, not made.
std::string missingOutputFolder(const std::string& out) {
    const std::filesystem::path folder = std::filesystem::path(out).parent_path();
    if (folder.empty()) return "";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? "" : folder.string();
}

}  // namespace

int runFileCommand(const Args& args) {
    if (args.size() != 3 || (args[0] != "decode" && args[0] != "encode")) return usageError("file", kUsage);
    const std::string& mode = args[0];
    const std::string& in = args[1];
    const std::string& out = args[2];
    engine::FileUtils& files = engine::FileUtils::getInstance();

    std::string raw;
    if (!files.getContents(in, raw)) return fail("file", "cannot read " + in);
    const std::string folder = missingOutputFolder(out);
    if (!folder.empty()) return fail("file", "output folder " + folder + " does not exist");
    const bool wasProtected =
        raw.size() >= static_cast<size_t>(CFileUtil::MARKER_LEN) && raw.compare(0, CFileUtil::MARKER_LEN, CFileUtil::MARKER) == 0;

    // The game holds file lengths in signed 32 bits.
    if (raw.size() > static_cast<size_t>(INT32_MAX)) return fail("file", in + ": too large for a game file");
    CFileUtil file;
    if (!file.ReadBuffer(raw.data(), static_cast<int64_t>(raw.size()))) {
        return fail("file", in + ": protected file without content");
    }
    const int contentBytes = file.GetBufferLength();
    int written = 0;
    if (mode == "decode") {
        // An empty content has nothing for CFileUtil to write: the output is empty too.
        const bool ok = contentBytes == 0 ? files.writeStringToFile("", out) : file.WriteFile(out, false);
        if (!ok) return fail("file", "cannot write " + out);
        written = contentBytes;
    } else {
        if (contentBytes == 0) return fail("file", in + ": an empty file cannot be protected");
        if (!file.WriteFile(out, true)) return fail("file", "cannot write " + out);
        written = contentBytes + CFileUtil::MARKER_LEN;
    }
    return printJson({{"mode", mode},
                      {"in", in},
                      {"out", out},
                      {"protected", wasProtected},
                      {"content_bytes", contentBytes},
                      {"bytes", written}});
}

}  // namespace cli
