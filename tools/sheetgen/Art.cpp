/*
 * Loads the art manifest into plain lists of sheets, pictures and fonts, and turns an SVG template
 * into finished SVG text. The palette is read first, then the three JSON arrays are walked in
 * turn, and an entry joins its list only once its own checks have passed. A failure travels up as
 * a false return with an optional message, and the first bad key ends the load. expandSource works
 * from the folder and palette that load stored, so load has to succeed before it is called.
 */
#include "tools/sheetgen/Art.h"

#include <fstream>
#include <set>
#include <sstream>

namespace sheetgen {

namespace {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The search resumes after the inserted text, so a replacement that itself contains the marker is
// not replaced again. The pattern must not be empty, since an empty one matches at every position
// and the loop would not end; readFrames passes a key with its braces, so at least two characters.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A missing "vars" is no error and leaves the map as it was. Numbers are stored as their JSON
// text, 12 as "12" and 0.5 as "0.5", because template values are strings.
bool readVars(const nlohmann::json& spec, Names& out, const std::string& where, std::string* error) {
    if (!spec.contains("vars")) return true;
    if (!spec["vars"].is_object()) return fail(error, where + ".vars: expected an object");
    for (const auto& [key, value] : spec["vars"].items()) {
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (value.is_number()) out[key] = value.dump();
        else return fail(error, where + ".vars." + key + ": expected a string or a number");
    }
    return true;
}

bool readString(const nlohmann::json& spec, const char* key, std::string& out, const std::string& where,
                std::string* error) {
    // The contains test has to come first, because indexing a const JSON object with a missing key
    // is undefined. It is also false when the entry is not an object at all, so a bare number in
    // the list ends in this same message.
    if (!spec.contains(key) || !spec[key].is_string() || spec[key].get<std::string>().empty())
        return fail(error, where + "." + key + ": expected a non-empty string");
    out = spec[key].get<std::string>();
    return true;
}

// The frames one manifest entry makes (several with "each").
bool readFrames(const nlohmann::json& spec, std::vector<FrameSpec>& out, const std::string& where,
                std::string* error) {
    FrameSpec base;
    if (!readString(spec, "frame", base.frame, where, error) || !readString(spec, "svg", base.svg, where, error) ||
        !readVars(spec, base.vars, where, error))
        return false;
    if (!spec.contains("each")) {
        out.push_back(base);
        return true;
    }
    const nlohmann::json& each = spec["each"];
    if (!each.is_object() || each.size() != 1) return fail(error, where + ".each: expected one key");
    const std::string key = each.begin().key();
    std::vector<std::string> values;
    if (each.begin()->is_string()) {
        // Elements are single bytes here: "ABC" gives "A", "B" and "C". An empty string gives no
        // values, so the entry makes no frames and still succeeds.
        for (char c : each.begin()->get<std::string>()) values.emplace_back(1, c);
    } else if (each.begin()->is_array()) {
        for (const auto& v : *each.begin()) {
            if (!v.is_string()) return fail(error, where + ".each." + key + ": expected strings");
            values.push_back(v.get<std::string>());
        }
    } else {
        return fail(error, where + ".each." + key + ": expected a string or an array");
    }
    const std::string marker = "{" + key + "}";
    for (const auto& value : values) {
        FrameSpec f;
        f.frame = replaceAll(base.frame, marker, value);
        f.svg = replaceAll(base.svg, marker, value);
        for (const auto& [k, v] : base.vars) f.vars[k] = replaceAll(v, marker, value);
        // Set after the copied variables, so the element wins over a manifest variable with the
        // same name as the key.
        f.vars[key] = value;
        out.push_back(f);
    }
    return true;
}

}  // namespace

// Binary mode keeps the bytes unchanged, which matters because buildFont reads its font file
// through this function too.
bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The old lists are dropped before anything is read, so a failed load does not bring the previous
// manifest back. Entries accepted before the failure stay in the lists, so the contents count as
// complete only after a true return.
bool Art::load(const std::string& folder, std::string* error) {
    folder_ = folder;
    sheets_.clear();
    pictures_.clear();
    fonts_.clear();
    if (!palette_.load(folder + "/palette.json", error)) return false;
    const std::string path = folder + "/art.json";
    std::string text;
    if (!readTextFile(path, text)) return fail(error, path + ": cannot read");
    // The last argument turns exceptions off; a syntax error then shows up as a discarded value
    // instead of a throw.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(error, path + ": not a JSON object");

    std::set<std::string> sheetNames;
    // An absent key falls back to an empty array, so the body, which indexes the key directly,
    // does not run without it.
    for (size_t i = 0; i < doc.value("sheets", nlohmann::json::array()).size(); ++i) {
        const auto& spec = doc["sheets"][i];
        const std::string where = path + ": sheets[" + std::to_string(i) + "]";
        SheetSpec sheet;
        if (!readString(spec, "name", sheet.name, where, error) || !readString(spec, "folder", sheet.folder, where, error))
            return false;
        if (!sheetNames.insert(sheet.name).second) return fail(error, where + ": sheet " + sheet.name + " named twice");
        if (!spec.contains("frames") || !spec["frames"].is_array() || spec["frames"].empty())
            return fail(error, where + ".frames: expected a non-empty array");
        for (size_t j = 0; j < spec["frames"].size(); ++j)
            if (!readFrames(spec["frames"][j], sheet.frames, where + ".frames[" + std::to_string(j) + "]", error))
                return false;
        // Checked after "each" has been expanded, so clashes between generated names are found as
        // well: the elements "AA" with "{L}.png" would make A.png twice.
        std::set<std::string> frameNames;
        for (const auto& f : sheet.frames)
            if (!frameNames.insert(f.frame).second)
                return fail(error, where + ": frame " + f.frame + " named twice in " + sheet.name);
        sheets_.push_back(std::move(sheet));
    }
    for (size_t i = 0; i < doc.value("pictures", nlohmann::json::array()).size(); ++i) {
        const auto& spec = doc["pictures"][i];
        const std::string where = path + ": pictures[" + std::to_string(i) + "]";
        PictureSpec p;
        if (!readString(spec, "file", p.file, where, error) || !readString(spec, "svg", p.svg, where, error) ||
            !readVars(spec, p.vars, where, error))
            return false;
        pictures_.push_back(std::move(p));
    }
    for (size_t i = 0; i < doc.value("fonts", nlohmann::json::array()).size(); ++i) {
        const auto& spec = doc["fonts"][i];
        const std::string where = path + ": fonts[" + std::to_string(i) + "]";
        FontSpec f;
        if (!readString(spec, "file", f.file, where, error) || !readString(spec, "svg", f.svg, where, error) ||
            !readString(spec, "chars", f.chars, where, error))
            return false;
        f.size = spec.value("size", 40);
        if (f.size < 8 || f.size > 256) return fail(error, where + ".size: expected 8..256");
        // buildFont takes each byte of this string as one character code, which holds only for
        // ASCII. The unsigned type makes bytes from 0x80 up compare as large numbers rather than
        // negative ones.
        for (unsigned char c : f.chars)
            if (c < 0x20 || c > 0x7e) return fail(error, where + ".chars: printable ASCII only");
        fonts_.push_back(std::move(f));
    }
    return true;
}

// The pointer leads into the loaded list, so it is valid only until the next load. Null means no
// sheet has that name.
const SheetSpec* Art::sheet(const std::string& name) const {
    for (const auto& s : sheets_)
        if (s.name == name) return &s;
    return nullptr;
}

const PictureSpec* Art::picture(const std::string& file) const {
    for (const auto& p : pictures_)
        if (p.file == file) return &p;
    return nullptr;
}

const FontSpec* Art::font(const std::string& file) const {
    for (const auto& f : fonts_)
        if (f.file == file) return &f;
    return nullptr;
}

bool Art::expandSource(const std::string& svg, const Names& vars, std::string& out, std::string* error) const {
    std::string text;
    const std::string path = folder_ + "/" + svg;
    if (!readTextFile(path, text)) return fail(error, path + ": cannot read");
    Names names = palette_.templateNames();
    // A frame's variables may name palette entries themselves ("{{panel}}").
    for (const auto& [key, value] : vars) {
        std::string expanded;
        if (!expandTemplate(value, names, nullptr, path + " (variable " + key + ")", expanded, error)) return false;
        // Stored over the palette's names, so a variable may replace a colour for this source
        // alone. One called panel with the value "{{panel}}" still gets the palette's colour,
        // because its text is expanded before the entry is overwritten.
        names[key] = expanded;
    }
    // A part called "button" is read from parts/button.svg in the art folder. Only the source text
    // gets this reader; the variables above are expanded without one.
    const PartReader parts = [this](const std::string& part, std::string& partText) {
        return readTextFile(folder_ + "/parts/" + part + ".svg", partText);
    };
    return expandTemplate(text, names, parts, path, out, error);
}

}  // namespace sheetgen
