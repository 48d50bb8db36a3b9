#pragma once
// Sound: clips made from recipes, sources that play them, and the service that mixes and logs
// them. Headless runs hear nothing but record every sound started; the desktop hands the mix to
// an SDL device. Each class has its own header under platform/audio/.
//
//   AudioClip        a mono sound in memory, shared by reference (AudioClipRef)
//   Synth            tone, sweep, noise, envelope, filters and mixing for recipes
//   AudioClips       the clip bank by name: AudioClips::Get("shoot")
//   AudioSource      component: clip, volume, pitch, loop, mute, Play/Stop/Pause/PlayOneShot
//   AudioListener    component: the ears (usually on the camera)
//   AudioService     global service: voices, the play log, the output device
//   AudioMixer       voices → stereo buffer with volume, distance fade and pan
//   AudioDevice      output interface for backends; NullAudioDevice headless

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Synth.h"
