/*
 * Makes clips from a resource name or a path. Load only finds the file; FromFile measures its
 * length and builds the clip, which holds no sound data.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/audio/detail/AudioFileLength.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::string& path) {
    std::string error;
    auto length = detail::ReadAudioFileLength(path, error);
    if (!length) {
        // The message already names the path.
        Log::Error("audio clip " + error);
        return nullptr;
    }
    // "Audio/ButtonClick.ogg" gets the name "ButtonClick".
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path, *length);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto file = Resources::FindFile("Audio/" + std::string(name), {".wav", ".ogg"});
    if (!file) return nullptr;  // Resources logged the missing path
    return FromFile(file->string());
}

}  // namespace engine
