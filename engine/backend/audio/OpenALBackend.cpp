/*
 * Plays clips through OpenAL, using the source's own name as the voice id, with 0 for a voice that
 * could not start. Start fetches or uploads the clip's buffer, sets up a source and plays it, or
 * holds it while paused. The other voice calls look the id up in sources_ first and do nothing for
 * one that is not there. A voice that runs out keeps its source until Stop or the destructor
 * deletes it.
 */
#include "engine/backend/audio/OpenALBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

namespace hb {

namespace {
// Group boosts may take a voice above unity gain; OpenAL would clamp it at 1 by default.
constexpr float kMaxVoiceGain = 10.0f;

std::unique_ptr<AudioBackend> OpenDefaultDevice(std::string& error) {
    std::unique_ptr<OpenALBackend> device = OpenALBackend::OpenDevice(error);
    if (device) Log::Info("Audio: playing on \"{}\"", device->deviceName());
    return device;
}

// The variable exists for its initialiser, which registers the opener during static
// initialisation.
[[maybe_unused]] const bool deviceOpenerSet = AudioSystem::SetDeviceOpener(&OpenDefaultDevice);
}  // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::OpenDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "alcOpenDevice found no output device";
        return nullptr;
    }
    ALCcontext* context = CreateContext(device, nullptr, error);
    // CreateContext has already closed the device on failure, so closing it here would do so
    // twice.
    if (!context) return nullptr;
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

ALCcontext* OpenALBackend::CreateContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = fmt::format("alcCreateContext failed (ALC error 0x{:x})", alcGetError(device));
        alcCloseDevice(device);
    }
    return context;
}

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    if (const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    Bind();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // A factor of 0 switches off pitch shifts from movement.
    alDopplerFactor(0.0f);
}

OpenALBackend::~OpenALBackend() {
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources
    // go first. The context is then released before it is destroyed, and the device closes last,
    // once no context is left on it.
    Bind();
    for (ALuint source : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALBackend::Bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// The map is keyed by address, and each entry also owns its clip, so the address cannot pass to a
// different clip while the buffer is cached.
ALuint OpenALBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.name;
    ALuint buffer = 0;
    // OpenAL keeps an error until it is read, so this clears any older one that the check below
    // would blame on this upload.
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const std::vector<int16_t>& samples = clip->samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip->frequency());
    if (ALenum problem = alGetError(); problem != AL_NO_ERROR) {
        Log::Error("Audio: cannot hand clip \"{}\" to OpenAL (error 0x{:x})", clip->name(), problem);
        alDeleteBuffers(1, &buffer);
        // Nothing is cached on failure, so the next Start of this clip tries the upload again.
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

AudioBackend::VoiceId OpenALBackend::Start(const std::shared_ptr<const AudioClip>& clip,
                                           const VoiceSettings& settings) {
    Bind();
    ALuint buffer = BufferFor(clip);
    if (!buffer) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (ALenum problem = alGetError(); problem != AL_NO_ERROR) {
        Log::Error("Audio: no OpenAL voice free for \"{}\" (error 0x{:x})", clip->name(), problem);
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_MAX_GAIN, kMaxVoiceGain);
    Apply(source, settings);
    sources_.insert(source);
    if (paused_) {
        held_.insert(source);  // it starts with the rest when the game comes back
    } else {
        alSourcePlay(source);
    }
    return source;
}

void OpenALBackend::Apply(ALuint source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.spatial) {
        // Our listener space has z forward; OpenAL's listener looks down -z.
        alSource3f(source, AL_POSITION, settings.position.x, settings.position.y, -settings.position.z);
        alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
        // With the inverse clamped model the level is minDistance / distance: for a range of 2 to
        // 10, a voice at 4 plays at half its gain, and from 10 outwards it stays at 0.2.
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // Both values are written even though they suit a new source, because Update may turn a
        // spatial voice into a flat one.
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenALBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (!sources_.count(voice)) return;
    Bind();
    Apply(voice, settings);
}

void OpenALBackend::Stop(VoiceId voice) {
    if (!sources_.erase(voice)) return;
    // A name left in held_ would be played after its deletion when the pause ends.
    held_.erase(voice);
    Bind();
    alSourceStop(voice);
    alDeleteSources(1, &voice);
}

bool OpenALBackend::IsPlaying(VoiceId voice) const {
    if (!sources_.count(voice)) return false;
    // OpenAL reports a held source as paused or not yet started, so the state query below would
    // call it finished.
    if (held_.count(voice)) return true;
    Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALBackend::PlaybackSeconds(VoiceId voice) const {
    if (!sources_.count(voice)) return 0.0f;
    Bind();
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::SetListenerGain(float gain) {
    Bind();
    alListenerf(AL_GAIN, gain);
}

void OpenALBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Bind();
    if (!paused_) {
        // held_ mixes paused sources, which resume where they stopped, with ones started during
        // the pause, which begin at the top; alSourcePlay does both.
        for (ALuint source : held_) alSourcePlay(source);
        held_.clear();
        return;
    }
    for (ALuint source : sources_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Voices that have already ended stay out of held_, or resuming would play them again from
        // the start.
        if (state != AL_PLAYING) continue;
        alSourcePause(source);
        held_.insert(source);
    }
}

}  // namespace hb
