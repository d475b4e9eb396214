#pragma once

#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace hb {

// Voices as OpenAL sources on a device of OpenAL-soft. Every source is relative to a listener
// that stays at the origin facing OpenAL's -Z: the audio system hands positions already in the
// listener's axes. Each clip becomes one buffer the first time it plays, kept while the back
// end lives. Several back ends may exist at once (tests); each makes its context current
// before it touches OpenAL.
class OpenALBackend : public AudioBackend {
public:
    // The default sound device; null, with `error` set, when none opens.
    static std::unique_ptr<OpenALBackend> OpenDevice(std::string& error);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    std::string_view Name() const override { return "openal"; }
    const std::string& deviceName() const { return deviceName_; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float PlaybackSeconds(VoiceId voice) const override;
    void SetListenerGain(float gain) override;
    void SetPaused(bool paused) override;

protected:
    // Takes the device; makes a context on it with `attributes` (null-terminated, may be null).
    // On failure the device is closed and `error` set.
    static ALCcontext* CreateContext(ALCdevice* device, const ALCint* attributes, std::string& error);
    OpenALBackend(ALCdevice* device, ALCcontext* context);

    ALCdevice* device() const { return device_; }
    void Bind() const;

private:
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    static void Apply(ALuint source, const VoiceSettings& settings);

    struct Buffer {
        std::shared_ptr<const AudioClip> clip;
        ALuint name = 0;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::map<const AudioClip*, Buffer> buffers_;
    std::set<ALuint> sources_;
    // Voices that were playing when the game went behind: held, and still playing to the game.
    std::set<ALuint> held_;
    bool paused_ = false;
};

}  // namespace hb
