/*
 * Turns voice numbers into SDL2_mixer channels. Play either starts a voice at once from a
 * converted chunk or parks it with channel -1; Advance, run after each frame's update, makes,
 * converts and starts the parked ones in small time slices. Chunks and conversions are keyed by
 * clip address and hold the clip only weakly, while a voice owns its clip for as long as it is
 * listed. m_channelVoice leads back from a channel to its voice, because SDL2_mixer hands a
 * channel out again once its sound ends.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace skew {
namespace {
// Only a starting size: StartChannel doubles it, 16 to 32 and so on, when every channel is busy.
constexpr int kFirstChannelCount = 16;

// A track rather than an effect: worth converting in pieces, not worth keeping converted.
bool IsLong(const AudioClip& clip) { return clip.FrameCount() > static_cast<size_t>(10 * clip.SampleRate()); }

// Level for Mix_SetPanning of the side the sound moves away from: 0 gives the full 255, 0.25 gives
// 191, 1 gives 0.
Uint8 PanLevel(float towardsOtherSide) {
    return static_cast<Uint8>(std::lround(255.0f * std::clamp(1.0f - towardsOtherSide, 0.0f, 1.0f)));
}
}  // namespace

// A clip in the device format. The destructor body runs before the members go, so the Mix_Chunk is
// freed while the pcm it points into still exists.
struct MixerAudioBackend::Chunk {
    std::weak_ptr<const AudioClip> clip;  // an expired one means the address may be reused
    std::vector<Uint8> pcm;               // Mix_QuickLoad_RAW borrows it
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// A conversion under way, kept between calls of ConvertSome: the stream holds the resampler's
// state and pcm collects the output so far.
struct MixerAudioBackend::Conversion {
    std::weak_ptr<const AudioClip> clip;
    SDL_AudioStream* stream = nullptr;
    // Counts single samples, not frames or bytes: one stereo frame adds 2.
    size_t fed = 0;  // samples of the clip put in
    std::vector<Uint8> pcm;
    ~Conversion() {
        if (stream) SDL_FreeAudioStream(stream);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        Log(std::string("Audio: the mixer did not open (") + Mix_GetError() + "); playing silently");
        // No object exists yet whose destructor would balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with other settings than those asked for, so clips are converted to what
    // is reported here.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, unsigned short format, int channels)
    : m_frequency(frequency), m_format(format), m_deviceChannels(channels) {
    // Sized by the count SDL2_mixer really allocated, so that a channel number is a valid index.
    m_channelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    // The order matters: channels stop before the memory they read is freed, and chunks are freed
    // while the mixer is still open. Left to the member destructors, they would go after
    // Mix_CloseAudio.
    Mix_HaltChannel(-1);
    m_voices.clear();
    m_conversions.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Converts a whole clip in one go, for the clips Play does not defer. Expired entries are swept
// first, or a new clip at a reused address would get the old clip's sound. Null when the clip is
// empty or cannot be converted.
MixerAudioBackend::Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        it = it->second->clip.expired() ? m_chunks.erase(it) : std::next(it);
    }
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end()) return it->second.get();
    if (clip->Samples().empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                          m_format, static_cast<Uint8>(m_deviceChannels), m_frequency) < 0) {
        Log("Audio: cannot convert " + clip->Name() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t bytes = clip->Samples().size() * sizeof(int16_t);
    // SDL_ConvertAudio works in place, so the buffer needs room for the largest stage: going from
    // mono to stereo alone takes twice the bytes. It is cut to the real size afterwards.
    std::vector<Uint8> pcm(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(pcm.data(), clip->Samples().data(), bytes);
    if (cvt.needed) {
        cvt.buf = pcm.data();
        cvt.len = static_cast<int>(bytes);
        SDL_ConvertAudio(&cvt);
        pcm.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        pcm.resize(bytes);
    }
    return Load(clip, std::move(pcm));
}

// Takes over bytes already in the device format and files them under the clip's address. The bytes
// move into the Chunk before SDL2_mixer is given their pointer, and must not be resized after
// that.
MixerAudioBackend::Chunk* MixerAudioBackend::Load(const std::shared_ptr<const AudioClip>& clip, std::vector<Uint8> pcm) {
    auto chunk = std::make_unique<Chunk>();
    chunk->clip = clip;
    chunk->pcm = std::move(pcm);
    chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
    if (!chunk->chunk) {
        Log("Audio: cannot load " + clip->Name() + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    return m_chunks.emplace(clip.get(), std::move(chunk)).first->second.get();
}

// Null has two meanings: out of time, with the entry still in m_conversions, or failed, with the
// entry gone. Advance tells them apart by that entry.
MixerAudioBackend::Chunk* MixerAudioBackend::ConvertSome(const std::shared_ptr<const AudioClip>& clip, double seconds) {
    if (auto it = m_chunks.find(clip.get()); it != m_chunks.end() && !it->second->clip.expired())
        return it->second.get();
    for (auto it = m_conversions.begin(); it != m_conversions.end();)
        it = it->second->clip.expired() ? m_conversions.erase(it) : std::next(it);
    auto& conversion = m_conversions[clip.get()];
    if (!conversion) {
        conversion = std::make_unique<Conversion>();
        conversion->clip = clip;
        conversion->stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                                                m_format, static_cast<Uint8>(m_deviceChannels), m_frequency);
        if (!conversion->stream) {
            Log("Audio: cannot convert " + clip->Name() + " (" + SDL_GetError() + ")");
            // An entry left here would look to Advance like a conversion still under way.
            m_conversions.erase(clip.get());
            return nullptr;
        }
    }
    Conversion& c = *conversion;
    const std::vector<int16_t>& samples = clip->Samples();
    const auto start = std::chrono::steady_clock::now();
    // 32768 samples, or 16384 stereo frames. The clock is read after each piece, so every call
    // gets some work done and runs over its time by about one piece at most.
    constexpr size_t kPiece = 1 << 15;
    // Makes room for what the stream has ready, then trims to what it delivered; an error (-1)
    // adds nothing.
    auto drain = [&c] {
        const int available = SDL_AudioStreamAvailable(c.stream);
        if (available <= 0) return;
        const size_t at = c.pcm.size();
        c.pcm.resize(at + static_cast<size_t>(available));
        const int got = SDL_AudioStreamGet(c.stream, c.pcm.data() + at, available);
        c.pcm.resize(at + static_cast<size_t>(std::max(got, 0)));
    };
    while (c.fed < samples.size()) {
        const size_t count = std::min(kPiece, samples.size() - c.fed);
        SDL_AudioStreamPut(c.stream, samples.data() + c.fed, static_cast<int>(count * sizeof(int16_t)));
        c.fed += count;
        drain();
        // Gives up only while samples remain: after the last piece the conversion is finished even
        // when the time is spent.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds &&
            c.fed < samples.size())
            return nullptr;
    }
    // The stream holds back a tail while it expects more input; without the flush the end of the
    // track would be missing.
    SDL_AudioStreamFlush(c.stream);
    drain();
    // Moved out first, because the erase destroys the Conversion that c refers to.
    std::vector<Uint8> pcm = std::move(c.pcm);
    m_conversions.erase(clip.get());
    return Load(clip, std::move(pcm));
}

// Passing -1 as the channel asks for any free one, and -1 loops means for ever. The result is
// still negative if SDL2_mixer refuses after the channels were doubled.
int MixerAudioBackend::StartChannel(Chunk& chunk, bool loop) {
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk.chunk, loops);
    if (channel < 0) {  // every channel busy: make more rather than cut a sound
        m_channelVoice.resize(
            static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(m_channelVoice.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk.chunk, loops);
    }
    return channel;
}

// Returns 0 when there is no clip or it fails to start. A number is used up only when its voice is
// kept, and counting starts at 1, so 0 never names a voice.
int MixerAudioBackend::Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) {
    // Finished voices go now, so their clips can be released.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        it = IsPlaying(it->first) ? std::next(it) : m_voices.erase(it);
    }
    // Must follow the sweep above, as it judges what is in use by m_voices.
    ReleaseIdleTracks();
    if (!clip) return 0;
    Voice state{-1, std::move(clip), loop, gain, pan};
    const int voice = m_lastVoice + 1;
    // A clip still being made (or a track not yet in the device format) is not waited for:
    // its voice starts once it is ready, and counts as playing meanwhile.
    if (state.clip->IsStepped() &&
        (!state.clip->IsRendered() || (IsLong(*state.clip) && !m_chunks.count(state.clip.get())))) {
        m_lastVoice = voice;
        m_voices[voice] = std::move(state);
        return voice;
    }
    if (!Start(voice, state, ChunkFor(state.clip))) return 0;
    m_lastVoice = voice;
    m_voices[voice] = std::move(state);
    return voice;
}

// The last step for both Play and Advance; it changes state only on success, and on false the
// caller drops the voice.
bool MixerAudioBackend::Start(int voice, Voice& state, Chunk* chunk) {
    if (!chunk) return false;
    const int channel = StartChannel(*chunk, state.loop);
    if (channel < 0 || channel >= static_cast<int>(m_channelVoice.size())) {
        Log(std::string("Audio: cannot play ") + state.clip->Name() + " (" + Mix_GetError() + ")");
        return false;
    }
    // A reused channel still has the volume of its previous sound, so the mix is set on every
    // start.
    ApplyMix(channel, state.gain, state.pan);
    // A channel starts running even while the others are paused; this one then waits for the
    // Mix_Resume in SetPaused.
    if (m_paused) Mix_Pause(channel);
    m_channelVoice[static_cast<size_t>(channel)] = voice;
    state.channel = channel;
    return true;
}

// Each waiting voice gets its own slices, so the cost of a frame grows with the number waiting.
void MixerAudioBackend::Advance(float) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& state = it->second;
        // A few milliseconds a frame of making the track where no worker is at it, then of
        // converting it to the device format.
        if (state.channel >= 0 || !state.clip->PrepareFor(0.002)) {
            ++it;
            continue;
        }
        // The clip is made by now; one without samples ends its voice here.
        if (!m_conversions.count(state.clip.get()) && !m_chunks.count(state.clip.get()) &&
            state.clip->Samples().empty()) {
            it = m_voices.erase(it);
            continue;
        }
        Chunk* chunk = ConvertSome(state.clip, 0.002);
        if (!chunk && m_conversions.count(state.clip.get())) {
            ++it;  // more next frame
            continue;
        }
        // A voice that cannot start is erased, so IsPlaying turns false instead of reporting it as
        // waiting for ever.
        it = chunk && Start(it->first, state, chunk) ? std::next(it) : m_voices.erase(it);
    }
}

// Only stepped clips are dropped, since Play defers those when their chunk is gone; another long
// clip would be converted whole inside Play. A voice still waiting counts as use too.
void MixerAudioBackend::ReleaseIdleTracks() {
    // A track in the device format is megabytes: only those playing keep theirs (another is
    // converted again, a few milliseconds a frame, when it comes back). Short clips stay.
    auto inUse = [this](const AudioClip* clip) {
        for (const auto& [voice, state] : m_voices)
            if (state.clip.get() == clip) return true;
        return false;
    };
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        const auto clip = it->second->clip.lock();
        it = clip && clip->IsStepped() && IsLong(*clip) && !inUse(clip.get())
                 ? m_chunks.erase(it)
                 : std::next(it);
    }
}

void MixerAudioBackend::Stop(int voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // The channel may have passed to a newer voice. If voice 3 ended on channel 2 and voice 9
    // plays there now, Stop(3) must not cut voice 9.
    if (it->second.channel >= 0 && IsPlaying(voice)) Mix_HaltChannel(it->second.channel);
    m_voices.erase(it);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    const int channel = it->second.channel;
    if (channel < 0) return true;  // waiting for its clip
    // Both tests are needed: the channel may be busy with a later voice, or still be marked with
    // this one after its sound has ended.
    return m_channelVoice[static_cast<size_t>(channel)] == voice && Mix_Playing(channel) != 0;
}

// The values are stored for a waiting voice too, and Start applies them later.
void MixerAudioBackend::SetMix(int voice, float gain, float pan) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    it->second.gain = gain;
    it->second.pan = pan;
    if (it->second.channel >= 0 && IsPlaying(voice)) ApplyMix(it->second.channel, gain, pan);
}

// Gain 0.5 gives volume 64 of 128; pan 0.5 gives left 128 and right 255.
void MixerAudioBackend::ApplyMix(int channel, float gain, float pan) const {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A balance: the side the sound moves to stays at full level, the other fades.
    Mix_SetPanning(channel, PanLevel(std::max(pan, 0.0f)), PanLevel(std::max(-pan, 0.0f)));
}

void MixerAudioBackend::SetPaused(bool paused) {
    // Remembered for Start, since Mix_Pause(-1) does not hold channels started later.
    m_paused = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

// Works on the master volume, so each channel keeps its own level and its place.
void MixerAudioBackend::SetMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

}  // namespace skew
