#pragma once
// A reader of XML property lists (sprite sheets, particle settings) into a value
// tree.
//
// Supported elements: <dict> (kept ordered by key), <array>, <string>, <integer>,
// <real>, <true/>, <false/>; <data> and <date> are kept as their text (String).
// A document is <plist><VALUE/></plist>; a bare top-level value is accepted too.
// Accessors never throw: asking a value for the wrong type gives a neutral
// default (0, false, "", an empty dict or array), so callers read optional keys
// without checks. Plain values; no shared state, no re-entrant calls.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict() { PlistValue v; v.type_ = Type::Dict; return v; }
    static PlistValue makeArray() { PlistValue v; v.type_ = Type::Array; return v; }
    static PlistValue makeString(std::string s) { PlistValue v; v.type_ = Type::String; v.string_ = std::move(s); return v; }
    static PlistValue makeInteger(int64_t i) { PlistValue v; v.type_ = Type::Integer; v.integer_ = i; return v; }
    static PlistValue makeReal(double d) { PlistValue v; v.type_ = Type::Real; v.real_ = d; return v; }
    static PlistValue makeBool(bool b) { PlistValue v; v.type_ = Type::Bool; v.bool_ = b; return v; }

    Type type() const { return type_; }
    bool isNone() const { return type_ == Type::None; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

    // Scalars. Numbers convert into each other; a String converts to a number or
    // bool when it reads as one ("12", "0.5", "true"); otherwise the default.
    // Conversions saturate: a real beyond the integer range gives the nearest
    // end of it (NaN gives the default), asInt keeps to the int range and
    // asFloat to the float range, so data can never make a conversion overflow.
    std::string asString(const std::string& def = "") const;
    int64_t asInteger(int64_t def = 0) const;
    int asInt(int def = 0) const;
    double asReal(double def = 0.0) const;
    float asFloat(float def = 0.f) const;
    bool asBool(bool def = false) const;

    // Containers: an empty one when this is not of that type.
    const Dict& asDict() const;
    const Array& asArray() const;
    Dict& dict();    // turns this into a Dict when it is not one
    Array& array();  // turns this into an Array when it is not one

    // The value under `key` of a Dict (None when absent or not a Dict).
    const PlistValue& operator[](const std::string& key) const;
    // The element `index` of an Array (None when out of range or not an Array).
    const PlistValue& operator[](size_t index) const;
    bool has(const std::string& key) const;
    size_t size() const;  // elements of an Array or Dict, else 0

private:
    Type type_ = Type::None;
    std::string string_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    bool bool_ = false;
    Dict dict_;
    Array array_;
};

// Parses a document. On failure returns false, leaves `out` None and, when
// `error` is given, says what is wrong and where (line numbers from the XML).
bool parsePlist(const std::string& xml, PlistValue& out, std::string* error = nullptr);
// Reads the file through FileUtils, then parses it; the error names the file.
bool readPlistFile(const std::string& filename, PlistValue& out, std::string* error = nullptr);

// The geometry strings of sprite sheets: "{x,y}", "{w,h}" and "{{x,y},{w,h}}"
// (spaces allowed). False and a zero value when the text does not read as one,
// or when a number is not finite or too large for a float ("inf", "1e39").
bool parsePlistPoint(const std::string& text, Vec2& out);
bool parsePlistSize(const std::string& text, Size& out);
bool parsePlistRect(const std::string& text, Rect& out);
// Convenience forms that give zero on malformed text.
Vec2 plistPoint(const std::string& text);
Size plistSize(const std::string& text);
Rect plistRect(const std::string& text);

}  // namespace engine
