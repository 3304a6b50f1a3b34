#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RotatingFile.h"

namespace engine {

/// Severity of one log line.
enum class LogLevel { Error, Warning, Info };

/// Name of a level as written to the trace and the log file: "error", "warning", "info".
const char* LogLevelName(LogLevel level);

/// One line of the engine log.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;     ///< the message exactly as the caller wrote it
    std::string context;  ///< name of the context object; empty when none was given
};

/// The engine log. Lines go to every installed sink in the order they were written.
/// Main thread only; other threads post to the main-thread queue first.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void Error(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Info(std::string_view text, std::string_view context = {});
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});
    /// Writes the error "who :: what :: Exception --> message", the form every caught
    /// exception is reported in.
    static void Exception(std::string_view who, std::string_view what, std::string_view message,
                          std::string_view context = {});
    /// The message of `error`: its what(), or "unknown exception" when it is not a
    /// std::exception (or null).
    static std::string Describe(std::exception_ptr error);

    /// Installs a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Writes every line to stderr as "[level] text (context)".
    static int AddStderrSink();
    /// Appends every line to a file (created with its folders), rotated as `rotation` says so
    /// that the log never outgrows it; returns -1 when it cannot be opened.
    static int AddFileSink(const std::string& path, RotatingFileSettings rotation = {});
};

/// Captures the log lines written while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every captured line, oldest first.
    const std::vector<LogLine>& Lines() const { return lines_; }
    /// Lines of one level.
    std::vector<std::string> Texts(LogLevel level) const;
    /// True when some line of that level contains `part`.
    bool Contains(LogLevel level, std::string_view part) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    int sink_ = -1;
};

}  // namespace engine
