/*
 * Turns each message into a LogLine and hands it to the installed sinks, which sit in one map
 * keyed by id. Error, Warning, Info and Exception all end in Write, which runs the sinks one after
 * another before it returns. The stderr and file sinks share Format for their text, while
 * LogCapture keeps a sink installed for its own lifetime and stores the lines for later queries.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <memory>

#include "engine/files/AppendFile.h"

namespace engine {
namespace {

std::map<int, Log::Sink>& Sinks() {
    static std::map<int, Log::Sink> sinks;
    return sinks;
}

int& NextSinkId() {
    static int id = 1;
    return id;
}

std::string Format(const LogLine& line) {
    std::string out = "[";
    out += LogLevelName(line.level);
    out += "] ";
    out += line.text;
    if (!line.context.empty()) {
        out += " (";
        out += line.context;
        out += ")";
    }
    return out;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
    }
    return "info";
}

void Log::Error(std::string_view text, std::string_view context) {
    Write(LogLevel::Error, text, context);
}
void Log::Warning(std::string_view text, std::string_view context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Info(std::string_view text, std::string_view context) {
    Write(LogLevel::Info, text, context);
}

void Log::Exception(std::string_view who, std::string_view what, std::string_view message,
                    std::string_view context) {
    std::string text;
    text.reserve(who.size() + what.size() + message.size() + 21);
    text.append(who).append(" :: ").append(what).append(" :: Exception --> ").append(message);
    Error(text, context);
}

std::string Log::Describe(std::exception_ptr error) {
    try {
        // An exception_ptr can only be inspected by rethrowing it; a null one skips this and
        // reaches the final return.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogLine line{level, std::string(text), std::string(context)};
    // Copy first: a sink may add or remove sinks while it runs.
    auto sinks = Sinks();
    // Ids rise, so map order is installation order. A sink removed during this loop still gets the
    // current line; one added starts with the next.
    for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    // Ids start at 1 and are not reused after removal, so a stale id cannot remove a newer sink.
    int id = NextSinkId()++;
    Sinks().emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    Sinks().erase(id);
}

int Log::AddStderrSink() {
    return AddSink([](const LogLine& line) { std::fprintf(stderr, "%s\n", Format(line).c_str()); });
}

int Log::AddFileSink(const std::string& path, RotatingFileSettings rotation) {
    auto file = std::make_shared<RotatingFile>(path, rotation);
    if (!file->ok()) return -1;
    // std::function needs a copyable callable and Write copies the sinks, so the copies share one
    // file, which lives until the last of them is gone.
    return AddSink([file](const LogLine& line) { file->AppendLine(Format(line)); });
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay in place and the destructor must remove the
    // sink.
    sink_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view part) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine
