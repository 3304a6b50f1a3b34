// tumblix-audio: synthesises the game's clips into resources/Audio, or checks them.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/tumblix-audio/ClipSynth.h"

namespace {

namespace fs = std::filesystem;
using tumblix::audio::ClipSynth;
using tumblix::audio::SynthClip;

// Stops at the first file that cannot be written and returns 1; clips written before it stay on
// disk, and the total is not printed.
int Generate(const fs::path& dir) {
    fs::create_directories(dir);
    std::size_t total = 0;
    for (const SynthClip& clip : ClipSynth::All()) {
        const fs::path file = dir / (clip.name + ".wav");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(clip.wav.data()),
                  static_cast<std::streamsize>(clip.wav.size()));
        // A file that failed to open is caught here too, because writing to such a stream leaves
        // it in a failed state.
        if (!out) {
            std::cerr << "cannot write " << file << "\n";
            return 1;
        }
        std::cout << file.string() << "  " << clip.wav.size() << " bytes\n";
        total += clip.wav.size();
    }
    std::cout << "total " << total << " bytes\n";
    return 0;
}

// Goes on after a mismatch, so one run names every differing clip. A file that cannot be opened
// reads as zero bytes and is compared as such. Other files in the folder are not looked at.
int Check(const fs::path& dir) {
    int differing = 0;
    for (const SynthClip& clip : ClipSynth::All()) {
        const fs::path file = dir / (clip.name + ".wav");
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        if (bytes != clip.wav) {
            std::cerr << file.string() << " differs from the synthesised clip\n";
            ++differing;
        }
    }
    if (differing == 0) std::cout << "every clip matches\n";
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tumblix-audio: synthesises the game's music and sound effects"};
    app.require_subcommand(1);
    int status = 0;
    // Both subcommands bind to this one string, which works because exactly one of them must be
    // given.
    std::string dir = "resources/Audio";
    auto* generate = app.add_subcommand("generate", "write every clip as <DIR>/<name>.wav");
    generate->add_option("--out", dir, "folder of the clips")->capture_default_str();
    generate->callback([&] { status = Generate(dir); });
    auto* check = app.add_subcommand("check", "compare the clips in DIR with fresh ones");
    check->add_option("dir", dir, "folder of the clips")->capture_default_str();
    check->callback([&] { status = Check(dir); });
    // The chosen callback runs inside this macro and sets status; on a parse error or a help
    // request the macro returns from main itself.
    CLI11_PARSE(app, argc, argv);
    return status;
}
