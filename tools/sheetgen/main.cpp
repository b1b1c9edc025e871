// sheetgen: makes the game's sprite sheets, lone pictures and bitmap fonts from
// the SVG sources of the art folder (see Art.h for the manifest).
//
//   sheetgen sheet   ART NAME OUT [--contact FILE.png]
//   sheetgen picture ART FILE OUT
//   sheetgen font    ART FILE OUT --ttf FONT
//   sheetgen contrast ART
//   sheetgen loudness FILE.mp3     prints its loudness and peak in dBFS (Sound.h)
// ART is the art folder (res/art), OUT the built resource folder (build/res).
// Errors name the file and the problem and exit with 1; bad usage exits with 2.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sheetgen/Build.h"
#include "tools/sheetgen/Sound.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: sheetgen sheet ART NAME OUT [--contact FILE.png]\n"
                 "       sheetgen picture ART FILE OUT\n"
                 "       sheetgen font ART FILE OUT --ttf FONT\n"
                 "       sheetgen contrast ART\n"
                 "       sheetgen loudness FILE.mp3\n");
    return 2;
}

int failed(const std::string& error) {
    std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    std::string error;
    if (command == "loudness") {
        if (argc != 3) return usage();
        sheetgen::Pcm pcm;
        if (!sheetgen::decodeMp3(argv[2], pcm, &error)) return failed(error);
        std::printf("%.2f %.2f\n", sheetgen::loudnessDb(pcm), sheetgen::peakDb(pcm));
        return 0;
    }
    sheetgen::Art art;
    if (!art.load(argv[2], &error)) return failed(error);

    if (command == "contrast" && argc == 3) {
        std::vector<sheetgen::ContrastCheck> checks;
        if (!art.palette().contrastChecks(checks, &error)) return failed(error);
        int bad = 0;
        for (const auto& c : checks) {
            const bool ok = c.ratio >= c.required;
            bad += ok ? 0 : 1;
            std::printf("%s %5.2f:1 (needs %.1f) %s, on %s\n", ok ? "ok  " : "LOW ", c.ratio, c.required,
                        c.what.c_str(), c.against.c_str());
        }
        return bad ? 1 : 0;
    }
    if (command == "sheet" && (argc == 5 || (argc == 7 && std::strcmp(argv[5], "--contact") == 0))) {
        const sheetgen::SheetSpec* sheet = art.sheet(argv[3]);
        if (!sheet) return failed(std::string("no sheet named ") + argv[3] + " in " + argv[2] + "/art.json");
        if (!sheetgen::buildSheet(art, *sheet, argv[4], argc == 7 ? argv[6] : "", &error)) return failed(error);
        return 0;
    }
    if (command == "picture" && argc == 5) {
        const sheetgen::PictureSpec* picture = art.picture(argv[3]);
        if (!picture) return failed(std::string("no picture ") + argv[3] + " in " + argv[2] + "/art.json");
        if (!sheetgen::buildPicture(art, *picture, argv[4], &error)) return failed(error);
        return 0;
    }
    if (command == "font" && argc == 7 && std::strcmp(argv[5], "--ttf") == 0) {
        const sheetgen::FontSpec* font = art.font(argv[3]);
        if (!font) return failed(std::string("no font ") + argv[3] + " in " + argv[2] + "/art.json");
        if (!sheetgen::buildFont(art, *font, argv[6], argv[4], &error)) return failed(error);
        return 0;
    }
    return usage();
}
