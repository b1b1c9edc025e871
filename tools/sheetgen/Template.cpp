/*
 * Expansion is one left-to-right pass that copies plain text and replaces each tag, calling itself
 * for parts. All levels append to the same output string, so a failure can leave it partly filled.
 */
#include "tools/sheetgen/Template.h"

namespace sheetgen {

namespace {

bool expand(const std::string& text, const Names& names, const PartReader& parts, const std::string& source,
            int depth, std::string& out, std::string* error) {
    // The top text is depth 0, so eight nested parts are allowed and the ninth fails. This also
    // ends a part that includes itself.
    if (depth > 8) {
        if (error) *error = source + ": parts nested too deep";
        return false;
    }
    size_t at = 0;
    while (true) {
        const size_t open = text.find("{{", at);
        if (open == std::string::npos) {
            out.append(text, at, std::string::npos);
            return true;
        }
        out.append(text, at, open - at);
        const size_t close = text.find("}}", open + 2);
        if (close == std::string::npos) {
            if (error) *error = source + ": \"{{\" without \"}}\"";
            return false;
        }
        std::string name = text.substr(open + 2, close - open - 2);
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty() && name[0] == '>') {
            const std::string part = name.substr(1);
            std::string partText;
            // An empty PartReader counts as having no parts, because calling an empty
            // std::function would throw.
            if (!parts || !parts(part, partText)) {
                if (error) *error = source + ": unknown part {{>" + part + "}}";
                return false;
            }
            // The source grows into a trail such as "a > b", so an error inside a part shows how
            // it was reached.
            if (!expand(partText, names, parts, source + " > " + part, depth + 1, out, error)) return false;
        } else {
            const auto it = names.find(name);
            if (it == names.end()) {
                if (error) *error = source + ": unknown name {{" + name + "}}";
                return false;
            }
            out += it->second;
        }
        // Scanning resumes after the tag in `text`, never in the output, so braces inside an
        // inserted value are not expanded.
        at = close + 2;
    }
}

}  // namespace

bool expandTemplate(const std::string& text, const Names& names, const PartReader& parts, const std::string& source,
                    std::string& out, std::string* error) {
    // Cleared before `text` is read, so `out` must not be the same string as `text`.
    out.clear();
    return expand(text, names, parts, source, 0, out, error);
}

}  // namespace sheetgen
