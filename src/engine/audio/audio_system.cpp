/*
 * Plays clips on SDL_mixer channels, or merely counts their time down when no device is open. Each
 * mixer channel has a voice of the same index; on a device a voice stays pending until the worker
 * thread has put its clip's chunk into chunks_, and update() then starts it. update() also
 * releases voices that have ended. The worker shares the queue and chunks_ with the caller, each
 * under its own mutex, while sources, voices and the play record have no lock and must stay on one
 * thread. Losing the device drops the chunks, and reopening it converts the clips again.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace eng {

namespace {
AudioSystem* g_current = nullptr;
// Grows with each system and is not reset, so the first system has epoch 1 and a source's initial
// 0 matches none.
uint64_t g_epoch = 0;

// A RIFF/WAVE image of a clip, so SDL_mixer converts it to the device format itself.
std::vector<uint8_t> wavImage(const AudioClip& clip) {
  const std::vector<int16_t>& pcm = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  // Writes the low byte first by shifting, so the header is little-endian, as WAV demands, on any
  // host.
  auto put32 = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(&out[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data. Three
  // samples make 6 data bytes, so 42 here and 6 at offset 40.
  put32(4, 36 + dataBytes);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, static_cast<uint32_t>(clip.sampleRate()));
  // Bytes per second: one 16-bit channel takes 2 bytes a frame, so 22050 Hz gives 44100.
  put32(28, static_cast<uint32_t>(clip.sampleRate() * 2));
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, dataBytes);
  for (std::size_t i = 0; i < pcm.size(); ++i) put16(44 + 2 * i, static_cast<uint16_t>(pcm[i]));
  return out;
}

// Clamping comes after source volume and voice gain are multiplied, so a gain above 1 can still
// lift a quiet source: 0.5 * 1.5 = 0.75 gives 96 of 128.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioSystem::AudioSystem(bool wantDevice) : wantDevice_(wantDevice), epoch_(++g_epoch) {
  BM_ASSERT(g_current == nullptr);
  g_current = this;
  if (!wantDevice) return;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logWarning(std::string("audio: no audio subsystem, sound is off: ") + SDL_GetError());
      // Stops reopenDevice() from trying later. When only openDevice() fails below, the wish stays
      // set and a device plugged in afterwards can still bring sound.
      wantDevice_ = false;
      return;
    }
    // Remembered so that the destructor shuts down only a subsystem that was started here.
    initedSdlAudio_ = true;
  }
  if (!openDevice()) logWarning(std::string("audio: no sound device, sound is off: ") + Mix_GetError());
}

bool AudioSystem::openDevice() {
  // The device runs at the clips' own format (synth::kRate, mono, 16 bits): loading a clip then
  // converts nothing, where a 44.1 kHz stereo device kept four times each clip's bytes. Nothing
  // is panned, and SDL resamples the mix for the hardware in blocks, not whole clips.
  if (Mix_OpenAudio(synth::kRate, AUDIO_S16SYS, 1, 512) != 0) return false;
  Mix_AllocateChannels(kChannels);
  // Channels below kSourceChannels are kept for the sources' own clips; the rest serve one-shots,
  // and own clips that find no reserved channel.
  Mix_ReserveChannels(kSourceChannels);
  Mix_GroupChannels(kSourceChannels, kChannels - 1, 1);
  backend_ = Backend::Device;
  logInfo(std::string("audio: device open (") + SDL_GetCurrentAudioDriver() + ")");
  return true;
}

void AudioSystem::stopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(workMutex_);
    // Set under the mutex, so the worker cannot miss the wake-up between testing the flag and
    // going to sleep. Queued clips are dropped, but a conversion under way is waited for by the
    // join.
    stopWorker_ = true;
    workQueue_.clear();
  }
  workReady_.notify_all();
  worker_.join();
  // Reset after the join, so that prewarm() can start a new worker once a device is open again.
  stopWorker_ = false;
}

// The chunks are in the device's format, so they go with it.
void AudioSystem::closeDevice() {
  // The worker goes first: otherwise it could still query the mixer, or add a chunk in the old
  // device's format after the map is cleared.
  stopWorker();
  if (backend_ != Backend::Device) return;
  Mix_HaltChannel(-1);
  {
    // Mix_FreeChunk takes the mixer's lock: no mix is reading a chunk when it goes.
    std::lock_guard<std::mutex> lock(chunkMutex_);
    // A chunk that only wraps a clip's samples does not free them; they belong to the clip. Null
    // entries, from failed conversions, are ignored by Mix_FreeChunk.
    for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
    chunks_.clear();
  }
  if (!leaveToExit_) Mix_CloseAudio();
  backend_ = Backend::Null;
}

void AudioSystem::leaveDeviceToProcessExit() {
  // Must be set before closeDevice(), which then drops voices' chunks but skips Mix_CloseAudio.
  // The destructor leaves the SDL subsystem up for the same flag.
  leaveToExit_ = true;
  wantDevice_ = false;  // and never opened again
  closeDevice();
}

AudioSystem::~AudioSystem() {
  // Removes the hook first, so the engine cannot call update() on a destroyed system.
  detach();
  closeDevice();
  if (initedSdlAudio_ && !leaveToExit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (g_current == this) g_current = nullptr;
}

void AudioSystem::deviceLost() {
  if (backend_ != Backend::Device) return;
  logWarning("audio: the sound device went away; playing on silently until one comes back");
  closeDevice();
  for (Voice& v : voices_) {
    if (!v.used) continue;
    v.pending = false;
    // One-shots end with the device. A source's own clip goes on under the null backend, counted
    // from its full length: a 60 s tune lost after 40 s runs another 60.
    if (!v.main) {
      v.used = false;
      v.clip.reset();
      continue;
    }
    v.remaining = v.clip->duration();  // where the device had got to is gone with it
  }
}

bool AudioSystem::reopenDevice() {
  // An open device counts as success; without a wish for one nothing is tried.
  if (backend_ == Backend::Device || !wantDevice_) return backend_ == Backend::Device;
  if (!openDevice()) return false;
  std::vector<AudioClipPtr> clips;
  for (Voice& v : voices_) {
    if (!v.used) continue;
    // Silent since the loss, a voice counted down on the null backend's clock.
    const bool live = v.loop || v.remaining > 0;
    // One-shots begun in the silence and own clips that have run out are dropped. The others start
    // again from their beginning, and a paused one is paused again by startOnDevice().
    if (!v.main || !live) {
      v.used = false;
      v.clip.reset();
      continue;
    }
    v.pending = true;  // update() starts it once the worker has converted it for this device
    clips.push_back(v.clip);
  }
  prewarm(clips);
  return true;
}

void AudioSystem::handleDeviceEvent(uint32_t sdlEventType, bool capture) {
  // A recording device coming or going says nothing about playback.
  if (capture) return;
  if (sdlEventType == SDL_AUDIODEVICEREMOVED) deviceLost();
  if (sdlEventType == SDL_AUDIODEVICEADDED) reopenDevice();
}

AudioSystem* AudioSystem::current() { return g_current; }

void AudioSystem::attach(Engine& engine) {
  detach();
  engine_ = &engine;
  // Unscaled time lets the null backend's countdown keep real time, as a device would, when game
  // time is slowed or stopped.
  hook_ = engine.addHook(Phase::Render, [this, &engine](float) { update(engine.time().unscaledDeltaTime()); });
}

void AudioSystem::detach() {
  // If another engine or none is current, engine_ may point to one already destroyed, so it is
  // compared but not used.
  if (engine_ && Engine::current() == engine_) engine_->removeHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

void AudioSystem::prewarm(const std::vector<AudioClipPtr>& clips) {
  if (backend_ != Backend::Device) return;  // nothing will ask for samples
  {
    std::lock_guard<std::mutex> lock(workMutex_);
    // The one place that holds both mutexes. The worker takes them one after the other, so this
    // order cannot deadlock.
    std::lock_guard<std::mutex> chunks(chunkMutex_);
    for (const AudioClipPtr& c : clips)
      if (c && !chunks_.count(c.get())) workQueue_.push_back(c);
  }
  if (!worker_.joinable()) {
    worker_ = std::thread([this] {
      for (;;) {
        AudioClipPtr clip;
        {
          std::unique_lock<std::mutex> lock(workMutex_);
          workReady_.wait(lock, [this] { return stopWorker_ || !workQueue_.empty(); });
          if (stopWorker_) return;
          clip = std::move(workQueue_.front());
          workQueue_.pop_front();
        }
        {
          std::lock_guard<std::mutex> lock(chunkMutex_);
          // The same clip may be queued twice before its chunk exists; the second turn ends here.
          if (chunks_.count(clip.get())) continue;
        }
        // Runs outside both locks, so a long render does not hold up a caller that asks for
        // another chunk.
        Mix_Chunk* chunk = convert(*clip);  // renders the samples first; null when it cannot
        std::lock_guard<std::mutex> lock(chunkMutex_);
        // A null chunk is stored too, so a failed clip is not tried again while this device is
        // open. The entry holds the clip as well: that keeps wrapped samples alive and stops a new
        // clip from reusing the address that serves as key.
        if (!chunks_.emplace(clip.get(), std::make_pair(clip, chunk)).second && chunk) Mix_FreeChunk(chunk);
      }
    });
  }
  workReady_.notify_one();
}

// ---------------------------------------------------------------- voices

bool AudioSystem::voiceLive(int ch) const {
  const Voice& v = voices_[ch];
  if (!v.used) return false;
  // A pending voice must count as live, or update() would release it before its chunk arrives.
  // Mix_Playing also counts a paused channel as playing.
  if (backend_ == Backend::Device) return v.pending || Mix_Playing(ch) != 0;
  return v.loop || v.remaining > 0;
}

void AudioSystem::update(float unscaledSeconds) {
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[ch];
    if (!v.used) continue;
    if (Mix_Chunk* chunk = nullptr; v.pending && chunkReady(v.clip.get(), &chunk)) startOnDevice(ch, chunk);
    // Tested again because startOnDevice() releases the voice when it cannot play it.
    if (!v.used) continue;
    if (backend_ == Backend::Null && !v.paused && !suspended_) {
      v.remaining -= unscaledSeconds;
      // The overshoot carries into the next round: a 2 s clip with 0.5 s left and a 0.75 s step
      // goes to -0.25, then 1.75. The duration test keeps an empty clip from looping here for
      // ever.
      if (v.loop && v.clip->duration() > 0)
        while (v.remaining <= 0) v.remaining += v.clip->duration();
    }
    if (!voiceLive(ch)) {
      v.used = false;
      v.clip.reset();
    }
  }
}

Mix_Chunk* AudioSystem::convert(const AudioClip& clip) {
  // A device at the clip's own format plays the clip's samples where they are: the chunk only
  // points at them (the clip lives beside its chunk in chunks_), so a clip is held once.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == clip.sampleRate() && format == AUDIO_S16SYS &&
      channels == 1) {
    const std::vector<int16_t>& pcm = clip.samples();
    // An empty clip has nothing to point at; the null ends its voice in startOnDevice().
    if (pcm.empty()) return nullptr;
    // The mixer only reads the buffer; its API takes it non-const.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm.size() * sizeof(int16_t)));
    if (!chunk) logWarning("audio: cannot wrap clip " + clip.name() + ": " + Mix_GetError());
    return chunk;
  }
  const std::vector<uint8_t> wav = wavImage(clip);
  // Loading makes the chunk a buffer of its own, so the WAV image may go on return. The final 1
  // has SDL_mixer close the stream.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) logWarning("audio: cannot convert clip " + clip.name() + ": " + Mix_GetError());
  return chunk;
}

bool AudioSystem::chunkReady(const AudioClip* clip, Mix_Chunk** chunk) {
  std::lock_guard<std::mutex> lock(chunkMutex_);
  auto it = chunks_.find(clip);
  // False means not converted yet. True with a null chunk means the conversion is done but gave
  // nothing to play.
  if (it == chunks_.end()) return false;
  *chunk = it->second.second;
  return true;
}

void AudioSystem::startVoice(int ch, SourceId id, const AudioClipPtr& clip, float gain, bool loop, bool main) {
  // Ends whatever held the channel, so a replay restarts and a one-shot can take over a busy
  // channel. The clip must not be null and the id must be registered, as at() throws otherwise;
  // playMain() and playOneShot() check both.
  stopVoice(ch);
  Voice& v = voices_[ch];
  const Source& s = sources_.at(id);
  v.used = true;
  v.source = id;
  v.clip = clip;
  v.gain = gain;
  v.loop = loop;
  v.paused = s.paused;
  v.main = main;
  v.remaining = clip->duration();
  v.started = ++startCounter_;
  v.pending = false;
  // Recorded before the backend is looked at, so plays are counted the same with or without a
  // device.
  record(clip, s.volume * gain, !main, loop);
  if (backend_ != Backend::Device) return;
  Mix_Chunk* chunk = nullptr;
  if (!chunkReady(clip.get(), &chunk)) {
    v.pending = true;  // update() starts it once the worker has converted it
    prewarm({clip});
    return;
  }
  startOnDevice(ch, chunk);
}

void AudioSystem::startOnDevice(int ch, Mix_Chunk* chunk) {
  Voice& v = voices_[ch];
  v.pending = false;
  if (!chunk) {  // the clip could not be converted (logged by the worker)
    v.used = false;
    v.clip.reset();
    return;
  }
  auto it = sources_.find(v.source);
  // Looks the volume up now, because applyVolume() skips pending voices and the source may have
  // changed since. Volume 0.5 with gain 0.8 gives 0.4 * 128 = 51.2, so 51.
  Mix_Volume(ch, mixVolume((it != sources_.end() ? it->second.volume : 0.0f) * v.gain));
  if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
    logWarning("audio: cannot play " + v.clip->name() + ": " + Mix_GetError());
    v.used = false;
    v.clip.reset();
    return;
  }
  // Comes after the start, since starting a channel clears its pause.
  if (v.paused || suspended_) Mix_Pause(ch);
}

void AudioSystem::stopVoice(int ch) {
  Voice& v = voices_[ch];
  if (!v.used) return;
  // A pending voice has nothing on the mixer yet, so there is no channel to halt.
  if (backend_ == Backend::Device && !v.pending) Mix_HaltChannel(ch);
  v.pending = false;
  v.used = false;
  v.clip.reset();
}

void AudioSystem::applyVolume(int ch) {
  const Voice& v = voices_[ch];
  if (!v.used || v.pending || backend_ != Backend::Device) return;
  auto it = sources_.find(v.source);
  if (it != sources_.end()) Mix_Volume(ch, mixVolume(it->second.volume * v.gain));
}

int AudioSystem::freeOneShotChannel() {
  int oldest = -1;
  for (int ch = kSourceChannels; ch < kChannels; ++ch) {
    // Also takes a channel whose sound has ended but which update() has not released yet.
    if (!voiceLive(ch)) {
      voices_[ch].used = false;
      voices_[ch].clip.reset();
      return ch;
    }
    if (voices_[ch].main) continue;  // a borrowed channel playing music is never cut
    // The start counter gives the age: among one-shots started as 7, 4 and 9, the one with 4 gives
    // way.
    if (oldest < 0 || voices_[ch].started < voices_[oldest].started) oldest = ch;
  }
  return oldest >= 0 ? oldest : kSourceChannels;  // every channel busy: the oldest one-shot gives way
}

void AudioSystem::record(const AudioClipPtr& clip, float volume, bool oneShot, bool loop) {
  Counts& c = counts_[clip->name()];
  ++c.plays;
  // A play by a muted source, or with volume scale 0, counts as a play but not as audible.
  if (volume > 0) ++c.audible;
  ++totalPlays_;
  recent_.push_back({clip->name(), volume, oneShot, loop});
  // Only the event list is bounded; the counts per name keep the dropped events.
  if (recent_.size() > kRecentEvents) recent_.pop_front();
}

// ---------------------------------------------------------------- sources

AudioSystem::SourceId AudioSystem::registerSource() {
  const SourceId id = nextSource_++;
  sources_.emplace(id, Source{});
  return id;
}

void AudioSystem::unregisterSource(SourceId id) {
  if (!sources_.count(id)) return;
  // Must come before the erase, so that no voice is left pointing to a source that is gone.
  stopAll(id);
  sources_.erase(id);
}

void AudioSystem::playOneShot(SourceId id, const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !sources_.count(id)) return;
  startVoice(freeOneShotChannel(), id, clip, std::max(0.0f, volumeScale), false, false);
}

void AudioSystem::playMain(SourceId id, const AudioClipPtr& clip, bool loop) {
  auto it = sources_.find(id);
  if (!clip || it == sources_.end()) return;
  Source& s = it->second;
  // A reserved channel is picked at the first play and kept, even after a stop, until the source
  // is unregistered.
  if (s.mainChannel < 0) {
    for (int ch = 0; ch < kSourceChannels && s.mainChannel < 0; ++ch) {
      bool taken = false;
      for (auto& [other, os] : sources_) taken = taken || os.mainChannel == ch;
      if (!taken) s.mainChannel = ch;
    }
  }
  int ch = s.mainChannel;
  if (ch < 0) {
    // More sources with their own clip than reserved channels: borrow a one-shot channel.
    if (int old = mainVoice(id); old >= 0) stopVoice(old);
    ch = freeOneShotChannel();
  }
  startVoice(ch, id, clip, 1.0f, loop, true);
}

// Searches the voices instead of reading mainChannel, because a borrowed channel is not stored
// there.
int AudioSystem::mainVoice(SourceId id) const {
  for (int ch = 0; ch < kChannels; ++ch)
    if (voices_[ch].used && voices_[ch].main && voices_[ch].source == id) return ch;
  return -1;
}

void AudioSystem::stopMain(SourceId id) {
  if (int ch = mainVoice(id); ch >= 0) stopVoice(ch);
}

void AudioSystem::stopAll(SourceId id) {
  for (int ch = 0; ch < kChannels; ++ch)
    if (voices_[ch].used && voices_[ch].source == id) stopVoice(ch);
}

void AudioSystem::setPaused(SourceId id, bool paused) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  it->second.paused = paused;
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[ch];
    if (!v.used || v.source != id) continue;
    // Kept for pending voices and the null backend too: startOnDevice() and update() read it.
    // While suspended the mixer is left alone, and setSuspended() later resumes only voices that
    // are not paused.
    v.paused = paused;
    if (backend_ == Backend::Device && !suspended_ && !v.pending) {
      if (paused)
        Mix_Pause(ch);
      else
        Mix_Resume(ch);
    }
  }
}

void AudioSystem::setLoop(SourceId id, bool loop) {
  // SDL_mixer cannot change the loop count of a playing channel; the new setting applies at the
  // next play, except that the null backend follows at once.
  if (int ch = mainVoice(id); ch >= 0 && backend_ == Backend::Null) voices_[ch].loop = loop;
}

void AudioSystem::setVolume(SourceId id, float volume) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  for (int ch = 0; ch < kChannels; ++ch)
    if (voices_[ch].used && voices_[ch].source == id) applyVolume(ch);
}

bool AudioSystem::mainPlaying(SourceId id) const {
  const int ch = mainVoice(id);
  // Stays true while paused or pending; AudioSource::isPlaying() tests the pause itself.
  return ch >= 0 && voiceLive(ch);
}

int AudioSystem::oneShotsPlaying(SourceId id) const {
  int n = 0;
  for (int ch = 0; ch < kChannels; ++ch)
    if (voiceLive(ch) && voices_[ch].source == id && !voices_[ch].main) ++n;
  return n;
}

int AudioSystem::voicesPlaying() const {
  int n = 0;
  for (int ch = 0; ch < kChannels; ++ch) n += voiceLive(ch) ? 1 : 0;
  return n;
}

int AudioSystem::voicesWaiting() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.used && v.pending ? 1 : 0;
  return n;
}

void AudioSystem::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (backend_ != Backend::Device) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    // A pending voice has no channel to pause; startOnDevice() checks suspended_ when it starts.
    if (!voices_[ch].used || voices_[ch].pending) continue;
    if (suspended)
      Mix_Pause(ch);
    else if (!voices_[ch].paused)
      Mix_Resume(ch);
  }
}

// ---------------------------------------------------------------- record

int AudioSystem::playCount(const std::string& clip) const {
  // Counts go by name, so clips that share a name share a count. find() keeps a mere question from
  // adding an entry.
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second.plays;
}

int AudioSystem::audibleCount(const std::string& clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second.audible;
}

void AudioSystem::clearRecord() {
  // Playing voices are untouched and are not counted again, since a play is recorded only when it
  // starts.
  counts_.clear();
  recent_.clear();
  totalPlays_ = 0;
}

}  // namespace eng
