#include "game/progress/detail/LevelDataText.h"

#include <string_view>
#include <tuple>

#include "engine/json/Records.h"
#include "game/progress/LevelData.h"

namespace tumblix::detail {

namespace {

// The map is the record's last field and the head copies every other one.
static_assert(std::tuple_size_v<decltype(LevelData::Fields())> == 2 &&
                  std::get<1>(LevelData::Fields()).member == &LevelData::levelDict,
              "LevelDataText: the head copies every field but levelDict, which comes last");

// What follows the last entry: the map's closing brace, then the record's.
constexpr std::string_view kTail = "}}";

}  // namespace

void LevelDataText::Reset() {
    text_.clear();
    entries_.clear();
    headLength_ = 0;
    built_ = false;
}

bool LevelDataText::AppendHead(std::string& out, const LevelData& data) {
    // The record's own writer with an empty map gives the head followed by "{}}".
    LevelData head;
    head.currentLevel = data.currentLevel;
    const std::size_t from = out.size();
    engine::json::AppendTo(out, head);
    if (!std::string_view(out).substr(from).ends_with("{}}")) return false;
    out.resize(out.size() - kTail.size());
    return true;
}

void LevelDataText::AppendEntry(std::string& out, std::int32_t level,
                                const PlayerLevelScore& score) {
    // As the map writer lays out a member: the integer key as a string, then the value.
    out += '"';
    engine::json::AppendTo(out, level);
    out += "\":";
    engine::json::AppendTo(out, score);
}

void LevelDataText::Rebuild(const LevelData& data) {
    Reset();
    if (!AppendHead(text_, data)) {
        // Not a layout this text can splice: the whole text, every time.
        text_ = engine::json::Write(data);
        return;
    }
    headLength_ = text_.size();
    entries_.reserve(data.levelDict.size());
    for (const auto& [level, score] : data.levelDict) {
        if (!entries_.empty()) text_ += ',';
        const std::size_t from = text_.size();
        AppendEntry(text_, level, score);
        entries_.push_back({level, score, static_cast<std::uint32_t>(text_.size() - from)});
    }
    text_ += kTail;
    built_ = true;
}

const std::string& LevelDataText::Update(const LevelData& data) {
    if (!built_) {
        Rebuild(data);
        return text_;
    }
    scratch_.clear();
    edits_.clear();
    std::size_t splices = 0;
    auto edit = [&](std::size_t at, std::size_t length, std::size_t from) {
        edits_.push_back({at, length, from, scratch_.size()});
        if (scratch_.size() - from != length) ++splices;
    };

    if (!AppendHead(scratch_, data)) {
        Rebuild(data);
        return text_;
    }
    std::size_t headLength = headLength_;
    if (std::string_view(scratch_) != std::string_view(text_).substr(0, headLength_)) {
        edit(0, headLength_, 0);
        headLength = scratch_.size();
    } else {
        scratch_.clear();
    }

    // The entries the text holds, level by level beside the record's.
    std::size_t at = headLength_;  // where the entry starts in the text as it stands
    auto level = data.levelDict.begin();
    auto entry = entries_.begin();
    for (; level != data.levelDict.end() && entry != entries_.end(); ++level, ++entry) {
        if (level->first != entry->level) {
            Rebuild(data);
            return text_;
        }
        const std::size_t length = entry->length;
        if (level->second != entry->score) {
            const std::size_t from = scratch_.size();
            AppendEntry(scratch_, level->first, level->second);
            edit(at, length, from);
            entry->score = level->second;
            entry->length = static_cast<std::uint32_t>(scratch_.size() - from);
        }
        at += length + 1;
    }
    if (entry != entries_.end() || splices > kMaxSplices) {
        Rebuild(data);
        return text_;
    }
    if (level != data.levelDict.end()) {
        // Levels after the last one in the text go in before its tail.
        const std::size_t end = entries_.empty() ? headLength_ : at - 1;
        const std::size_t from = scratch_.size();
        for (; level != data.levelDict.end(); ++level) {
            if (!entries_.empty()) scratch_ += ',';
            const std::size_t start = scratch_.size();
            AppendEntry(scratch_, level->first, level->second);
            entries_.push_back(
                {level->first, level->second, static_cast<std::uint32_t>(scratch_.size() - start)});
        }
        edit(end, 0, from);
    }

    // From the back, so that the places of the earlier edits stay where they were.
    for (auto e = edits_.rbegin(); e != edits_.rend(); ++e)
        text_.replace(e->at, e->length, scratch_, e->from, e->to - e->from);
    headLength_ = headLength;
    return text_;
}

}  // namespace tumblix::detail
