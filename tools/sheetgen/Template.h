#pragma once
// The SVG sources' templating: {{name}} is replaced by the value of `name`
// (a frame's own variables first, then the palette's names), and {{>part}} by
// the file parts/part.svg under the art folder, itself expanded (so one shadow
// filter or one tile shape is written once). Values are inserted as they stand.
// An unknown name, an unknown part, an unclosed "{{" or parts nested more than
// 8 deep is an error naming the source and the name.
#include <functional>
#include <map>
#include <string>

namespace sheetgen {

using Names = std::map<std::string, std::string>;
// Reads a part by name; false when there is none.
using PartReader = std::function<bool(const std::string& part, std::string& text)>;

bool expandTemplate(const std::string& text, const Names& names, const PartReader& parts, const std::string& source,
                    std::string& out, std::string* error);

}  // namespace sheetgen
