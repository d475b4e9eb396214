/*
 * Plays sources through one audio back end and logs what was played. Play records the source,
 * starts a voice and lists the source in playing_; MixAudio then refreshes the listed voices,
 * advances the back end and drops those that have ended. The back end knows a sound only by its
 * voice id, which the source stores, so playing_ and source.voice() have to agree. Sources and
 * listeners are held as raw pointers and must be taken off their lists before they are destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/RunSummary.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"

#include <algorithm>

namespace hb {

namespace {

[[maybe_unused]] const bool summaryRegistered = RunSummary::AddSection("audio", [](Scene&) -> std::optional<nlohmann::json> {
    // Find rather than Get, so that writing a summary does not create an audio system and open a
    // device.
    AudioSystem* system = AudioSystem::Find();
    if (!system) return std::nullopt;
    return nlohmann::json{{"backend", system->backend().Name()}, {"plays", system->playCount()}};
});

AudioSystem::DeviceOpener& DeviceOpenerSlot() {
    // A function-local static is initialised on first use, so an opener can be set from another
    // file's static initialiser in whatever order those run.
    static AudioSystem::DeviceOpener opener = nullptr;
    return opener;
}

std::unique_ptr<AudioBackend> OpenDefaultBackend() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || runtime->options().headless) {
        Log::Info(AudioSystem::kHeadlessLine);
        return std::make_unique<NullAudioBackend>();
    }
    // This text is logged only when no opener was set; otherwise the opener can replace it with
    // its own reason.
    std::string error = "no sound device back end is linked in";
    if (AudioSystem::DeviceOpener opener = DeviceOpenerSlot()) {
        if (std::unique_ptr<AudioBackend> device = opener(error)) return device;
    }
    Log::Error("Audio: no sound device could be opened ({}); the game runs silent", error);
    return std::make_unique<NullAudioBackend>();
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

AudioSystem::AudioSystem() : backend_(OpenDefaultBackend()) {}

bool AudioSystem::SetDeviceOpener(DeviceOpener opener) {
    DeviceOpenerSlot() = opener;
    return true;
}

AudioSystem::~AudioSystem() { StopAll(); }

AudioSystem* AudioSystem::Get() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the swap: the voice ids in the sources belong to the old back end. The new
    // one is then given the current volume and pause state.
    StopAll();
    backend_ = std::move(backend);
    backend_->SetListenerGain(listenerVolume_);
    backend_->SetPaused(paused_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListenerGain(listenerVolume_);
}

AudioBackend::VoiceId AudioSystem::Play(AudioSource& source) {
    Stop(source);
    if (!source.clip) return 0;
    // Recorded before the back end is asked, so a play counts even when no voice starts.
    Record(source);
    AudioBackend::VoiceId voice = backend_->Start(source.clip, SettingsFor(source, CurrentListener()));
    // The caller must keep the returned id in the source, because Stop and MixAudio go by
    // source.voice().
    if (voice) playing_.push_back(&source);
    return voice;
}

void AudioSystem::Stop(AudioSource& source) {
    if (!source.voice()) return;
    backend_->Stop(source.voice());
    source.ReleaseVoice();
    EraseValue(playing_, &source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { EraseValue(listeners_, &listener); }

void AudioSystem::MixAudio(float deltaSeconds) {
    ListenerPose listener = CurrentListener();
    // Settings go out before Advance, so the time that passes is played with this frame's
    // positions and volumes.
    for (AudioSource* source : playing_) backend_->Update(source->voice(), SettingsFor(*source, listener));
    Runtime* runtime = Runtime::TryCurrent();
    backend_->Advance(runtime ? runtime->clock().unscaledDeltaTime : deltaSeconds);
    auto finished = [this](AudioSource* source) {
        if (backend_->IsPlaying(source->voice())) return false;
        backend_->Stop(source->voice());
        source->ReleaseVoice();
        return true;
    };
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), finished), playing_.end());
}

AudioSystem::ListenerPose AudioSystem::CurrentListener() const {
    // The front is the listener that was added first; when it is removed, the next in line takes
    // over.
    if (listeners_.empty()) return {};
    const Transform& transform = listeners_.front()->transform();
    return {transform.position(), transform.right(), transform.up(), transform.forward()};
}

VoiceSettings AudioSystem::SettingsFor(const AudioSource& source, const ListenerPose& listener) const {
    VoiceSettings settings;
    float groupGain = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->gain() : 1.0f;
    // Only the source's own volume is clamped, so 1.5 counts as 1; the group gain multiplies the
    // result afterwards.
    settings.gain = std::clamp(source.volume, 0.0f, 1.0f) * groupGain;
    settings.loop = source.loop;
    settings.spatial = source.spatial && source.clip && source.clip->channels() == 1;
    if (settings.spatial) {
        Vec3 offset = source.transform().position() - listener.position;
        // The offset is expressed in the listener's axes: x to its right, y up, z ahead.
        settings.position = {glm::dot(offset, listener.right), glm::dot(offset, listener.up),
                             glm::dot(offset, listener.forward)};
    }
    // Keeps 0 < minDistance <= maxDistance: a source with 0 and 0 gets 0.01 for both.
    settings.minDistance = std::max(source.minDistance, 0.01f);
    settings.maxDistance = std::max(source.maxDistance, settings.minDistance);
    return settings;
}

void AudioSystem::Record(const AudioSource& source) {
    ++playCount_;
    // Once the log is full, the oldest record's strings take the new one's text without allocating.
    AudioPlayRecord record;
    // The record may be a reused one, so each field below has to be assigned, including clearing
    // the group.
    if (plays_.size() >= kMaxRecords) {
        record = std::move(plays_.front());
        plays_.pop_front();
    }
    record.clip = source.clip->assetPath.empty() ? source.clip->name() : source.clip->assetPath;
    record.volume = source.volume;
    if (source.outputAudioMixerGroup)
        record.group = source.outputAudioMixerGroup->name();
    else
        record.group.clear();
    record.position = source.transform().position();
    record.spatial = source.spatial;
    Runtime* runtime = Runtime::TryCurrent();
    record.time = runtime ? runtime->clock().time : 0.0;
    record.unscaledTime = runtime ? runtime->clock().unscaledTime : 0.0;
    record.object = source.gameObject().PathInScene();
    plays_.push_back(std::move(record));
}

void AudioSystem::StopAll() {
    // Does not call Stop, which would erase from playing_ during this loop.
    for (AudioSource* source : playing_) {
        backend_->Stop(source->voice());
        source->ReleaseVoice();
    }
    playing_.clear();
}

}  // namespace hb
