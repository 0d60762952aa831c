/*
 * Connects named sounds to an SDL audio device. Opening probes for a device, starts SDL's audio,
 * loads the recipes and only then lets the callback run; from there SDL's thread pulls frames out
 * of the mixer while the methods below look up clips and pass commands to it. The mixer's own lock
 * is what the two sides meet on.
 */
#include "render/SdlAudio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/Debug.h"

namespace {

// ALSA prints pages of errors when there is no sound card at all; a machine without a card, a sound
// server or an explicit SDL driver choice is taken as having no audio device.
bool MayHaveAudio() {
    // The variables count by being set, whatever their value.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(run) + socket, ec)) return true;
    // With the error code passed in, a directory that cannot be opened gives an empty range
    // instead of an exception. Only entries starting with "pcm" count, so other device nodes alone
    // do not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
    return false;
}

void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    // A stereo frame is two floats, 8 bytes: a buffer of 8192 bytes asks for 1024 frames.
    mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
}  // namespace

std::shared_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!MayHaveAudio()) {
        Debug::LogWarning("audio: no sound card or sound server found; the game runs silent");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(fmt::format("audio: no sound system ({}); the game runs silent", SDL_GetError()));
        return nullptr;
    }
    // The constructor is private, which rules out make_shared. The object must exist before the
    // device opens, because the callback receives the address of its mixer.
    std::shared_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{}, have{};
    want.freq = synth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &backend->m_mixer;
    // Passing 0 for the allowed changes makes SDL convert to the hardware's format itself, so the
    // callback can rely on float stereo at the requested rate.
    backend->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->m_device == 0) {
        Debug::LogWarning(fmt::format("audio: no audio device ({}); the game runs silent", SDL_GetError()));
        // Balances the init above. The destructor will not do it again, since m_device is still 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int recipes = backend->m_bank.Load();
    // Comes after Load because the worker renders the recipes known when it starts.
    backend->m_bank.Prepare();
    // SDL opens devices paused; this starts the callback.
    SDL_PauseAudioDevice(backend->m_device, 0);
    Debug::Log(
        fmt::format("audio: {} on '{}', {} sound recipes", have.freq, SDL_GetCurrentAudioDriver(), recipes));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (m_device) {
        // Closing the device ends the callbacks before the mixer member is destroyed, so this must
        // stay ahead of any teardown of the mixer.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::shared_ptr<const Clip> SdlAudioBackend::Find(const std::string& name) {
    auto clip = m_bank.Get(name);
    // insert reports whether the name is new, which limits the warning to one per name even if a
    // sound is requested every frame.
    if (!clip && m_missing.insert(name).second)
        Debug::LogWarning(fmt::format("audio: no sound named '{}'; it plays nothing", name));
    return clip;
}

void SdlAudioBackend::PlayOneShot(const std::string& clip, float volume) {
    if (auto c = Find(clip)) m_mixer.PlayOneShot(std::move(c), volume);
}

void SdlAudioBackend::StartMusic(const std::string& clip, float volume, bool loop) {
    auto c = Find(clip);
    // An unknown tune stops the current one, so the old music does not play on in the wrong place.
    if (c)
        m_mixer.StartMusic(std::move(c), volume, loop);
    else
        m_mixer.StopMusic();
}

void SdlAudioBackend::StopMusic() {
    m_mixer.StopMusic();
}
void SdlAudioBackend::PauseMusic() {
    m_mixer.PauseMusic();
}
void SdlAudioBackend::ResumeMusic() {
    m_mixer.ResumeMusic();
}
void SdlAudioBackend::SetMusicVolume(float volume) {
    m_mixer.SetMusicVolume(volume);
}
bool SdlAudioBackend::IsMusicPlaying() const {
    return m_mixer.IsMusicPlaying();
}
void SdlAudioBackend::SetMasterVolume(float volume) {
    m_mixer.SetMasterVolume(volume);
}
void SdlAudioBackend::SetPaused(bool paused) {
    m_mixer.SetPaused(paused);
}
