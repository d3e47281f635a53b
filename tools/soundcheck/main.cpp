// clackrun-soundcheck [--wav FOLDER] [SOUNDS_FOLDER]
// Renders every sound description (content/sounds by default) and prints, per clip:
// length, peak, loudness (dB of the loudest 50 ms), centroid, ring time, the
// loop seam's jump and bend beside the largest nearby, and the octave-band
// spectrum; for loops, where each track ends against the loop's length in beats;
// for keys, the peak of a fast run of presses; then the spectral distance of every pair of key sounds. --wav writes
// each clip.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundAnalysis.h"
#include "engine/audio/SynthDescription.h"

namespace {

using namespace clackrun;
namespace fs = std::filesystem;

float TrackBeats(const SynthTrack& track) {
    float beats = 0;
    for (const SynthNote& note : ParseNotes(track.notes)) beats += note.beats;
    return track.start + beats * static_cast<float>(track.repeat);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder = fs::path(CLACKRUN_CONTENT_DIR) / "sounds";
    fs::path wav;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--wav" && i + 1 < argc) {
            wav = argv[++i];
        } else if (arg.starts_with("-")) {
            std::fprintf(stderr, "usage: clackrun-soundcheck [--wav FOLDER] [SOUNDS_FOLDER]\n");
            return 2;
        } else {
            folder = arg;
        }
    }
    std::map<std::string, SoundMeasure> keys;
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files[entry.path().stem().string()] = entry.path();

    std::printf("%-15s %6s %5s %6s %6s %6s %11s  bands dB %s\n", "clip", "s", "peak", "loud", "centr", "ring",
                "seam j/b", "62 125 250 500 1k 2k 4k 8k 16k");
    int failures = 0;
    for (const auto& [name, path] : files) {
        std::ifstream in(path);
        nlohmann::json asset = nlohmann::json::parse(in);
        if (asset.value("type", "") != "AudioClip") continue;
        std::unique_ptr<AudioClip> clip;
        try {
            clip = AudioClip::Synthesize(name, ReadSynthDescription(asset.at("synth")));
        } catch (const std::exception& e) {
            std::printf("%-15s %s\n", name.c_str(), e.what());
            ++failures;
            continue;
        }
        SoundMeasure m = MeasureSound(clip->Samples(), clip->SampleRate());
        std::string seam = "-";
        if (clip->MadeToLoop()) {
            LoopSeam s = MeasureSeam(clip->Samples());
            char text[64];
            std::snprintf(text, sizeof text, "%.1f/%.1f<%.0f/%.0f", s.jump, s.bend, s.nearbyJump, s.nearbyBend);
            seam = text;
        }
        std::printf("%-15s %6.2f %5.2f %6.1f %6.0f %6.3f %11s ", name.c_str(), m.seconds, m.peak, m.loudness,
                    m.centroid, m.ring, seam.c_str());
        for (float b : m.bands) std::printf(" %3.0f", b);
        std::printf("\n");
        if (clip->MadeToLoop()) {
            const float loopBeats = clip->synth.seconds * clip->synth.tempo / 60;
            std::printf("%-15s loop of %.2f beats; tracks end at", "", loopBeats);
            for (const SynthTrack& t : clip->synth.tracks) std::printf(" %.2f", TrackBeats(t));
            std::printf("\n");
        }
        if (name.starts_with("key_")) {
            keys[name] = m;
            // Presses as fast as the keyboard's player allows: one each 40 ms.
            auto samples = clip->Samples();
            const auto gap = static_cast<size_t>(clip->SampleRate() / 25);
            std::vector<float> run(samples.size() + 4 * gap, 0.0f);
            for (size_t press = 0; press < 5; ++press)
                for (size_t i = 0; i < samples.size(); ++i) run[press * gap + i] += samples[i];
            std::printf("%-15s five presses 40 ms apart peak at %.2f\n", "",
                        MeasureSound(run, clip->SampleRate()).peak);
        }
        if (!wav.empty()) {
            std::vector<unsigned char> bytes = EncodeWav(clip->Samples(), clip->SampleRate());
            std::ofstream(wav / (name + ".wav"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    std::printf("\nkey spectra, RMS band difference in dB\n%-15s", "");
    for (const auto& [b, mb] : keys) std::printf(" %6.6s", b.c_str() + 4);
    std::printf("\n");
    for (const auto& [a, ma] : keys) {
        std::printf("%-15s", a.c_str());
        for (const auto& [b, mb] : keys) std::printf(" %6.1f", SpectrumDistance(ma, mb));
        std::printf("\n");
    }
    return failures ? 1 : 0;
}
