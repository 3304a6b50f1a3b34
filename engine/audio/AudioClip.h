#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A sound from the app resources: its name (the file name without extension), its file and its
/// length. Clips are shared and immutable; a source keeps its clip alive.
class AudioClip {
  public:
    AudioClip(std::string name, std::string path, double length)
        : name_(std::move(name)), path_(std::move(path)), length_(length) {}

    /// Loads the clip "Audio/<name>" (.wav or .ogg) from the resources. A missing or unreadable
    /// file logs an error naming the path and returns null.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    /// Reads a clip from a file; the name is the file name without extension. Null (and an
    /// error in the log naming the file) when it is not a readable WAV or Ogg file.
    static std::shared_ptr<const AudioClip> FromFile(const std::string& path);

    /// The clip's name, e.g. "ButtonClick".
    const std::string& name() const { return name_; }
    /// The file the clip was read from.
    const std::string& path() const { return path_; }
    /// Playing length in seconds.
    double length() const { return length_; }

  private:
    std::string name_;
    std::string path_;
    double length_ = 0;
};

}  // namespace engine
