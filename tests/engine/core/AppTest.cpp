/*
 * Checks the facts and settings the game reads through the static App calls: language, version,
 * frame rate, data directory and opened addresses. App answers for the newest living engine, so a
 * test that makes a second engine sees that one's values until it is destroyed, and then the
 * fixture's engine again. The language and the data directory also depend on environment
 * variables, which are changed through a guard that restores them. The address tests first check
 * what is recorded and refused, and the last one runs a real handler process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SystemLanguage.h"
#include "tests/harness/EngineHarness.h"

namespace tumblix::test {
namespace {

using engine::App;
using engine::SystemLanguage;

// Sets environment variables for one test and puts the old values back afterwards.
class EnvGuard {
  public:
    // A null value removes the variable, which is a different case from setting it to an empty
    // string.
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. A second one would otherwise save the
        // test's own value and restore that at the end.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left empty.
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    // An empty optional marks a variable that was not set before the test.
    std::map<std::string, std::optional<std::string>> saved_;
};

// Each test has its own engine (URL launching off, as in every test harness).
class AppFacts : public ::testing::Test {
  protected:
    // Declared before the engine so that it is destroyed after it: the old environment comes back
    // only when the fixture's engine is gone.
    EnvGuard env;
    engine::Engine engine_{TestEngineDesc()};
};

struct LocaleCase {
    friend void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }
    const char* locale;
    SystemLanguage expected;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, MapsToTheEnumeration) {
    EXPECT_EQ(engine::SystemLanguageFromLocale(GetParam().locale), GetParam().expected);
}

// The region decides for Chinese: zh_CN is simplified, zh_TW traditional, and a bare zh stays
// plain Chinese. Encoding suffixes such as .UTF-8 and modifiers such as @latin do not matter, and
// both sr and hr give SerboCroatian. Locales without a language, and codes the enumeration does
// not cover such as ga, give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(
        LocaleCase{"en_US.UTF-8", SystemLanguage::English},
        LocaleCase{"de_DE", SystemLanguage::German}, LocaleCase{"fr", SystemLanguage::French},
        LocaleCase{"pt_BR.utf8", SystemLanguage::Portuguese},
        LocaleCase{"nb_NO.UTF-8", SystemLanguage::Norwegian},
        LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
        LocaleCase{"hr_HR", SystemLanguage::SerboCroatian},
        LocaleCase{"he_IL", SystemLanguage::Hebrew},
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        LocaleCase{"zh_TW", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        LocaleCase{"zh", SystemLanguage::Chinese}, LocaleCase{"eu_ES", SystemLanguage::Basque},
        LocaleCase{"fo_FO", SystemLanguage::Faroese}, LocaleCase{"C", SystemLanguage::Unknown},
        LocaleCase{"POSIX", SystemLanguage::Unknown},
        LocaleCase{"C.UTF-8", SystemLanguage::Unknown}, LocaleCase{"", SystemLanguage::Unknown},
        LocaleCase{"xx_YY", SystemLanguage::Unknown},
        LocaleCase{"ga_IE", SystemLanguage::Unknown}));

// Casts each number to the enumeration, takes its name and parses it back, so two values that
// shared a name would fail here.
TEST(SystemLanguageNames, EveryValueRoundTripsWithItsNumber) {
    for (int i = 0; i < engine::kSystemLanguageCount; ++i) {
        auto language = static_cast<SystemLanguage>(i);
        std::string_view name = engine::SystemLanguageName(language);
        EXPECT_EQ(engine::ParseSystemLanguage(name), language) << name;
    }
    struct Known {
        const char* name;
        int number;
    };
    // The round trip alone would still pass if the values were reordered; these pairs pin the
    // numbers themselves.
    for (Known k : {Known{"Afrikaans", 0}, Known{"English", 10}, Known{"SerboCroatian", 31},
                    Known{"Vietnamese", 39}, Known{"ChineseSimplified", 40},
                    Known{"ChineseTraditional", 41}, Known{"Unknown", 42}})
        EXPECT_EQ(static_cast<int>(*engine::ParseSystemLanguage(k.name)), k.number) << k.name;
    EXPECT_EQ(engine::ParseSystemLanguage("english"), std::nullopt);  // names are exact
    // A number outside the enumeration still gets a name and does not read past the end of a
    // table.
    EXPECT_EQ(engine::SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

// The same engine answers differently after each change, so the variables are read when the
// language is asked for, not when the engine is made.
TEST_F(AppFacts, SystemLanguageFollowsLocaleVariablesInPrecedence) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        SystemLanguage expected;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. In the second case LC_ALL is set but
    // empty and is passed over, so fr_FR decides. With none of them set the answer is Unknown.
    for (Case c : {Case{"de_DE.UTF-8", "fr_FR", "es_ES", SystemLanguage::German},
                   Case{"", "fr_FR", "es_ES", SystemLanguage::French},
                   Case{nullptr, nullptr, "es_ES", SystemLanguage::Spanish},
                   Case{nullptr, nullptr, nullptr, SystemLanguage::Unknown}}) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(App::GetSystemLanguage(), c.expected);
    }
    // The last case left LC_ALL and LC_MESSAGES unset, so LANG alone decides from here on.
    env.Set("LANG", "fr_FR");
    // A language in the description wins over the locale (Unknown is a value, not "read the
    // locale"); an engine without one reads the locale.
    for (SystemLanguage given : {SystemLanguage::Japanese, SystemLanguage::Unknown}) {
        engine::EngineDesc desc = TestEngineDesc();
        desc.app.language = given;
        // Current only until the end of this pass; the fixture's engine, which has no language of
        // its own, then answers again.
        engine::Engine withLanguage(std::move(desc));
        EXPECT_EQ(App::GetSystemLanguage(), given);
    }
    EXPECT_EQ(App::GetSystemLanguage(), SystemLanguage::French);
}

TEST_F(AppFacts, BuildFactsAndDesktopDefaults) {
    EXPECT_FALSE(App::Version().empty());
    EXPECT_NE(App::Version().find('.'), std::string::npos);
    EXPECT_FALSE(App::Identifier().empty());
    EXPECT_EQ(App::InstallerPackageName(), "");
    EXPECT_EQ(App::Platform(), "Linux");
    EXPECT_EQ(App::TargetFrameRate(), -1);
    EXPECT_EQ(App::SleepTimeout(), App::SystemSetting);
    EXPECT_TRUE(App::MultiTouchEnabled());
    EXPECT_FALSE(App::QuitRequested());
    // Quit only records the request here: the engine goes on and the calls after it still take
    // effect.
    App::Quit();
    App::SetTargetFrameRate(60);
    App::SetMultiTouchEnabled(false);
    EXPECT_TRUE(App::QuitRequested());
    EXPECT_EQ(App::TargetFrameRate(), 60);
    {
        engine::Engine next;  // a new engine starts from the defaults
        EXPECT_FALSE(App::QuitRequested());
        EXPECT_EQ(App::TargetFrameRate(), -1);
        EXPECT_TRUE(App::MultiTouchEnabled());
    }
    // The values set before the inner engine are still there, so they belong to the engine and not
    // to the process.
    EXPECT_TRUE(App::QuitRequested());
    EXPECT_FALSE(App::MultiTouchEnabled());
}

TEST_F(AppFacts, DataDirFollowsXdgThenHomeUnlessSet) {
    env.Set("XDG_DATA_HOME", "/xdg/data");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(App::DataDir(), "/xdg/data/tumblix");
    // A relative XDG_DATA_HOME is ignored as if it were unset, and the path falls back to
    // .local/share under HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(App::DataDir(), "/home/player/.local/share/tumblix");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(App::DataDir(), "/home/player/.local/share/tumblix");
    engine::EngineDesc desc = TestEngineDesc();
    // A directory given in the description is used as it stands: no tumblix folder is added and
    // the environment is not consulted.
    desc.app.dataDir = "/tmp/chosen";
    engine::Engine chosen(std::move(desc));
    EXPECT_EQ(App::DataDir(), "/tmp/chosen");
}

// An address that begins with a dash could be read as an option by the program that receives it.
// It is refused with a warning, yet still recorded and counted, hence a count of 2.
TEST_F(AppFacts, OpenUrlRecordsAndRefusesOptionLookingAddresses) {
    engine::LogCapture capture;
    App::OpenURL("https://example.test/game");
    EXPECT_EQ(App::LastOpenedURL(), "https://example.test/game");
    App::OpenURL("--help");
    EXPECT_EQ(App::LastOpenedURL(), "--help");
    EXPECT_EQ(App::OpenURLCount(), 2);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "refused the address '--help'"));
}

// Only web, store and mail addresses reach the handler; any other scheme from the settings is
// refused with a warning naming it.
TEST_F(AppFacts, OpenUrlOpensOnlyWebStoreAndMailAddresses) {
    // The scheme is compared without regard to case, so HTTPS passes. A bare word without a colon,
    // such as the last entry, has no scheme and is refused, as is a plain path.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/game", true}, {"http://example.test", true},
        {"HTTPS://EXAMPLE.TEST", true},      {"market://details?id=com.tumblix.game", true},
        {"mailto:help@example.test", true},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"data:text/html,x", false},
        {"ftp://example.test", false},       {"/usr/bin/xterm", false},
        {"smb://host/share", false},         {"https", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(App::URLSchemeAllowed(url), allowed);
        // A new capture for each address, so that a warning about an earlier one cannot satisfy
        // the check.
        engine::LogCapture capture;
        App::OpenURL(url);
        EXPECT_EQ(App::LastOpenedURL(), url);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Warning,
                                   "refused the address '" + std::string(url) + "'"),
                  !allowed);
    }
}

// The handler gets the address as one argument, untouched by any shell.
TEST_F(AppFacts, OpenUrlPassesTheAddressAsOneArgument) {
    // The process id in the name keeps test runs at the same time out of each other's directory.
    auto dir =
        std::filesystem::temp_directory_path() / ("tumblix-openurl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto out = dir / "args.txt";
    {
        // Stands in for the desktop's handler: it writes the number of its arguments and the first
        // of them. It writes to a .tmp file and then renames it, so the wait below never finds a
        // half-written args.txt.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << out.string()
               << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Put in front of the existing PATH, so this xdg-open is found before an installed one, while
    // the script still finds mv.
    env.Set("PATH", (dir.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str());

    // A shell would split this at the space, run touch after the semicolon and replace $(id).
    // Passed on directly, it arrives unchanged.
    const std::string url =
        "https://example.test/a b;touch " + (dir / "pwned").string() + "&x=$(id)";
    engine::EngineDesc desc = TestEngineDesc();
    // The harness description has launching turned off; without this no process would start.
    desc.app.openUrls = true;
    engine::Engine opening(std::move(desc));
    App::OpenURL(url);
    // The handler is a separate process; wait for its file (not a timing check).
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the handler never wrote the file, the wait ends after 500 steps of 10 ms and the line
    // stays empty, so the comparison fails instead of hanging.
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    // The 1 is the argument count: the space in the address did not split it.
    EXPECT_EQ(line, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumblix::test
