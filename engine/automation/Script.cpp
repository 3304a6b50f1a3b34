/*
 * Turns script text into a list of checked commands, stopping at the first bad line. Each line
 * loses its comment and outer blanks, is split into words and goes to a fresh LineParser, which
 * looks the verb up in one table and fills a ScriptCommand or a reason for failing. The words are
 * views into the caller's text, which must outlive the parsing; names are copied into the command,
 * so the finished script does not depend on it.
 */
#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/FloatChars.h"
#include "engine/files/Files.h"

namespace engine {
namespace {

// Carriage returns count as blanks here, so files with CRLF line ends parse the same. An all-blank
// string returns early, as substr would throw on npos.
std::string_view Trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Drops a comment: '#' at the start of the line or after a space or tab.
std::string_view StripComment(std::string_view line) {
    // A '#' inside a word stays: "click Item#2" keeps its full name, while "click Item #2" becomes
    // "click Item ".
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// NaN is refused here because it would slip through range checks such as x < 0 || x > 1.
bool ParseDouble(std::string_view s, double& out) {
    return FloatChars::Parse(s, out) && std::isfinite(out);
}

// Accepts a number only when it uses up the whole word: "3x" and "1.5" fail, and so does a value
// too large for int. On failure out may already hold the leading digits.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The text after the first word, trimmed: names and file names may contain spaces.
std::string_view Rest(std::string_view line, std::string_view first) {
    // The line is trimmed, so the verb is found at position 0; blanks inside the rest stay as
    // written.
    return Trim(line.substr(line.find(first) + first.size()));
}

// Each action's verb, read both to name actions and to parse lines ("drag" names both drags;
// the parser tells them apart by the target).
struct ActionName {
    ScriptAction action;
    const char* name;
};
// A new action needs a row here, or its verb is unknown and its name prints as "?". The Drag row
// stands before DragToPoint, so it is what the verb lookup returns.
constexpr ActionName kActionNames[] = {
    {ScriptAction::Wait, "wait"},
    {ScriptAction::Drag, "drag"},
    {ScriptAction::DragToPoint, "drag"},
    {ScriptAction::Click, "click"},
    {ScriptAction::Key, "key"},
    {ScriptAction::Type, "type"},
    {ScriptAction::Pause, "pause"},
    {ScriptAction::Resume, "resume"},
    {ScriptAction::Focus, "focus"},
    {ScriptAction::Quit, "quit"},
    {ScriptAction::Ad, "ad"},
    {ScriptAction::Screenshot, "screenshot"},
};

std::optional<ScriptAction> VerbAction(std::string_view verb) {
    for (const ActionName& entry : kActionNames)
        if (verb == entry.name) return entry.action;
    return std::nullopt;
}

// Parses one line into cmd, or leaves a message in reason. w must hold at least one word, since
// Parse reads w[0] and Args subtracts one from its size; Script::Parse guarantees this by skipping
// empty lines.
struct LineParser {
    std::string_view text;
    std::vector<std::string_view> w;
    ScriptCommand cmd;
    std::string reason;

    bool Fail(std::string r) {
        reason = std::move(r);
        return false;
    }
    // n leaves out the verb: "wait" alone is missing an argument, "wait 1 2" has too many.
    bool Args(std::size_t n, const char* usage) {
        if (w.size() - 1 == n) return true;
        return Fail(std::string(w.size() - 1 < n ? "missing argument" : "too many arguments") +
                    " (usage: " + usage + ")");
    }

    bool Parse() {
        std::string_view verb = w[0];
        const std::optional<ScriptAction> action = VerbAction(verb);
        if (!action) return Fail("unknown command '" + std::string(verb) + "'");
        cmd.action = *action;
        switch (*action) {
            case ScriptAction::Wait: {
                if (!Args(1, "wait SECONDS")) return false;
                if (!ParseDouble(w[1], cmd.seconds) || cmd.seconds < 0) {
                    return Fail("wait needs a number of seconds >= 0, not '" + std::string(w[1]) +
                                "'");
                }
                return true;
            }
            case ScriptAction::Drag:
            case ScriptAction::DragToPoint: {
                if (!Args(2, "drag FROM TO or drag FROM X,Y")) return false;
                if (!ParseInt(w[1], cmd.from) || cmd.from < 0) {
                    return Fail("drag needs a tube number to start from, not '" +
                                std::string(w[1]) + "'");
                }
                // A comma in the last word marks a point: "drag 3 0.5,0.25" starts at tube 3 and
                // ends at x 0.5, y 0.25. A blank after the comma makes a third argument and is
                // refused above.
                std::size_t comma = w[2].find(',');
                if (comma == std::string_view::npos) {
                    cmd.action = ScriptAction::Drag;
                    if (!ParseInt(w[2], cmd.to) || cmd.to < 0) {
                        return Fail("drag needs a target tube number or a point X,Y, not '" +
                                    std::string(w[2]) + "'");
                    }
                    return true;
                }
                cmd.action = ScriptAction::DragToPoint;
                double x = 0, y = 0;
                if (!ParseDouble(w[2].substr(0, comma), x) ||
                    !ParseDouble(w[2].substr(comma + 1), y) || x < 0 || x > 1 || y < 0 || y > 1) {
                    return Fail("drag point must be X,Y with both between 0 and 1, not '" +
                                std::string(w[2]) + "'");
                }
                cmd.x = static_cast<float>(x);
                cmd.y = static_cast<float>(y);
                return true;
            }
            case ScriptAction::Click:
            case ScriptAction::Screenshot: {
                // Taken from the line rather than the word list, so a name such as "Play Button"
                // stays whole.
                cmd.name = std::string(Rest(text, verb));
                if (cmd.name.empty()) {
                    return Fail(verb == "click" ? "missing argument (usage: click NAME)"
                                                : "missing argument (usage: screenshot FILE)");
                }
                return true;
            }
            case ScriptAction::Key: {
                if (!Args(1, "key NAME")) return false;
                cmd.name = std::string(w[1]);
                return true;
            }
            case ScriptAction::Type: {
                cmd.name = std::string(Rest(text, verb));
                if (cmd.name.empty()) return Fail("missing argument (usage: type TEXT)");
                return true;
            }
            case ScriptAction::Pause:
            case ScriptAction::Resume:
            case ScriptAction::Quit:
                return Args(0, ScriptActionName(*action));
            case ScriptAction::Focus: {
                if (!Args(1, "focus on|off")) return false;
                if (w[1] != "on" && w[1] != "off") {
                    return Fail("focus takes on or off, not '" + std::string(w[1]) + "'");
                }
                cmd.on = w[1] == "on";
                return true;
            }
            case ScriptAction::Ad: {
                if (!Args(1, "ad reward|close|fail")) return false;
                if (w[1] != "reward" && w[1] != "close" && w[1] != "fail") {
                    return Fail("ad takes reward, close or fail, not '" + std::string(w[1]) + "'");
                }
                cmd.name = std::string(w[1]);
                return true;
            }
        }
        // Each verb in the table has a case that returns; this line serves an action added to the
        // table without one.
        return Fail("unknown command '" + std::string(verb) + "'");
    }
};

}  // namespace

const char* ScriptActionName(ScriptAction action) {
    for (const ActionName& entry : kActionNames)
        if (entry.action == action) return entry.name;
    return "?";
}

std::optional<Script> Script::Parse(std::string_view text, std::string& error) {
    Script script;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline; pos then becomes size + 1 and ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines are skipped, so the numbers match the file in an editor.
        ++number;
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        LineParser p{line, Words(line), {}, {}};
        p.cmd.line = number;
        if (!p.Parse()) {
            error = "line " + std::to_string(number) + ": " + p.reason;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(p.cmd));
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    const FileText text = Files::Read(path);
    if (!text) {
        error = text.status == FileText::Status::Missing ? "script " + path + ": cannot be opened"
                                                         : "script " + text.error;
        return std::nullopt;
    }
    auto script = Parse(text.text, error);
    if (!script) error = "script " + path + ", " + error;
    return script;
}

}  // namespace engine
