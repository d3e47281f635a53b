/*
 * Plays clips through OpenAL voices, or keeps their clocks by itself when no device opened. Play
 * picks a slot in voices_, gets the clip's upload from BufferFor, and hands out an id that Find
 * later checks against the slot's generation. Apply turns a voice's settings and the stored
 * listener pose into gain, pitch and direction. Release ends a voice, and Tick calls Reclaim to
 * free ended voices and the uploads of dead clips. A null device_ means silent mode, and device
 * calls need the engine's context made current first.
 */
#include "AudioEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

#ifndef ALC_OUTPUT_LIMITER_SOFT
// Headers that lack this limiter token still compile with the fallback.
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif

namespace clackrun {
namespace {
// The device's stereo decode puts a mono voice straight ahead at about -4.5 dB in
// each ear; flat voices are raised by that much so a 2D clip plays at its own level.
constexpr float kFlatLift = 1.6788f;

// Whether opening the default device can succeed. Probing a machine that has no
// sound at all fills stderr with the sound libraries' own complaints.
bool MayHaveOutput() {
#ifdef __linux__
    namespace fs = std::filesystem;
    // With an error code, exists answers false on a failed lookup instead of throwing.
    std::error_code ec;
    // An ALSA device folder or a named PulseAudio server is enough; otherwise the user's
    // PulseAudio socket has to exist.
    if (fs::exists("/dev/snd", ec) || std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && fs::exists(fs::path(runtime) / "pulse" / "native", ec);
#else
    return true;
#endif
}
}  // namespace

// One slot of the pool. With a device it keeps the same source for the engine's life while plays
// come and go. generation starts at 1, so an empty VoiceId, whose generation is 0, never matches a
// slot.
struct AudioEngine::Voice {
    uint32_t generation = 1;
    bool active = false;
    bool paused = false;  // by Pause, apart from the engine-wide pause
    uint64_t order = 0;   // play count when started; the oldest one-shot makes way first
    // Does not keep the clip alive: it reads null once the clip has died, which is how Reclaim
    // notices.
    Ref<AudioClip> clip;
    VoiceSettings settings;
    ALuint source = 0;
    double time = 0;    // seconds into the clip, kept in silent mode only
    double length = 0;  // seconds
};

// One uploaded clip. It is looked up by instance id rather than by address, since a new clip may
// be allocated where a dead one lay. version is the clip's version at upload, so a differing one
// marks the upload as stale.
struct AudioEngine::ClipBuffer {
    uint64_t clipId = 0;
    Ref<AudioClip> clip;
    uint32_t version = 0;
    ALuint buffer = 0;
};

// Owns the OpenAL device and context. Either may be null after a failed open, and the destructor
// copes with that.
struct AudioEngine::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool floatData = false;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // OpenAL calls act on whichever context is current, and another engine may have made its own
    // current, so methods call this before they touch sources or buffers.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // The order matters: a context must not be current when it is destroyed, and a device can
    // close only after its contexts are gone.
    ~Device() {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

AudioEngine::AudioEngine() : AudioEngine(Options{}) {}

// Opens the requested output and makes one source per voice. device_ is set only once a context
// exists, so a half-opened device is closed when the local pointer goes out of scope and the
// engine runs silent.
AudioEngine::AudioEngine(const Options& options) : sampleRate_(options.sampleRate) {
    voices_.resize(static_cast<size_t>(std::max(1, options.voices)));
    auto device = std::make_unique<Device>();
    // Key and value pairs ended by 0. HRTF is off because kFlatLift counts on the plain stereo
    // decode.
    const ALCint extra[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, options.voices, 0};
    if (options.output == AudioOutput::Offline) {
        // Loopback rendering is an extension, so its functions are looked up at run time; the
        // device is opened only if both were found.
        auto open =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (open && device->render) device->device = open(nullptr);
        if (device->device) {
            // Limiting would bend the levels that offline renders are made to measure.
            const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    sampleRate_,
                                    ALC_HRTF_SOFT,
                                    ALC_FALSE,
                                    ALC_OUTPUT_LIMITER_SOFT,
                                    ALC_FALSE,
                                    ALC_MONO_SOURCES,
                                    options.voices,
                                    0};
            device->context = alcCreateContext(device->device, attrs);
        }
        if (!device->context) Log::Warning("Audio: the offline device could not be opened; running silent");
    } else if (options.output == AudioOutput::Device && MayHaveOutput()) {
        // The last 0 keeps a log level that the environment already sets.
        setenv("ALSOFT_LOGLEVEL", "0", 0);  // our one line says it; the library need not
        device->device = alcOpenDevice(nullptr);
        if (device->device) device->context = alcCreateContext(device->device, extra);
    }
    if (options.output == AudioOutput::Device && !device->context) Log::Info("Audio: no output device; running silent");
    if (device->context) {
        device->MakeCurrent();
        // The device may run at another rate than the one asked for, so the real one is read back.
        ALCint rate = 0;
        alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
        if (rate > 0) sampleRate_ = rate;
        device->floatData = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
        alDistanceModel(AL_NONE);  // roll-off is computed here, blended by spatialBlend
        alDopplerFactor(0);
        alListenerf(AL_GAIN, 1);
        // A device may give fewer sources than asked. Voices that got none are marked with source
        // 0 and removed after the loop.
        for (Voice& v : voices_) {
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) {
                v.source = 0;
                continue;
            }
            // Positions count from the listener, so Apply can pass plain directions and the OpenAL
            // listener never has to move.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            // OpenAL caps a source's gain at 1 by default, which would cut off the lift of flat
            // voices: volume 1 at blend 0 sets 1.6788.
            alSourcef(v.source, AL_MAX_GAIN, 16);
            alSourcef(v.source, AL_ROLLOFF_FACTOR, 0);
        }
        // The pool must not change size after this point, since VoiceId holds an index into it.
        std::erase_if(voices_, [](const Voice& v) { return v.source == 0; });
        device_ = std::move(device);
        output_ = options.output;
    } else {
        output_ = AudioOutput::Silent;
    }
}

// Sources let go of their buffers before the buffers are deleted, because OpenAL refuses to delete
// one still in use. The context itself goes later, when device_ is destroyed as a member.
AudioEngine::~AudioEngine() {
    if (!device_) return;
    device_->MakeCurrent();
    for (Voice& v : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (ClipBuffer& b : buffers_) alDeleteBuffers(1, &b.buffer);
}

// Returns null for an empty, out-of-range or outdated id. If slot 3 was played at generation 1 and
// then stopped, it now has generation 2, so the id {3, 1} finds nothing even when the slot plays
// again.
AudioEngine::Voice* AudioEngine::Find(VoiceId id) {
    if (!id || id.index >= voices_.size()) return nullptr;
    Voice& v = voices_[id.index];
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceId id) const {
    return const_cast<AudioEngine*>(this)->Find(id);
}

// Returns the clip's upload, making it on first use or after the samples changed, and 0 when the
// upload fails. Needs an open device with its context current.
uint32_t AudioEngine::BufferFor(const AudioClip& clip) {
    auto it = std::find_if(buffers_.begin(), buffers_.end(),
                           [&](const ClipBuffer& b) { return b.clipId == clip.InstanceId(); });
    if (it != buffers_.end() && it->version == clip.Version()) return it->buffer;
    if (it != buffers_.end()) {
        // The samples changed: voices on the old upload end with it.
        for (Voice& v : voices_)
            if (v.active && v.clip.Get() == &clip) Release(v);
        alDeleteBuffers(1, &it->buffer);
        buffers_.erase(it);
    }
    // Play has already called Frames, which goes through Samples, so a clip rendered on demand has
    // its samples before its version is noted here.
    ClipBuffer b{clip.InstanceId(), Ref<AudioClip>(const_cast<AudioClip*>(&clip)), clip.Version(), 0};
    alGenBuffers(1, &b.buffer);
    auto samples = clip.Samples();
    if (device_->floatData) {
        alBufferData(b.buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip.SampleRate());
    } else {
        std::vector<int16_t> pcm = clip.ToPcm16();
        alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.SampleRate());
    }
    // A failed upload is not kept in buffers_, so the next Play of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: clip '{}' could not be uploaded", clip.Name());
        alDeleteBuffers(1, &b.buffer);
        return 0;
    }
    buffers_.push_back(std::move(b));
    return buffers_.back().buffer;
}

// With minDistance 1 and maxDistance 5, distance 2 gives 1 - 1/4 = 0.75 in linear mode and 1/2 =
// 0.5 in logarithmic mode. The small floor on lo avoids dividing by zero, and a maximum below the
// minimum is raised to it, which makes linear a constant 1.
float AudioEngine::Rolloff(const VoiceSettings& s, float distance) {
    float lo = std::max(s.minDistance, 1e-4f);
    float hi = std::max(s.maxDistance, lo);
    float d = std::clamp(distance, lo, hi);
    if (s.rolloff == AudioRolloff::Linear) return hi > lo ? 1 - (d - lo) / (hi - lo) : 1;
    return lo / d;
}

// Sends the voice's settings to its source, as seen from the current listener. The caller makes
// the context current; in silent mode there is nothing to do.
void AudioEngine::Apply(Voice& v) {
    if (!device_) return;
    const VoiceSettings& s = v.settings;
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    // Where the voice is, seen from the listener, in the device's right-handed
    // frame: the engine's +Z forward is the device's -Z.
    glm::vec3 local = glm::inverse(listenerRotation_) * (s.position - listenerPosition_);
    float distance = glm::length(local);
    glm::vec3 ahead(0, 0, -1);
    // A voice at the listener's own position has no direction, so it counts as straight ahead.
    glm::vec3 toward = distance > 1e-4f ? glm::vec3(local.x, local.y, -local.z) / distance : ahead;
    glm::vec3 dir = glm::mix(ahead, toward, blend);
    float len = glm::length(dir);
    // Halfway between ahead and directly behind, at blend 0.5, the mix is the zero vector; the
    // fallback avoids dividing by its length.
    dir = len > 1e-4f ? dir / len : ahead;

    float gain = std::max(0.0f, s.volume) * (s.group ? s.group->Gain() : 1.0f);
    // Blend fades the roll-off in: a roll-off of 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 = 0.625.
    gain *= 1 + (Rolloff(s, distance) - 1) * blend;
    gain *= kFlatLift + (1 - kFlatLift) * blend;
    alSourcef(v.source, AL_GAIN, gain);
    // Tick clamps pitch to the same range, so silent clocks run at the rate a device would play;
    // change both together.
    alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
    alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSource3f(v.source, AL_POSITION, dir.x, dir.y, dir.z);
}

// Takes the first free slot, or else ends the oldest voice that does not loop. Returns an empty id
// if the clip has no samples, every voice loops, or the upload fails.
VoiceId AudioEngine::Play(const AudioClip& clip, const VoiceSettings& settings, double startTime) {
    if (clip.Frames() == 0 || clip.SampleRate() <= 0) return {};  // an empty clip, or one that failed to render
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot) {
        // With voices of order 7, 4 and 5, where 4 loops, the one of order 5 makes way. Paused
        // one-shots are candidates too.
        for (Voice& v : voices_)
            if (!v.settings.loop && (!slot || v.order < slot->order)) slot = &v;
        if (!slot) {
            Log::Warning("Audio: every voice is looping; '{}' was not played", clip.Name());
            return {};
        }
        Release(*slot);
    }
    if (device_) {
        device_->MakeCurrent();
        ALuint buffer = BufferFor(clip);
        // The slot is not active yet, so returning here leaves it free for the next Play.
        if (!buffer) return {};
        alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    slot->active = true;
    slot->paused = false;
    slot->order = ++playCount_;
    slot->clip = Ref<AudioClip>(const_cast<AudioClip*>(&clip));
    slot->settings = settings;
    slot->length = clip.Length();
    slot->time = std::clamp(startTime, 0.0, slot->length);
    if (device_) {
        // Gain and direction are set before the source starts, so its first samples are not mixed
        // with the previous play's settings.
        Apply(*slot);
        alSourcef(slot->source, AL_SEC_OFFSET, static_cast<float>(slot->time));
        alSourcePlay(slot->source);
        // Starting and then pausing leaves the source in the paused state, which IsPlaying counts
        // as playing. A source never started would stay in the initial state and read as ended.
        if (allPaused_) alSourcePause(slot->source);
    }
    if (record_) {
        float volume = std::max(0.0f, settings.volume) * (settings.group ? settings.group->Gain() : 1.0f);
        played_.push_back({clip.Name(), volume});
    }
    return {static_cast<uint32_t>(slot - voices_.data()), slot->generation};
}

// Replaces all settings at once and applies them without waiting for Tick; the play position
// stays.
void AudioEngine::Update(VoiceId id, const VoiceSettings& settings) {
    if (Voice* v = Find(id)) {
        v->settings = settings;
        if (device_) {
            device_->MakeCurrent();
            Apply(*v);
        }
    }
}

// Ends a voice and frees its slot. Detaching the buffer lets it be deleted afterwards, and the new
// generation makes ids already handed out go dead.
void AudioEngine::Release(Voice& v) {
    if (device_) {
        device_->MakeCurrent();
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.active = false;
    v.paused = false;
    v.clip = nullptr;
    // Wraps from the largest value to 1, skipping 0, which means no voice.
    v.generation = v.generation == UINT32_MAX ? 1 : v.generation + 1;
}

void AudioEngine::Stop(VoiceId id) {
    if (Voice* v = Find(id)) Release(*v);
}

void AudioEngine::Pause(VoiceId id) {
    Voice* v = Find(id);
    if (!v || v->paused) return;
    v->paused = true;
    // During an engine-wide pause the source is already paused. Only the flag is set then, and it
    // keeps ResumeAll from starting this voice.
    if (device_ && !allPaused_) {
        device_->MakeCurrent();
        alSourcePause(v->source);
    }
}

void AudioEngine::Resume(VoiceId id) {
    Voice* v = Find(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // During an engine-wide pause clearing the flag is enough; ResumeAll starts the source later.
    if (device_ && !allPaused_) {
        device_->MakeCurrent();
        alSourcePlay(v->source);
    }
}

bool AudioEngine::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v || v->paused) return false;
    if (!device_) return true;
    // A voice that ran out since the last Tick has ended already.
    device_->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // An engine-wide pause leaves the source in the paused state, which still counts as playing
    // here.
    return state != AL_STOPPED && state != AL_INITIAL;
}

bool AudioEngine::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

double AudioEngine::Time(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return 0;
    if (!device_) return v->time;
    device_->MakeCurrent();
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioEngine::SetTime(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    // Clamped to the clip, so a negative time goes to its start.
    v->time = std::clamp(seconds, 0.0, v->length);
    if (device_) {
        device_->MakeCurrent();
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(v->time));
    }
}

// Counts occupied slots, including paused voices and those that ran out since the last Tick.
int AudioEngine::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

// Only stores the pose; playing voices follow it at the next Tick, Update or RenderOffline. Apply
// inverts the rotation, so it is normalized here.
void AudioEngine::SetListener(const glm::vec3& position, const glm::quat& rotation) {
    listenerPosition_ = position;
    listenerRotation_ = glm::normalize(rotation);
}

void AudioEngine::PauseAll() {
    if (allPaused_) return;
    allPaused_ = true;
    if (!device_) return;
    device_->MakeCurrent();
    for (Voice& v : voices_)
        if (v.active && !v.paused) alSourcePause(v.source);
}

void AudioEngine::ResumeAll() {
    if (!allPaused_) return;
    allPaused_ = false;
    if (!device_) return;
    device_->MakeCurrent();
    for (Voice& v : voices_)
        if (v.active && !v.paused) alSourcePlay(v.source);
}

// Frees voices whose clip died or ran out, then the uploads of dead clips. Voices go first because
// a buffer still attached to a source cannot be deleted.
void AudioEngine::Reclaim() {
    if (device_) device_->MakeCurrent();
    for (Voice& v : voices_) {
        if (!v.active) continue;
        if (!v.clip) {
            Release(v);
            continue;
        }
        if (device_) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // A paused source reports its own state, not stopped, so paused voices keep their
            // slots.
            if (state == AL_STOPPED) Release(v);
        } else if (!v.settings.loop && v.time >= v.length) {
            Release(v);
        }
    }
    if (!device_) return;
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!it->clip) {
            alDeleteBuffers(1, &it->buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Silent clocks advance before Reclaim, so a voice that reaches its end is freed in the same Tick.
// Remaining device voices are then applied again, which picks up listener moves and changed group
// levels.
void AudioEngine::Tick(float realSeconds) {
    if (!device_ && !allPaused_) {
        for (Voice& v : voices_) {
            if (!v.active || v.paused) continue;
            v.time += static_cast<double>(realSeconds) * std::clamp(v.settings.pitch, 0.01f, 8.0f);
            // A 2 s loop at 1.8 s that advances by 1 s lands at 0.8 s.
            if (v.settings.loop && v.length > 0) v.time = std::fmod(v.time, v.length);
        }
    }
    Reclaim();
    if (!device_) return;
    for (Voice& v : voices_)
        if (v.active) Apply(v);
}

// Two floats per frame, zeroed first, so other outputs return silence. Settings are applied again
// before mixing, but ended voices keep their slots until the next Tick.
std::vector<float> AudioEngine::RenderOffline(size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    if (output_ != AudioOutput::Offline || frames == 0) return out;
    device_->MakeCurrent();
    for (Voice& v : voices_)
        if (v.active) Apply(v);
    device_->render(device_->device, out.data(), static_cast<ALCsizei>(frames));
    return out;
}

void AudioEngine::RecordPlays(bool record) {
    record_ = record;
    // Turning recording off drops plays nobody has taken.
    if (!record) played_.clear();
}

std::vector<PlayedSound> AudioEngine::TakePlayed() {
    // Hands over the list and leaves an empty one, so each play is reported once.
    return std::exchange(played_, {});
}

}  // namespace clackrun
