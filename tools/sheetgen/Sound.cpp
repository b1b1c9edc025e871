/*
 * An MP3 is decoded to float samples of its first channel, and two measures are then taken from
 * those samples. Both measures work on linear amplitudes and convert to decibels only at the end,
 * so silence comes out as minus infinity in either.
 */
#include "tools/sheetgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mpg123.h>

namespace sheetgen {

namespace {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Full scale (1.0) is 0 dB and 0.5 is about -6.02 dB.
double toDb(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}

}  // namespace

bool decodeMp3(const std::string& path, Pcm& out, std::string* error) {
    out = Pcm();
    static const int ready = mpg123_init();  // once per process; later calls are harmless but needless
    if (ready != MPG123_OK) return fail(error, path + ": cannot start the MP3 decoder");
    int status = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &status);
    if (!handle) return fail(error, path + ": cannot start the MP3 decoder");
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    // Clears the accepted formats, then allows only 32-bit float at the listed rates, since the
    // read loop treats the bytes as floats.
    mpg123_format_none(handle);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // Once the handle exists, every return goes through this so that it is closed and deleted.
    const auto done = [&](bool ok, const std::string& why) {
        mpg123_close(handle);
        mpg123_delete(handle);
        return ok ? true : fail(error, path + ": " + why);
    };
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) return done(false, "cannot open");
    int encoding = 0;
    if (mpg123_getformat(handle, &out.rate, &out.channels, &encoding) != MPG123_OK || out.channels < 1)
        return done(false, "not an MP3");
    std::vector<unsigned char> buffer(1 << 16);
    while (true) {
        size_t got = 0;
        status = mpg123_read(handle, buffer.data(), buffer.size(), &got);
        const float* frames = reinterpret_cast<const float*>(buffer.data());
        // Samples are interleaved, so stepping by the channel count keeps the first channel:
        // indexes 0, 2, 4 for stereo. This runs before the status is checked, because a read may
        // deliver data along with a status other than OK.
        for (size_t i = 0; i + static_cast<size_t>(out.channels) <= got / sizeof(float); i += out.channels)
            out.samples.push_back(frames[i]);
        if (status == MPG123_DONE) break;
        if (status == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            mpg123_getformat(handle, &rate, &channels, &encoding);
            // A repeated announcement of the same format is accepted. A different one is refused,
            // as one Pcm has a single rate for all its samples.
            if (rate != out.rate || channels != out.channels) return done(false, "changes its format midway");
            continue;
        }
        if (status != MPG123_OK) return done(false, std::string("cannot decode (") + mpg123_strerror(handle) + ")");
    }
    if (out.samples.empty()) return done(false, "holds no sound");
    return done(true, "");
}

double peakDb(const Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return toDb(peak);
}

double loudnessDb(const Pcm& pcm) {
    if (pcm.samples.empty()) return toDb(0);
    // 400 ms is rate * 4 / 10 samples, 17640 at 44100 Hz. The lower limit of 1 keeps the division
    // below from being by zero, and a shorter sound becomes a single window.
    const size_t window = std::min(pcm.samples.size(), static_cast<size_t>(std::max(1L, pcm.rate * 4 / 10)));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
        // A running sum of squares: the new sample enters and the one leaving the window is taken
        // off. With a window of 3, i = 3 drops sample 0 and covers 1 to 3. Only full windows are
        // compared.
        if (i >= window) sum -= static_cast<double>(pcm.samples[i - window]) * pcm.samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum / window);
    }
    return toDb(std::sqrt(loudest));
}

}  // namespace sheetgen
