/*
 * Writes JSON to stdout and one-line messages to stderr for the command-line tools. The usage
 * helpers build their text and pass it to fail(), which cleans it with printable() and hands back
 * the exit code for the caller to return. Invalid UTF-8 is replaced in JSON but shown as hex in
 * messages.
 */
#include "cli/JsonOutput.h"

#include <cstdio>

namespace cli {

int printJson(const nlohmann::json& value) {
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

std::string jsonLine(const nlohmann::ordered_json& value) {
    // A compact dump() puts no space after commas and colons, so objects and arrays are joined by
    // hand and only keys and plain values go through dump(). {"a":[1,2]} comes out as {"a": [1,
    // 2]}.
    if (value.is_object()) {
        std::string line = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) line += ", ";
            first = false;
            line += nlohmann::ordered_json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            line += ": " + jsonLine(it.value());
        }
        return line + "}";
    }
    if (value.is_array()) {
        std::string line = "[";
        for (size_t i = 0; i < value.size(); ++i) line += (i ? ", " : "") + jsonLine(value[i]);
        return line + "]";
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

// The length of the UTF-8 character starting at text[i] (shortest form, no
// surrogates), or 0 when the bytes there are not one.
size_t utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    size_t n = 0;
    // The smallest code point that needs n bytes; a lower result means a longer form than
    // necessary. C3 A9 gives 3, then (3 << 6) | 0x29 = 233, which is at least 0x80, so the length
    // is 2. C0 80 gives 0 and is refused.
    unsigned min = 0;
    unsigned cp = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) { n = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { n = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { n = 4; cp = b & 0x07; min = 0x10000; }
    else return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string printable(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // Tested before a character is added, so the text may pass the limit by part of one
        // character or escape, and "..." appears only when input remains.
        if (out.size() >= kMaxMessageBytes) return out + "...";
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const size_t n = utf8Length(text, i);
        if (b == '\n' || b == '\r') {
            out += ' ';  // one line, whatever the message holds
        } else if (n == 0 || b < 0x20 || b == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        } else {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // An invalid byte is skipped alone, so a good character right after it is still read
        // whole.
        ++i;
    }
    return out;
}

int fail(const std::string& tool, const std::string& message, int code) {
    std::fprintf(stderr, "wordlink %s: %s\n", tool.c_str(), printable(message).c_str());
    return code;
}

int badUsage(const std::string& tool, const std::string& usage, const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') return unknownOption(tool, a, usage);
    return usageError(tool, usage);
}

int unknownOption(const std::string& tool, const std::string& option, const std::string& usage) {
    const size_t equals = option.find('=');
    if (option.rfind("--", 0) == 0 && equals != std::string::npos) {
        return fail(tool, "unknown option '" + option + "': give the value as the next word (" +
                              option.substr(0, equals) + " " + option.substr(equals + 1) + "); usage: wordlink " + usage,
                    2);
    }
    return fail(tool, "unknown option '" + option + "'; usage: wordlink " + usage, 2);
}

int usageError(const std::string& tool, const std::string& usage) { return fail(tool, "usage: wordlink " + usage, 2); }

}  // namespace cli
