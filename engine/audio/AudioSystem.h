#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/math/MathTypes.h"
#include "engine/time/EngineSystem.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class AudioListener;
class AudioSource;

// One play of a source, kept for tests and the run summary ("which footstep clip played at
// what volume").
struct AudioPlayRecord {
    std::string clip;    // the clip's asset file name, or its name for a clip made in code
    float volume = 1.0f;  // the source's own volume
    std::string group;   // the output group's name, "" when the source has none
    Vec3 position{0.0f};  // the source object's world position
    bool spatial = false;
    double time = 0.0;  // scaled game time
    double unscaledTime = 0.0;
    std::string object;  // path of the source's object
};

// The audio engine of one runtime: it starts and stops voices for sources, keeps the listener
// volume (which therefore lasts across scene loads), and once a frame, after the late updates,
// moves each playing voice to its object's place relative to the listener, applies volume,
// mixer and listener changes, and lets the back end move on by the real time that passed.
//
// The back end is chosen when the system is first asked for: a headless run has no sound
// device and plays silently; otherwise the default sound device, or silence when none opens.
// Either fallback is logged once. Tests swap in a loopback device with UseBackend.
//
// The sound device itself belongs to a back end above this layer, which hands over its way of
// opening one with SetDeviceOpener from a static initialiser; a program linked without it plays
// silently.
class AudioSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Audio;

    // Opens the default sound device and logs which one; null (with `error` set) when none opens.
    using DeviceOpener = std::unique_ptr<AudioBackend> (*)(std::string& error);

    static constexpr std::string_view kHeadlessLine = "Audio: headless run, no sound device; the game runs silent";
    static constexpr size_t kMaxRecords = 4096;

    AudioSystem();
    ~AudioSystem() override;

    // Returns true so that a back end can call it from a static initialiser.
    static bool SetDeviceOpener(DeviceOpener opener);

    // The current runtime's audio system, made on first use; null when no runtime is running.
    static AudioSystem* Get();
    // The current runtime's audio system if it has been made.
    static AudioSystem* Find();

    AudioBackend& backend() { return *backend_; }
    // Replaces the back end; whatever was playing stops.
    void UseBackend(std::unique_ptr<AudioBackend> backend);

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // While the game is behind (a phone call, another window) its sound pauses; the mixer,
    // the volumes and every voice's place in its clip stay as they were for when it comes back.
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    // Newest last; the oldest are dropped beyond kMaxRecords.
    const std::deque<AudioPlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Every play since the system started, dropped records included.
    size_t playCount() const { return playCount_; }

    // --- For AudioSource and AudioListener.
    AudioBackend::VoiceId Play(AudioSource& source);
    void Stop(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void MixAudio(float deltaSeconds) override;

private:
    struct ListenerPose {
        Vec3 position{0.0f};
        Vec3 right = kRight;
        Vec3 up = kUp;
        Vec3 forward = kForward;
    };

    ListenerPose CurrentListener() const;
    VoiceSettings SettingsFor(const AudioSource& source, const ListenerPose& listener) const;
    void Record(const AudioSource& source);
    void StopAll();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> playing_;
    std::vector<AudioListener*> listeners_;
    std::deque<AudioPlayRecord> plays_;
    size_t playCount_ = 0;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace hb
