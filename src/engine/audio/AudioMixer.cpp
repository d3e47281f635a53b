#include "AudioMixer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace clackrun {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent), volumeDb_(volumeDb) {}

void AudioMixerGroup::SetVolumeDb(float db) {
    volumeDb_ = std::clamp(db, AudioMixer::kSilenceDb, AudioMixer::kMaxDb);
    ++mixer_->version_;
}

float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DbToGain(g->volumeDb_);
    return gain;
}

float AudioMixer::DbToGain(float db) {
    return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDb(float gain) {
    return gain <= 0 ? kSilenceDb : std::max(kSilenceDb, 20.0f * std::log10(gain));
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& asset) {
    auto fail = [](const std::string& where, const std::string& what) {
        throw std::runtime_error(where + ": " + what);
    };
    if (!asset.is_object()) fail("mixer", "expected an object");
    for (const auto& [key, value] : asset.items())
        if (key != "type" && key != "name" && key != "groups") fail("mixer", "unknown key '" + key + "'");
    auto mixer = std::make_unique<AudioMixer>(asset.value("name", std::string("Mixer")));
    auto groups = asset.find("groups");
    if (groups == asset.end() || !groups->is_array() || groups->empty()) fail("mixer.groups", "needs a list of groups");
    for (size_t i = 0; i < groups->size(); ++i) {
        const auto& g = (*groups)[i];
        std::string where = fmt::format("mixer.groups[{}]", i);
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) fail(where, "needs a name");
        for (const auto& [key, value] : g.items())
            if (key != "name" && key != "parent" && key != "volume" && key != "exposed")
                fail(where, "unknown key '" + key + "'");
        AudioMixerGroup* parent = nullptr;
        if (auto p = g.find("parent"); p != g.end()) {
            parent = p->is_string() ? mixer->FindGroup(p->get<std::string>()) : nullptr;
            if (!parent) fail(where + ".parent", "names no earlier group");
        }
        float volume = 0;
        if (auto v = g.find("volume"); v != g.end()) {
            if (!v->is_number()) fail(where + ".volume", "expected dB");
            volume = v->get<float>();
        }
        AudioMixerGroup& group = mixer->AddGroup(g["name"].get<std::string>(), parent, volume);
        if (auto e = g.find("exposed"); e != g.end()) {
            if (!e->is_string()) fail(where + ".exposed", "expected a parameter name");
            mixer->Expose(e->get<std::string>(), group);
        }
    }
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb) {
    if (!parent) parent = Root();
    groups_.push_back(
        std::make_unique<AudioMixerGroup>(*this, std::move(name), parent, std::clamp(volumeDb, kSilenceDb, kMaxDb)));
    ++version_;
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group) {
    std::erase_if(parameters_, [&](const Parameter& p) { return p.name == parameter; });
    parameters_.push_back({std::move(parameter), &group});
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    p->group->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    db = p->group->VolumeDb();
    return true;
}

}  // namespace clackrun
