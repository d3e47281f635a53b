/*
 * Turns an authored list of groups into a tree of gain nodes and sets their levels through named
 * parameters. FromJson only fills and checks the authored list; the mixer's lookups and edits call
 * Build first, which makes the group objects once. Gains are computed on request by walking up the
 * parents, so a changed level counts from the next Gain call.
 */
#include "AudioMixer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace clackrun {

// Takes the level as given; AddGroup clamps it beforehand.
AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent), volumeDb_(volumeDb) {}

// Keeps the level in range: 30 becomes 20 and -100 becomes -80.
void AudioMixerGroup::SetVolumeDb(float db) {
    volumeDb_ = std::clamp(db, AudioMixer::kSilenceDb, AudioMixer::kMaxDb);
}

// Multiplies from this group up to the root: a group at -6 dB under one at -20 dB gives about
// 0.501 * 0.1 = 0.05. One silent group above makes the result 0.
float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DbToGain(g->volumeDb_);
    return gain;
}

// -20 dB gives 0.1. At -80 dB the formula would still leave 0.0001, so that level is cut to
// exactly 0.
float AudioMixer::DbToGain(float db) {
    return db <= kSilenceDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// A gain of 0.5 gives about -6.02 dB. Zero and negative gains skip the logarithm, and very small
// ones stop at kSilenceDb.
float AudioMixer::GainToDb(float gain) {
    return gain <= 0 ? kSilenceDb : std::max(kSilenceDb, 20.0f * std::log10(gain));
}

// These are the same keys that FromJson accepts; a new field has to be added in both places.
void AudioMixerGroupSetting::Describe(Type<AudioMixerGroupSetting>& type) {
    type.Field("name", &AudioMixerGroupSetting::name)
        .Field("parent", &AudioMixerGroupSetting::parent)
        .Field("volume", &AudioMixerGroupSetting::volume)
        .Field("exposed", &AudioMixerGroupSetting::exposed);
}

void AudioMixer::Describe(Type<AudioMixer>& type) {
    type.Base<Asset>().Field("groups", &AudioMixer::groups).Validate(&AudioMixer::Check);
}

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
}

// Strict reader: unknown keys and wrong types throw, with the place in the message, such as
// "mixer.groups[2].volume: expected dB".
std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& asset) {
    auto fail = [](const std::string& where, const std::string& what) {
        throw std::runtime_error(where + ": " + what);
    };
    auto text = [&](const nlohmann::json& j, const char* key, const std::string& where) {
        auto it = j.find(key);
        // A missing key reads as empty text; Check decides later whether that is allowed.
        if (it == j.end()) return std::string();
        if (!it->is_string()) fail(where + "." + key, "expected a text");
        return it->get<std::string>();
    };
    if (!asset.is_object()) fail("mixer", "expected an object");
    for (const auto& [key, value] : asset.items())
        if (key != "type" && key != "name" && key != "groups") fail("mixer", "unknown key '" + key + "'");
    auto mixer = std::make_unique<AudioMixer>(asset.contains("name") ? text(asset, "name", "mixer") : "Mixer");
    auto list = asset.find("groups");
    if (list == asset.end() || !list->is_array()) fail("mixer.groups", "expected a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& g = (*list)[i];
        std::string where = fmt::format("mixer.groups[{}]", i);
        if (!g.is_object()) fail(where, "expected an object");
        for (const auto& [key, value] : g.items())
            if (key != "name" && key != "parent" && key != "volume" && key != "exposed")
                fail(where, "unknown key '" + key + "'");
        AudioMixerGroupSetting setting{text(g, "name", where), text(g, "parent", where), 0, text(g, "exposed", where)};
        // Without a volume the group stays at 0 dB. The value is not clamped here but in AddGroup,
        // when the tree is built.
        if (auto v = g.find("volume"); v != g.end()) {
            if (!v->is_number()) fail(where + ".volume", "expected dB");
            setting.volume = v->get<float>();
        }
        mixer->groups.push_back(std::move(setting));
    }
    ValidationReport report;
    mixer->Check(report);
    // Only the first fault found is reported.
    if (!report.errors.empty()) fail("mixer", report.errors.front());
    return mixer;
}

// Requires a parent to come earlier in the list, which rules out cycles and lets Build make the
// tree in one pass.
void AudioMixer::Check(ValidationReport& report) const {
    if (groups.empty()) report.Error("groups: a mixer needs at least one group");
    for (size_t i = 0; i < groups.size(); ++i) {
        const AudioMixerGroupSetting& g = groups[i];
        if (g.name.empty()) report.Error(fmt::format("groups[{}]: needs a name", i));
        // Looks only at entries before i, so a group cannot name itself, and the first group
        // cannot name a parent at all.
        bool earlier = std::any_of(groups.begin(), groups.begin() + static_cast<ptrdiff_t>(i),
                                   [&](const AudioMixerGroupSetting& p) { return p.name == g.parent; });
        if (!g.parent.empty() && !earlier) report.Error(fmt::format("groups[{}].parent: names no earlier group", i));
    }
}

// Makes the group objects from the authored list, once, on first use; later edits to the list have
// no effect.
void AudioMixer::Build() const {
    if (built_) return;
    // Set before the loop because FindGroup, AddGroup and Expose call Build themselves and would
    // otherwise recurse without end.
    built_ = true;
    auto& self = const_cast<AudioMixer&>(*this);
    for (const AudioMixerGroupSetting& g : groups) {
        AudioMixerGroup* parent = g.parent.empty() ? nullptr : FindGroup(g.parent);
        AudioMixerGroup& group = self.AddGroup(g.name, parent, g.volume);
        if (!g.exposed.empty()) self.Expose(g.exposed, group);
    }
}

AudioMixerGroup* AudioMixer::Root() const {
    Build();
    return groups_.empty() ? nullptr : groups_.front().get();
}

const std::vector<std::unique_ptr<AudioMixerGroup>>& AudioMixer::Groups() const {
    Build();
    return groups_;
}

// Building first puts authored groups ahead of added ones, so the first authored group stays the
// root. Each group has its own allocation, so the returned reference survives growth of the list.
AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb) {
    Build();
    // Root is null while there are no groups, which makes the first one the root.
    if (!parent) parent = Root();
    groups_.push_back(
        std::make_unique<AudioMixerGroup>(*this, std::move(name), parent, std::clamp(volumeDb, kSilenceDb, kMaxDb)));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    Build();
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

void AudioMixer::Expose(std::string parameter, AudioMixerGroup& group) {
    Build();
    // Removing the old entry keeps one per name. Several names may still point to the same group.
    std::erase_if(parameters_, [&](const Parameter& p) { return p.name == parameter; });
    parameters_.push_back({std::move(parameter), &group});
}

// The pointer holds only until the next Expose, which may move the entries.
const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
    Build();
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

// Leaves db untouched when the name is not exposed. It reads the clamped level, so setting 30
// reads back as 20.
bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const Parameter* p = Find(parameter);
    if (!p) return false;
    db = p->group->VolumeDb();
    return true;
}

}  // namespace clackrun
