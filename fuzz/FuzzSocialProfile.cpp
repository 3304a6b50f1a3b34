// The profile file of the local social network (social/profile.json): any text is either
// refused with a message naming the file or gives a profile whose friend entries, written and
// read again, are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Text.h"
#include "services/social/SocialProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto profile = services::social::SocialProfile::Parse(text, "profile.json", error);
    if (!profile) {
        if (!error.starts_with("profile.json: ")) std::abort();
        return 0;
    }
    // The graph answer hands the friends on as written: writing and reading them must hold.
    const std::string written = engine::json::WriteText(profile->friends);
    if (engine::json::WriteText(engine::json::ParseText(written)) != written) std::abort();
    return 0;
}
