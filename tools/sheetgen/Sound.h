#pragma once
// The game's sounds as the player hears them: an MP3 decoded (with mpg123, which
// drops the encoder's padding, so lengths are exact) and the measures the sound
// set is held to: peak level and loudness.
#include <string>
#include <vector>

namespace sheetgen {

struct Pcm {
    long rate = 0;               // samples per second
    int channels = 0;            // as the file has them
    std::vector<float> samples;  // the first channel, -1 … 1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// False with `error` naming the file when it is missing or not an MP3.
bool decodeMp3(const std::string& path, Pcm& out, std::string* error);

// dBFS of the largest sample; -inf for silence.
double peakDb(const Pcm& pcm);
// dBFS of the loudest 400 ms (the RMS of the loudest window of that length, or
// of the whole sound when it is shorter): how loud a sound seems at its
// loudest, so a short tick and a long chord can be matched.
double loudnessDb(const Pcm& pcm);

}  // namespace sheetgen
