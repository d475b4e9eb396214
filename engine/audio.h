#pragma once
// Clips, sources, the mixer with its groups and snapshots, the listener and its volume, and the
// audio system with its back ends (sound device, loopback for tests, silence).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
