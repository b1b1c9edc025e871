#include "game/script/BasicPath.h"

#include <algorithm>

#include "engine/res/FileUtils.h"

basic_path<char>::basic_path() : m_bValid(true) {}

basic_path<char>::basic_path(const char* text) : m_strPath(text ? text : ""), m_bValid(true) { normalize(); }

basic_path<char>::basic_path(const std::string& text) : m_strPath(text), m_bValid(true) { normalize(); }

void basic_path<char>::normalize() { std::replace(m_strPath.begin(), m_strPath.end(), '\\', '/'); }

std::string basic_path<char>::getFileName() const {
    if (!m_bValid) return "";
    const auto slash = m_strPath.rfind('/');
    return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::string basic_path<char>::getFileExt() const {
    if (!m_bValid || m_strPath.empty()) return "";
    const auto dot = m_strPath.rfind('.');
    return dot == std::string::npos ? "" : m_strPath.substr(dot + 1);
}

std::string basic_path<char>::setFileExt(const std::string& ext) {
    if (!m_bValid || m_strPath.empty()) return "";
    const auto dot = m_strPath.rfind('.');
    if (dot == std::string::npos) return "";
    m_strPath.replace(dot + 1, std::string::npos, ext);
    normalize();
    return m_strPath;
}

std::string basic_path<char>::getFullPath() const {
    if (m_strPath.compare(0, 1, "/") == 0 || m_strPath.compare(0, 7, "assets/") == 0) return m_strPath;
    return engine::FileUtils::getInstance().fullPathForFilename(m_strPath);
}
