#include "cli/FileCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/JsonOutput.h"
#include "engine/res/FileUtils.h"
#include "game/script/FileUtil.h"

namespace cli {

namespace {
const char* kUsage = "file decode|encode IN OUT (OUT '-' is stdout)";

// The folder OUT goes into, when it is missing ("" when it exists). The engine's
// writer would create it, but a mistyped folder should be reported, not made.
std::string missingOutputFolder(const std::string& out) {
    const std::filesystem::path folder = std::filesystem::path(out).parent_path();
    if (folder.empty()) return "";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? "" : folder.string();
}

// Writes bytes to the path the user named, as a shell redirection would: through
// a symlink to its target, into a device or a pipe, replacing a regular file's
// contents ("-" is stdout). The crash-safe replace of the game's own files is not
// for a tool's output: it would turn a link into a file and a device into a file.
// "" on success, else why it failed.
std::string writeOutput(const std::string& out, const std::string& bytes) {
    const bool toStdout = out == "-";
    const int fd = toStdout ? STDOUT_FILENO : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    size_t done = 0;
    while (done < bytes.size() && error.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? std::strerror(errno) : "nothing was written";
        else done += static_cast<size_t>(n);
    }
    if (!toStdout && ::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace

int runFileCommand(const Args& args) {
    if (args.size() != 3 || (args[0] != "decode" && args[0] != "encode")) return badUsage("file", kUsage, args);
    const std::string& mode = args[0];
    const std::string& in = args[1];
    const std::string& out = args[2];
    engine::FileUtils& files = engine::FileUtils::getInstance();

    std::string raw;
    if (!files.getContents(in, raw)) return fail("file", "cannot read " + in);
    const std::string folder = out == "-" ? "" : missingOutputFolder(out);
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
    std::string bytes;
    if (mode == "decode") {
        if (contentBytes > 0) bytes.assign(file.GetData(), static_cast<size_t>(contentBytes));
    } else {
        if (contentBytes == 0) return fail("file", in + ": an empty file cannot be protected");
        int outLen = contentBytes + CFileUtil::MARKER_LEN;
        bytes.resize(static_cast<size_t>(outLen));
        if (!file.Encrypt(file.GetData(), contentBytes, &bytes[0], outLen)) return fail("file", in + ": cannot protect it");
        bytes.resize(static_cast<size_t>(outLen));
    }
    const std::string error = writeOutput(out, bytes);
    if (!error.empty()) return fail("file", "cannot write " + out + ": " + error);
    const int written = static_cast<int>(bytes.size());
    // With the bytes on stdout, the summary goes to stderr.
    if (out == "-") {
        std::fprintf(stderr, "%s\n", jsonLine({{"mode", mode}, {"in", in}, {"out", out}, {"bytes", written}}).c_str());
        return 0;
    }
    return printJson({{"mode", mode},
                      {"in", in},
                      {"out", out},
                      {"protected", wasProtected},
                      {"content_bytes", contentBytes},
                      {"bytes", written}});
}

}  // namespace cli
