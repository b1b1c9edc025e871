/*
 * Turns property list text into a tree of PlistValue, and values and geometry strings into
 * numbers. parsePlist lets tinyxml2 build the document, then a Reader walks it recursively and
 * moves each finished value into its parent; the first failure ends the walk with a message that
 * carries its line. readPlistFile gets the text through FileUtils and puts the file name before
 * that message. The accessors and geometry parsers share the strict number readers at the top,
 * which want the whole text to be a number.
 */
#include "engine/res/Plist.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/res/FileUtils.h"

namespace engine {

namespace {

const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

const PlistValue::Dict& emptyDict() {
    static const PlistValue::Dict dict;
    return dict;
}

const PlistValue::Array& emptyArray() {
    static const PlistValue::Array array;
    return array;
}

std::string trim(const std::string& s) {
    // The range [b, e) shrinks from both ends; for all-blank text b meets e and the result is
    // empty. The casts matter because isspace is undefined for negative char values, which UTF-8
    // bytes can be.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The whole text (blanks around it allowed, a leading '+' too) must be the number.
template <class T>
bool readNumber(const std::string& text, T& out) {
    // On false, `out` may still have been written: "12px" stores 12 and then fails because ptr
    // stops at 'p', so callers use it only on true. A number too big for T fails through ec.
    const std::string t = trim(text);
    if (t.empty()) return false;
    const char* first = t.data();
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

bool readInteger(const std::string& text, int64_t& out) { return readNumber(text, out); }
bool readReal(const std::string& text, double& out) {
#if defined(__cpp_lib_to_chars)
    return readNumber(text, out);
#else
    // A standard library without floating-point from_chars (the browser
    // build's): strtod in the "C" locale such builds run in, held to the same
    // rule, the whole text a decimal number (no hexadecimal form).
    const std::string t = trim(text);
    if (t.empty() || t.find_first_of("xX") != std::string::npos) return false;
    const char* first = t.c_str();
    if (*first == '+') ++first;
    if (*first == '+' || *first == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(first, &end);
    if (end != t.c_str() + t.size() || errno == ERANGE) return false;
    out = v;
    return true;
#endif
}

// Deeper documents than this are refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// Walks the XML tree depth first and builds the matching PlistValue. value() and dict() call each
// other for nested containers; false from either is passed straight up, so error_ keeps the
// message of the innermost failure.
class Reader {
public:
    bool value(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
        // The top value has depth 0 and each nested container adds one, so a value at depth 200 is
        // still read and one at 201 is refused.
        if (depth > kMaxDepth) return fail(e, "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
        const char* name = e->Name();
        const char* text = e->GetText();
        const std::string body = text ? text : "";
        if (std::strcmp(name, "dict") == 0) return dict(e, out, depth);
        if (std::strcmp(name, "array") == 0) {
            out = PlistValue::makeArray();
            for (auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                PlistValue item;
                if (!value(c, item, depth + 1)) return false;
                out.array().push_back(std::move(item));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 ||
            std::strcmp(name, "date") == 0) {
            // Of the three names only "string" starts with 's': its blanks are content and are
            // kept, while data and date lose the line breaks and indentation around their text.
            out = PlistValue::makeString(name[0] == 's' ? body : trim(body));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            int64_t i = 0;
            if (!readInteger(body, i)) return fail(e, "<integer> holds '" + body + "', not a whole number");
            out = PlistValue::makeInteger(i);
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            double d = 0;
            if (!readReal(body, d)) return fail(e, "<real> holds '" + body + "', not a number");
            out = PlistValue::makeReal(d);
            return true;
        }
        if (std::strcmp(name, "true") == 0) { out = PlistValue::makeBool(true); return true; }
        if (std::strcmp(name, "false") == 0) { out = PlistValue::makeBool(false); return true; }
        return fail(e, std::string("unknown element <") + name + ">");
    }

    const std::string& error() const { return error_; }

    bool fail(const tinyxml2::XMLElement* e, const std::string& what) {
        error_ = "line " + std::to_string(e->GetLineNum()) + ": " + what;
        return false;
    }

private:
    bool dict(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        auto& d = out.dict();
        for (auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0)
                return fail(k, std::string("<dict> expects <key>, found <") + k->Name() + ">");
            const char* keyText = k->GetText();
            const std::string key = keyText ? keyText : "";
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            if (!v) return fail(k, "key '" + key + "' has no value");
            PlistValue item;
            if (!value(v, item, depth + 1)) return false;
            d[key] = std::move(item);  // a repeated key keeps the last value
            // Keys and values are siblings in the XML. Stepping onto the value lets the loop's own
            // advance reach the next key: for key a, integer 1, key b, the second round starts at
            // key b.
            k = v;
        }
        return true;
    }

    std::string error_;
};

// A geometry number: finite and within the float range, which the frames keep
// (a larger value would be undefined to convert, and no picture is that big).
bool readCoordinate(const std::string& text, double& out) {
    // readReal accepts "inf" and "nan" as numbers, so the finite test is needed here; the range
    // test then refuses what a double can hold but a float cannot.
    return readReal(text, out) && std::isfinite(out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// "{a,b}" starting at `pos` (spaces already removed); advances pos past it.
bool readPair(const std::string& s, size_t& pos, double& a, double& b) {
    // For "{1,2}" at pos 0 the brace closes at 4, the inner text "1,2" splits at its first comma,
    // and pos becomes 5. A third number is refused, because "2,3" is then left as the second part
    // and is not a number. On failure pos stays put, though `a` may have been written.
    if (pos >= s.size() || s[pos] != '{') return false;
    const size_t close = s.find('}', pos);
    if (close == std::string::npos) return false;
    const std::string inner = s.substr(pos + 1, close - pos - 1);
    const size_t comma = inner.find(',');
    if (comma == std::string::npos) return false;
    if (!readCoordinate(inner.substr(0, comma), a) || !readCoordinate(inner.substr(comma + 1), b)) return false;
    pos = close + 1;
    return true;
}

std::string withoutSpaces(const std::string& text) {
    std::string s;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) s += c;
    return s;
}

}  // namespace

// --- PlistValue ------------------------------------------------------------------

std::string PlistValue::asString(const std::string& def) const {
    switch (type_) {
        case Type::String: return string_;
        case Type::Integer: return std::to_string(integer_);
        case Type::Real: {
            char buf[64];
            // %g keeps six significant digits: 0.5 gives "0.5", but 1234567.0 gives "1.23457e+06",
            // so the text is not always the exact number.
            std::snprintf(buf, sizeof buf, "%g", real_);
            return buf;
        }
        case Type::Bool: return bool_ ? "true" : "false";
        default: return def;
    }
}

namespace {
// A real turned into an integer without overflow (which is undefined for a
// plain cast): truncated toward zero inside the range, the nearest end outside.
int64_t saturatingInteger(double d, int64_t def) {
    // NaN compares false with both limits and would reach the cast, so it is handled first.
    if (std::isnan(d)) return def;
    // 2^63 is exactly representable; every double below it fits.
    constexpr double kLimit = 9223372036854775808.0;
    // The upper test includes the limit because 2^63 is one more than the largest int64_t; the
    // lower one excludes it because -2^63 fits exactly.
    if (d >= kLimit) return std::numeric_limits<int64_t>::max();
    if (d < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}
}  // namespace

int64_t PlistValue::asInteger(int64_t def) const {
    switch (type_) {
        case Type::Integer: return integer_;
        case Type::Real: return saturatingInteger(real_, def);
        case Type::Bool: return bool_ ? 1 : 0;
        case Type::String: {
            // A whole number is tried first to keep all 64 bits, which a double cannot do beyond
            // 2^53. Other text goes through the real: "12.7" gives 12, and "99999999999999999999"
            // gives the largest int64_t.
            int64_t i = 0;
            if (readInteger(string_, i)) return i;
            double d = 0;
            if (readReal(string_, d)) return saturatingInteger(d, def);
            return def;
        }
        default: return def;
    }
}

int PlistValue::asInt(int def) const {
    const int64_t v = asInteger(def);
    // The clamp works in 64 bits, before the narrowing: with a 32-bit int, 3000000000 gives
    // 2147483647 and not a wrapped negative number.
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float PlistValue::asFloat(float def) const {
    const double d = asReal(def);
    if (std::isnan(d)) return static_cast<float>(d);
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(d, -kMax, kMax));
}

double PlistValue::asReal(double def) const {
    switch (type_) {
        case Type::Integer: return static_cast<double>(integer_);
        case Type::Real: return real_;
        case Type::Bool: return bool_ ? 1.0 : 0.0;
        case Type::String: {
            double d = 0;
            return readReal(string_, d) ? d : def;
        }
        default: return def;
    }
}

bool PlistValue::asBool(bool def) const {
    switch (type_) {
        case Type::Bool: return bool_;
        case Type::Integer: return integer_ != 0;
        case Type::Real: return real_ != 0.0;
        case Type::String: {
            // The words are matched exactly after trimming, so "True" is not one of them. Other
            // text is tried as a number: "0" is false, "2" is true, and "maybe" gives the default.
            const std::string t = trim(string_);
            if (t == "true" || t == "YES" || t == "yes") return true;
            if (t == "false" || t == "NO" || t == "no") return false;
            double d = 0;
            return readReal(t, d) ? d != 0.0 : def;
        }
        default: return def;
    }
}

const PlistValue::Dict& PlistValue::asDict() const { return type_ == Type::Dict ? dict_ : emptyDict(); }
const PlistValue::Array& PlistValue::asArray() const { return type_ == Type::Array ? array_ : emptyArray(); }

PlistValue::Dict& PlistValue::dict() {
    if (type_ != Type::Dict) *this = makeDict();
    return dict_;
}

PlistValue::Array& PlistValue::array() {
    if (type_ != Type::Array) *this = makeArray();
    return array_;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // A lookup never inserts, unlike the map's own operator[], and a miss can be indexed again:
    // doc["a"]["b"] is None when "a" is absent.
    if (type_ != Type::Dict) return noneValue();
    auto it = dict_.find(key);
    return it == dict_.end() ? noneValue() : it->second;
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (type_ != Type::Array || index >= array_.size()) return noneValue();
    return array_[index];
}

bool PlistValue::has(const std::string& key) const { return type_ == Type::Dict && dict_.count(key) != 0; }

size_t PlistValue::size() const {
    if (type_ == Type::Dict) return dict_.size();
    if (type_ == Type::Array) return array_.size();
    return 0;
}

// --- Documents -------------------------------------------------------------------

bool parsePlist(const std::string& xml, PlistValue& out, std::string* error) {
    // Cleared before anything can fail, and set again only from a complete tree at the end, so no
    // return path shows half-read data.
    out = PlistValue();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        if (error) *error = std::string("malformed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?");
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) {
        if (error) *error = "empty document";
        return false;
    }
    Reader reader;
    const tinyxml2::XMLElement* top = root;
    if (std::strcmp(root->Name(), "plist") == 0) {
        top = root->FirstChildElement();
        if (!top) {
            if (error) *error = "line " + std::to_string(root->GetLineNum()) + ": <plist> holds no value";
            return false;
        }
        if (top->NextSiblingElement()) {
            reader.fail(top->NextSiblingElement(), "<plist> holds more than one value");
            if (error) *error = reader.error();
            return false;
        }
    }
    PlistValue value;
    if (!reader.value(top, value, 0)) {
        if (error) *error = reader.error();
        return false;
    }
    out = std::move(value);
    return true;
}

bool readPlistFile(const std::string& filename, PlistValue& out, std::string* error) {
    out = PlistValue();
    std::string xml;
    if (!FileUtils::getInstance().getContents(filename, xml)) {
        if (error) *error = "cannot read '" + filename + "'";
        return false;
    }
    std::string why;
    if (!parsePlist(xml, out, &why)) {
        if (error) *error = "'" + filename + "': " + why;
        return false;
    }
    return true;
}

// --- Geometry strings --------------------------------------------------------------

bool parsePlistPoint(const std::string& text, Vec2& out) {
    out = {};
    const std::string s = withoutSpaces(text);
    size_t pos = 0;
    double a = 0, b = 0;
    // pos has to land on the end, so "{1,2}x" is refused. The numbers go through locals, which
    // keeps `out` zero when only the first one reads.
    if (!readPair(s, pos, a, b) || pos != s.size()) return false;
    out = {static_cast<float>(a), static_cast<float>(b)};
    return true;
}

bool parsePlistSize(const std::string& text, Size& out) {
    out = {};
    Vec2 p;
    if (!parsePlistPoint(text, p)) return false;
    out = {p.x, p.y};
    return true;
}

bool parsePlistRect(const std::string& text, Rect& out) {
    out = {};
    const std::string s = withoutSpaces(text);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return false;
    // Starts inside the outer brace. For "{{1,2},{3,4}}" the first pair leaves pos at 6, on the
    // comma; the second starts at 7 and leaves pos at 12, the outer closing brace and the last of
    // 13 characters.
    size_t pos = 1;
    double x = 0, y = 0, w = 0, h = 0;
    if (!readPair(s, pos, x, y)) return false;
    if (pos >= s.size() || s[pos] != ',') return false;
    ++pos;
    if (!readPair(s, pos, w, h)) return false;
    if (pos != s.size() - 1) return false;
    out = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    return true;
}

// The parser's result can be ignored because it zeroes its output before reading; malformed text
// and a real zero therefore look alike to the caller.
Vec2 plistPoint(const std::string& text) {
    Vec2 v;
    parsePlistPoint(text, v);
    return v;
}

Size plistSize(const std::string& text) {
    Size s;
    parsePlistSize(text, s);
    return s;
}

Rect plistRect(const std::string& text) {
    Rect r;
    parsePlistRect(text, r);
    return r;
}

}  // namespace engine
