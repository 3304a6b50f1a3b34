#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What one script line asks for.
enum class ScriptAction {
    Wait,         ///< let `seconds` of game time pass
    Drag,         ///< drag from the object "Tube_<from>" to the object "Tube_<to>"
    DragToPoint,  ///< drag from "Tube_<from>" to the screen point (`x`, `y`) in window fractions
    Click,        ///< press and release on the topmost active object named `name`
    Key,          ///< a key press named `name`
    Type,         ///< typed text `name` (the rest of the line), as a keyboard types it
    Pause,        ///< the app goes to the background
    Resume,       ///< the app comes back
    Focus,        ///< the window gains (`on`) or loses focus
    Quit,         ///< end the run
    Ad,           ///< answer the ad on screen with `name`: "reward", "close" or "fail"
    Screenshot,   ///< write a PNG of the current frame to the file `name`
};

/// One parsed script line.
struct ScriptCommand {
    ScriptAction action = ScriptAction::Wait;
    int line = 0;        ///< line number in the script, from 1
    double seconds = 0;  ///< Wait: seconds, >= 0
    int from = 0;        ///< Drag, DragToPoint: number of the start tube
    int to = 0;          ///< Drag: number of the target tube
    float x = 0, y = 0;  ///< DragToPoint: 0..1 from the left and from the bottom of the window
    std::string name{};  ///< Click: object name; Key: key name; Type: text; Ad: answer;
                         ///< Screenshot: file
    bool on = true;      ///< Focus: true for "focus on"
};

/// A script: timed input lines, one command per line, `#` starts a comment.
/// Grammar (words separated by spaces or tabs):
///   wait SECONDS | drag FROM TO | drag FROM X,Y | click NAME | key NAME | type TEXT | pause |
///   resume |
///   focus on|off | quit | ad reward|close|fail | screenshot FILE
class Script {
  public:
    /// Parses a whole script. On the first unknown or malformed line returns none and sets
    /// `error` to "line N: reason" (N from 1).
    static std::optional<Script> Parse(std::string_view text, std::string& error);
    /// Reads and parses a script file; errors start with the file name.
    static std::optional<Script> Load(const std::string& path, std::string& error);

    /// The commands in file order (blank and comment lines dropped).
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::vector<ScriptCommand> commands_;
};

/// The name of an action as written in a script ("wait", "drag", ...).
const char* ScriptActionName(ScriptAction action);

}  // namespace engine
