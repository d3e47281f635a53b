#pragma once
// Measures of rendered sound, for checking content by numbers rather than by ear:
// levels, brightness, a coarse spectrum, how long a hit rings, and whether a
// loop's end meets its start. Used by the sound tests and the sound report tool.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace clackrun {

struct SoundMeasure {
    // Octave bands centred on 62.5 Hz .. 16 kHz; the lowest also takes all below it.
    static constexpr size_t kBands = 9;
    static constexpr std::array<float, kBands> kBandCentres = {62.5f, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

    double seconds = 0;
    float peak = 0;      // largest magnitude, 1 is full scale
    float rms = 0;       // over the whole clip
    float loudness = 0;  // dB full scale: the loudest 50 ms stretch's RMS
    float dc = 0;        // mean
    float centroid = 0;  // Hz, of the power spectrum
    float ring = 0;      // seconds until the level stays below a tenth of the peak
    // Share of the power in each band, in dB (0 is all of it); -120 for none.
    std::array<float, kBands> bands{};
};

SoundMeasure MeasureSound(std::span<const float> samples, int sampleRate);

// How a loop's end meets its start, each as a multiple of the same measure's RMS
// over the samples either side of the seam: the step from the last sample to
// the first (a jump in value) and the change of step there (a break in slope).
// A seamless loop reads like any other place in it, a few units at most.
struct LoopSeam {
    float jump = 0;
    float bend = 0;
    // The largest the same measures reach anywhere near the seam but across it.
    float nearbyJump = 0;
    float nearbyBend = 0;
};

LoopSeam MeasureSeam(std::span<const float> samples, size_t window = 512);

// RMS difference of two sounds' band spectra, in dB; 0 for the same colour.
float SpectrumDistance(const SoundMeasure& a, const SoundMeasure& b);

// Mono 16-bit WAV of samples clamped to -1..1.
std::vector<unsigned char> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace clackrun
