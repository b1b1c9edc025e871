/*
 * Reads named colours, opacities and gradients from JSON, offers them as template names, and works
 * out the contrast of the colour pairs listed with them. Loading checks colours, opacities and
 * gradients at once but keeps the pairs as raw JSON, whose entries contrastChecks examines later.
 * That method expands each background into plain colours, lays the foreground over them and
 * records the ratio beside the one its kind requires. Channels are doubles in 0..255, so blended
 * colours are not rounded before they are measured.
 */
#include "tools/sheetgen/Palette.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace sheetgen {

namespace {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Undoes the sRGB curve, giving 0 for channel 0 and 1 for channel 255. The straight part near
// black covers channels up to 10 (10 / 255 is about 0.039); from 11 on the power formula applies.
double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// Takes exactly a # and six digits, so short forms and colours with alpha are refused. The digits
// are checked before std::stoi runs, so it cannot throw, and the output is not touched on failure.
// "#FF8000" gives 255, 128, 0.
bool parseHexColor(const std::string& text, Rgb& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const auto channel = [&](size_t at) { return static_cast<double>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    out = {channel(1), channel(3), channel(5)};
    return true;
}

std::string toHex(const Rgb& c) {
    // Clamping before rounding keeps each channel to two hex digits, so the text is always seven
    // characters and fits the buffer with its terminator.
    const auto clamp = [](double v) { return static_cast<int>(std::lround(v < 0 ? 0 : v > 255 ? 255 : v)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", clamp(c.r), clamp(c.g), clamp(c.b));
    return buf;
}

// The weights add up to 1, so white has luminance 1 and black 0.
double relativeLuminance(const Rgb& c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the two colours does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21, the highest possible; the 0.05 also keeps the divisor above zero.
double contrastRatio(const Rgb& a, const Rgb& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mixes the stored channel values directly, without converting them to linear light first. White
// at 0.5 over black gives 127.5 in each channel.
Rgb over(const Rgb& top, double opacity, const Rgb& under) {
    return {top.r * opacity + under.r * (1 - opacity), top.g * opacity + under.g * (1 - opacity),
            top.b * opacity + under.b * (1 - opacity)};
}

// Zero stands for an unknown kind, and contrastChecks relies on that to reject it, so a new kind
// needs a value above zero here.
double requiredContrast(const std::string& kind) {
    if (kind == "text") return 4.5;
    if (kind == "large" || kind == "icon" || kind == "outline") return 3.0;
    return 0.0;
}

bool Palette::load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) return fail(error, path + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return fail(error, path + ": not JSON");
    std::string why;
    // loadFromJson knows nothing of files, so its message is collected separately and the path is
    // put in front of it here.
    if (!loadFromJson(doc, &why)) return fail(error, path + ": " + why);
    return true;
}

bool Palette::loadFromJson(const nlohmann::json& doc, std::string* error) {
    colors_.clear();
    opacities_.clear();
    gradients_.clear();
    if (!doc.is_object() || !doc.contains("colors") || !doc["colors"].is_object())
        return fail(error, "no \"colors\" object");
    // Colours have to be read before the gradients, whose stops are looked up among them below.
    for (const auto& [name, value] : doc["colors"].items()) {
        Rgb c;
        if (!value.is_string() || !parseHexColor(value.get<std::string>(), c))
            return fail(error, "colors." + name + ": expected \"#RRGGBB\"");
        colors_[name] = c;
    }
    if (doc.contains("opacity")) {
        for (const auto& [name, value] : doc["opacity"].items()) {
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
                return fail(error, "opacity." + name + ": expected a number in 0..1");
            opacities_[name] = value.get<double>();
        }
    }
    if (doc.contains("gradients")) {
        for (const auto& [name, value] : doc["gradients"].items()) {
            if (!value.is_array() || value.empty()) return fail(error, "gradients." + name + ": expected colour names");
            for (const auto& stop : value) {
                if (!stop.is_string() || !colors_.count(stop.get<std::string>()))
                    return fail(error, "gradients." + name + ": " + stop.dump() + " is not a colour of the palette");
                // Stops are kept as names in their listed order and looked up again when used. The
                // check above is what lets resolveBackground fetch them with at() without a
                // missing key.
                gradients_[name].push_back(stop.get<std::string>());
            }
        }
    }
    pairs_ = doc.value("pairs", nlohmann::json::array());
    if (!pairs_.is_array()) return fail(error, "\"pairs\" is not an array");
    return true;
}

bool Palette::color(const std::string& name, Rgb& out) const {
    const auto it = colors_.find(name);
    if (it == colors_.end()) return false;
    out = it->second;
    return true;
}

std::map<std::string, std::string> Palette::templateNames() const {
    std::map<std::string, std::string> names;
    for (const auto& [name, c] : colors_) names[name] = toHex(c);
    for (const auto& [name, o] : opacities_) {
        // The prefix keeps a colour and an opacity of the same name apart. Default stream
        // formatting writes 0.5 as "0.5", without trailing zeros. Gradients get no template name.
        std::ostringstream s;
        s << o;
        names["op." + name] = s.str();
    }
    return names;
}

bool Palette::resolveOpacity(const nlohmann::json& value, double& out, std::string* error) const {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string() && opacities_.count(value.get<std::string>())) {
        out = opacities_.at(value.get<std::string>());
        return true;
    }
    return fail(error, "unknown opacity " + value.dump());
}

// Expands one background entry: a colour, a gradient (each stop), or a colour at
// an opacity over a colour or gradient (each stop under it).
bool Palette::resolveBackground(const nlohmann::json& spec, std::vector<std::pair<std::string, Rgb>>& out,
                                std::string* error) const {
    if (spec.is_string()) {
        const std::string name = spec.get<std::string>();
        // Colours are tried first, so a colour hides a gradient of the same name. Results are
        // appended, which lets contrastChecks gather a whole list of backgrounds in one vector.
        if (colors_.count(name)) {
            out.emplace_back(name, colors_.at(name));
            return true;
        }
        if (gradients_.count(name)) {
            for (const auto& stop : gradients_.at(name)) out.emplace_back(name + "/" + stop, colors_.at(stop));
            return true;
        }
        return fail(error, "unknown colour or gradient \"" + name + "\"");
    }
    if (!spec.is_object() || !spec.contains("color") || !spec.contains("over"))
        return fail(error, "a background is a name or {color, opacity, over}: " + spec.dump());
    Rgb top;
    if (!spec["color"].is_string() || !color(spec["color"].get<std::string>(), top))
        return fail(error, "unknown colour " + spec["color"].dump());
    // Without an opacity the top colour is opaque and hides whatever lies under it.
    double opacity = 1;
    if (spec.contains("opacity") && !resolveOpacity(spec["opacity"], opacity, error)) return false;
    std::vector<std::pair<std::string, Rgb>> under;
    // What lies under may itself be such an object, so layers nest to any depth and are blended
    // from the bottom up. A colour over a gradient of three stops yields three results, named like
    // "shade over sky/top".
    if (!resolveBackground(spec["over"], under, error)) return false;
    for (const auto& [name, c] : under)
        out.emplace_back(spec["color"].get<std::string>() + " over " + name, over(top, opacity, c));
    return true;
}

bool Palette::contrastChecks(std::vector<ContrastCheck>& out, std::string* error) const {
    out.clear();
    for (const auto& pair : pairs_) {
        const std::string what = pair.value("what", std::string("?"));
        const std::string kind = pair.value("kind", std::string());
        if (requiredContrast(kind) == 0) return fail(error, what + ": unknown kind \"" + kind + "\"");
        if (!pair.contains("fg") || !pair.contains("bg") || !pair["bg"].is_array() || pair["bg"].empty())
            return fail(error, what + ": needs \"fg\" and a list \"bg\"");
        std::vector<std::pair<std::string, Rgb>> backgrounds;
        // Backgrounds of the pair are collected before the foreground is read, because a
        // translucent foreground has no fixed colour until it is laid over one of them.
        for (const auto& bg : pair["bg"])
            if (!resolveBackground(bg, backgrounds, error)) return fail(error, what + ": " + *error);
        // The foreground: a colour, or a colour at an opacity over each background.
        const nlohmann::json& fg = pair["fg"];
        std::string fgName;
        double fgOpacity = 1;
        if (fg.is_string()) {
            fgName = fg.get<std::string>();
        } else if (fg.is_object() && fg.contains("color") && fg["color"].is_string()) {
            fgName = fg["color"].get<std::string>();
            if (fg.contains("opacity") && !resolveOpacity(fg["opacity"], fgOpacity, error))
                return fail(error, what + ": " + *error);
        }
        Rgb fgColor;
        if (!color(fgName, fgColor)) return fail(error, what + ": unknown foreground " + fg.dump());
        // Makes one check for each resolved background, with the foreground blended over the very
        // colour it is compared with. White at 0.5 over black measures about 5.3, against 4.5 for
        // "text". The ratio is only recorded: a pair below its requirement still gives a true
        // return, and comparing the two numbers is up to the caller.
        for (const auto& [name, bg] : backgrounds)
            out.push_back({what, kind, name, contrastRatio(over(fgColor, fgOpacity, bg), bg), requiredContrast(kind)});
    }
    return true;
}

}  // namespace sheetgen
