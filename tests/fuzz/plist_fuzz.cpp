// Feeds arbitrary bytes to the property-list reader. A document that parses is
// written back as a property list and must read back to the same value tree; a
// refused one leaves the value empty and says why. Every string of the tree also
// goes through the sprite-sheet geometry readers, whose results must be finite
// and print back to the same geometry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/res/Plist.h"

namespace {

using engine::PlistValue;

// XML text with markup characters and every control byte as references, so
// the reader gives back exactly these bytes.
std::string escaped(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c < 0x20 || c == ' ') {
            out += "&#" + std::to_string(c) + ";";
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string real(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

void write(const PlistValue& v, std::string& out) {
    switch (v.type()) {
        case PlistValue::Type::Dict:
            out += "<dict>";
            for (const auto& kv : v.asDict()) {
                out += "<key>" + escaped(kv.first) + "</key>";
                write(kv.second, out);
            }
            out += "</dict>";
            break;
        case PlistValue::Type::Array:
            out += "<array>";
            for (const PlistValue& item : v.asArray()) write(item, out);
            out += "</array>";
            break;
        case PlistValue::Type::String: out += "<string>" + escaped(v.asString()) + "</string>"; break;
        case PlistValue::Type::Integer: out += "<integer>" + std::to_string(v.asInteger()) + "</integer>"; break;
        case PlistValue::Type::Real: out += "<real>" + real(v.asReal()) + "</real>"; break;
        case PlistValue::Type::Bool: out += v.asBool() ? "<true/>" : "<false/>"; break;
        case PlistValue::Type::None: std::abort();  // a parsed tree has no empty values
    }
}

bool same(const PlistValue& a, const PlistValue& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case PlistValue::Type::Dict: {
            if (a.size() != b.size()) return false;
            for (const auto& kv : a.asDict()) {
                if (!b.has(kv.first) || !same(kv.second, b[kv.first])) return false;
            }
            return true;
        }
        case PlistValue::Type::Array:
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (!same(a[i], b[i])) return false;
            }
            return true;
        case PlistValue::Type::String: return a.asString() == b.asString();
        case PlistValue::Type::Integer: return a.asInteger() == b.asInteger();
        case PlistValue::Type::Real: {
            const double x = a.asReal(), y = b.asReal();
            return (std::isnan(x) && std::isnan(y)) || x == y;
        }
        case PlistValue::Type::Bool: return a.asBool() == b.asBool();
        case PlistValue::Type::None: return true;
    }
    return false;
}

bool finite(float v) { return std::isfinite(v); }

std::string pair(float a, float b) { return "{" + real(a) + "," + real(b) + "}"; }

// The geometry readers on one string: a text that reads as geometry gives finite
// numbers that print back to the same geometry; one that does not gives zero.
void geometry(const std::string& text) {
    engine::Vec2 p;
    if (engine::parsePlistPoint(text, p)) {
        if (!finite(p.x) || !finite(p.y)) std::abort();
        engine::Vec2 again;
        if (!engine::parsePlistPoint(pair(p.x, p.y), again) || !(again == p)) std::abort();
    } else if (!(p == engine::Vec2())) {
        std::abort();
    }
    engine::Rect r;
    if (engine::parsePlistRect(text, r)) {
        if (!finite(r.origin.x) || !finite(r.origin.y) || !finite(r.size.width) || !finite(r.size.height)) std::abort();
        engine::Rect again;
        const std::string printed = "{" + pair(r.origin.x, r.origin.y) + "," + pair(r.size.width, r.size.height) + "}";
        if (!engine::parsePlistRect(printed, again) || !(again.origin == r.origin) ||
            !(again.size.width == r.size.width && again.size.height == r.size.height)) {
            std::abort();
        }
    } else if (!(r.origin == engine::Vec2()) || r.size.width != 0 || r.size.height != 0) {
        std::abort();
    }
}

void visitStrings(const PlistValue& v) {
    if (v.isString()) geometry(v.asString());
    for (const auto& kv : v.asDict()) {
        geometry(kv.first);
        visitStrings(kv.second);
    }
    for (const PlistValue& item : v.asArray()) visitStrings(item);
    // Conversions never overflow (they saturate) and agree on the type.
    (void)v.asInt();
    (void)v.asFloat();
    (void)v.asBool();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlistValue value;
    std::string error;
    if (!engine::parsePlist(text, value, &error)) {
        if (!value.isNone() || error.empty()) std::abort();
        return 0;
    }
    if (value.isNone()) std::abort();
    visitStrings(value);

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    write(value, xml);
    xml += "</plist>\n";
    PlistValue again;
    if (!engine::parsePlist(xml, again, &error) || !same(value, again)) std::abort();
    return 0;
}
