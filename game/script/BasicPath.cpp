/*
 * Keeps the path text in one slash form, so that the name and extension methods need to search for
 * "/" alone. Both extension methods share extensionDot and therefore agree on what counts as an
 * extension.
 */
#include "game/script/BasicPath.h"

#include <algorithm>

#include "engine/res/FileUtils.h"

basic_path<char>::basic_path() : m_bValid(true) {}

// A null pointer becomes the empty path, which still counts as valid.
basic_path<char>::basic_path(const char* text) : m_strPath(text ? text : ""), m_bValid(true) { normalize(); }

basic_path<char>::basic_path(const std::string& text) : m_strPath(text), m_bValid(true) { normalize(); }

void basic_path<char>::normalize() { std::replace(m_strPath.begin(), m_strPath.end(), '\\', '/'); }

std::string basic_path<char>::getFileName() const {
    if (!m_bValid) return "";
    const auto slash = m_strPath.rfind('/');
    // A path ending in "/" gives "", since substr may start exactly at the end of the text.
    return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

namespace {

// The position of the extension's dot: the last "." of the file name part only, so
// a dot in a folder name ("v1.2/LevelConf") is not taken for one.
std::string::size_type extensionDot(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

}  // namespace

std::string basic_path<char>::getFileExt() const {
    if (!m_bValid || m_strPath.empty()) return "";
    const auto dot = extensionDot(m_strPath);
    return dot == std::string::npos ? "" : m_strPath.substr(dot + 1);
}

std::string basic_path<char>::setFileExt(const std::string& ext) {
    if (!m_bValid || m_strPath.empty()) return "";
    const auto dot = extensionDot(m_strPath);
    if (dot == std::string::npos) return "";
    // ext comes without its dot: "LevelConf.csv" with "txt" becomes "LevelConf.txt", while ".txt"
    // would leave two dots.
    m_strPath.replace(dot + 1, std::string::npos, ext);
    normalize();
    return m_strPath;
}

std::string basic_path<char>::getFullPath() const {
    // compare clamps the length to the text, so short and empty paths simply fail to match.
    if (m_strPath.compare(0, 1, "/") == 0 || m_strPath.compare(0, 7, "assets/") == 0) return m_strPath;
    return engine::FileUtils::getInstance().fullPathForFilename(m_strPath);
}
