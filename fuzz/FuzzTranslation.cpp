// The translation tables as the localization manager reads them: any text either fails with the
// reader's own errors or gives a table whose written text reads back the same, and every text of
// it fills its own parameters without running past its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldError.h"
#include "engine/json/ParseError.h"
#include "engine/json/Records.h"
#include "game/localization/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::json::ReadOptions options{.keys = engine::json::KeyMatch::IgnoreCase,
                                            .source = "fuzz"};
    tumblix::Translation table;
    try {
        engine::json::ParseInto(text, table, options);
    } catch (const engine::json::ParseError&) {
        return 0;
    } catch (const engine::json::FieldError&) {
        return 0;
    }
    const std::string written = engine::json::Write(table);
    tumblix::Translation again;
    engine::json::ParseInto(written, again, options);  // must not throw
    if (engine::json::Write(again) != written) std::abort();

    table.LoadDict();
    for (const auto& entry : table.KeyList) {
        if (!table.HasKey(entry.Key)) std::abort();  // every listed key is found
        std::vector<std::string> parameters;
        for (const std::string& name : tumblix::Translation::ParameterNames(entry.Value)) {
            parameters.push_back(name);
            parameters.push_back("x");
        }
        (void)table.GetLocalizedString(entry.Key, parameters);
    }
    // A key the table lacks comes back unchanged.
    const std::string missing = "\x01missing";
    if (!table.HasKey(missing) && table.GetLocalizedString(missing) != missing) std::abort();
    return 0;
}
