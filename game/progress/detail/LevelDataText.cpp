#include "game/progress/detail/LevelDataText.h"

#include <algorithm>
#include <limits>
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

// What follows the reserve: the map's closing brace, then the record's.
constexpr std::string_view kTail = "}}";

// The record's own writer with an empty map gives the head followed by "{}}"; appends the head
// without its spaces.
bool AppendCompactHead(std::string& out, const LevelData& data) {
    LevelData head;
    head.currentLevel = data.currentLevel;
    const std::size_t from = out.size();
    engine::json::AppendTo(out, head);
    if (!std::string_view(out).substr(from).ends_with("{}}")) return false;
    out.resize(out.size() - kTail.size());
    return true;
}

// The compact head of the longest current level.
std::size_t HeadWidth() {
    static const std::size_t width = [] {
        LevelData longest;
        longest.currentLevel = std::numeric_limits<std::int32_t>::min();
        std::string head;
        AppendCompactHead(head, longest);
        return head.size();
    }();
    return width;
}

}  // namespace

void LevelDataText::Reset() {
    text_.clear();
    entries_.clear();
    headLength_ = 0;
    reserve_ = 0;
    padded_ = false;
    built_ = false;
}

bool LevelDataText::AppendHead(std::string& out, const LevelData& data, bool widen) {
    const std::size_t from = out.size();
    if (!AppendCompactHead(out, data)) return false;
    if (!widen) return true;
    // The spaces go after the current level's value, before the comma that opens the map's
    // member (the head's last comma), so that a longer current level leaves the map in place.
    const std::size_t comma = out.rfind(',');
    const std::size_t length = out.size() - from;
    if (comma != std::string::npos && comma > from && length < HeadWidth())
        out.insert(comma, HeadWidth() - length, ' ');
    return true;
}

void LevelDataText::FitReserve(std::size_t length) {
    const std::size_t compact = text_.size() - reserve_;
    const std::size_t fresh = std::max(kMinReserve, compact / 32);
    const std::size_t reserve =
        length >= compact && length - compact <= 2 * fresh ? length - compact : fresh;
    const std::size_t at = text_.size() - kTail.size() - reserve_;
    if (reserve < reserve_) {
        text_.erase(at, reserve_ - reserve);
    } else {
        text_.insert(at, reserve - reserve_, ' ');
    }
    reserve_ = reserve;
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
    // The length the new text keeps when it fits: the text's own, or the stored one's before
    // the first text.
    const std::size_t length = built_ ? text_.size() : keptLength_;
    keptLength_ = 0;
    Reset();
    if (!AppendHead(text_, data, false)) {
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
    if (text_.size() < kReserveFrom) return;
    padded_ = true;
    scratch_.clear();
    AppendHead(scratch_, data, true);
    text_.replace(0, headLength_, scratch_);
    headLength_ = scratch_.size();
    FitReserve(length);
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

    if (!AppendHead(scratch_, data, padded_)) {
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
        // Levels after the last one in the text go in after it, into the reserve.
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

    // From the back, so that the places of the earlier edits stay where they were; then the
    // reserve takes up what they changed of the length.
    const std::size_t length = text_.size();
    for (auto e = edits_.rbegin(); e != edits_.rend(); ++e)
        text_.replace(e->at, e->length, scratch_, e->from, e->to - e->from);
    headLength_ = headLength;
    // The head holds no spaces but those it was widened with.
    const auto spaces = reserve_ + static_cast<std::size_t>(
                                       std::count(text_.begin(), text_.begin() + headLength_, ' '));
    if ((text_.size() - spaces >= kReserveFrom) != padded_) {
        Rebuild(data);  // the text crossed the length from which it keeps a reserve
    } else if (padded_) {
        FitReserve(length);
    }
    return text_;
}

}  // namespace tumblix::detail
