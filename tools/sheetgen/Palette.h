#pragma once
// The art's palette (res/art/palette.json): named colours, named opacities and
// gradients (lists of colour names, top to bottom), plus the foreground and
// background pairs the art draws, so their contrast can be checked.
//
// SVG sources name palette entries as template names: a colour as {{gold}}
// ("#FFC93C"), an opacity as {{op.panel}} ("0.8"). The game's code reads the
// same file, so a colour changes in one place.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sheetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255
};

// "#RRGGBB" (either case). False for anything else.
bool parseHexColor(const std::string& text, Rgb& out);
std::string toHex(const Rgb& c);
// WCAG 2.x relative luminance (0 black … 1 white) and contrast ratio (1 … 21).
double relativeLuminance(const Rgb& c);
double contrastRatio(const Rgb& a, const Rgb& b);
// `top` at `opacity` drawn over `under`, in sRGB as a renderer blends.
Rgb over(const Rgb& top, double opacity, const Rgb& under);

// The ratio a kind of drawn thing needs: "text" 4.5, "large" (large text) 3,
// "icon" and "outline" 3. 0 for an unknown kind.
double requiredContrast(const std::string& kind);

struct ContrastCheck {
    std::string what;
    std::string kind;
    std::string against;  // which background stop
    double ratio = 0;
    double required = 0;
};

class Palette {
public:
    // False with `error` naming the problem (file, key) when the file cannot be
    // read, is not JSON, or holds a colour that is not "#RRGGBB" or an opacity
    // outside 0..1.
    bool load(const std::string& path, std::string* error);
    bool loadFromJson(const nlohmann::json& doc, std::string* error);

    const std::map<std::string, Rgb>& colors() const { return colors_; }
    const std::map<std::string, double>& opacities() const { return opacities_; }
    bool color(const std::string& name, Rgb& out) const;
    // The template names: every colour by name, every opacity as "op.NAME".
    std::map<std::string, std::string> templateNames() const;

    // Every pair of the file, once per background stop it can sit on. False with
    // `error` when a pair names something the palette lacks.
    bool contrastChecks(std::vector<ContrastCheck>& out, std::string* error) const;

private:
    bool resolveBackground(const nlohmann::json& spec, std::vector<std::pair<std::string, Rgb>>& out,
                           std::string* error) const;
    bool resolveOpacity(const nlohmann::json& value, double& out, std::string* error) const;

    std::map<std::string, Rgb> colors_;
    std::map<std::string, double> opacities_;
    std::map<std::string, std::vector<std::string>> gradients_;
    nlohmann::json pairs_ = nlohmann::json::array();
};

}  // namespace sheetgen
