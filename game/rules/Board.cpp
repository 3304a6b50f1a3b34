/*
 * Implements the ball-sorting board: its move rules, its win test and its two text forms. A tube
 * is a list of kind numbers from bottom to top, so the back of the vector is the ball that moves.
 * Parse and ParseCompact share ReadTube, Format and FormatCompact share TubeText, and the pairs
 * differ only in how tubes are separated. Parsing throws on bad text, whereas a refused move is
 * reported by return value and leaves the board as it was.
 */
#include "game/rules/Board.h"

#include <algorithm>
#include <stdexcept>

namespace tumblix {

namespace {

// One kind per letter, 0 for A to 25 for Z; ReadTube and TubeText rely on the same range.
constexpr int kMaxKinds = 26;

// Reads one tube written as letters bottom to top, or "-" for an empty tube. Returns an empty
// message on success, else what is wrong.
std::string ReadTube(std::string_view text, std::vector<int>& tube) {
    tube.clear();
    if (text == "-") return {};
    if (text.empty()) return "empty tube text (write '-' for an empty tube)";
    for (char ch : text) {
        if (ch < 'A' || ch > 'Z') {
            return std::string("unknown ball '") + ch + "' (balls are letters A to Z)";
        }
        tube.push_back(ch - 'A');
    }
    // Checked after the whole text is read, so the message can give the full ball count; an
    // unknown letter is reported ahead of an overfull tube.
    if (static_cast<int>(tube.size()) > kTubeCapacity) {
        return std::to_string(tube.size()) + " balls in a tube of " + std::to_string(kTubeCapacity);
    }
    return {};
}

std::string TubeText(const std::vector<int>& tube) {
    if (tube.empty()) return "-";
    std::string out;
    // Kinds 0, 0, 1 become "AAB". A kind outside 0..25 would come out as something other than a
    // letter, which ReadTube refuses.
    for (int kind : tube) out.push_back(static_cast<char>('A' + kind));
    return out;
}

std::string_view Trim(std::string_view s) {
    // Dropping '\r' lets text with Windows line endings parse the same way.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

bool TubeSettled(std::span<const int> kinds) {
    if (kinds.empty()) return true;
    // A tube of one kind that is not full does not count as settled, so the balls of a kind cannot
    // be left spread over several tubes.
    return kinds.size() == static_cast<std::size_t>(kTubeCapacity) &&
           std::all_of(kinds.begin(), kinds.end(), [&](int kind) { return kind == kinds[0]; });
}

std::string_view MoveFaultText(MoveFault fault) {
    switch (fault) {
        case MoveFault::None:
            return {};
        case MoveFault::NoSuchTube:
            return "names a tube that is not on the board";
        case MoveFault::SameTube:
            return "moves a ball onto its own tube";
        case MoveFault::EmptySource:
            return "takes a ball from an empty tube";
        case MoveFault::FullTarget:
            return "drops a ball on a full tube";
    }
    // Reached only by a value that is none of the enumerators above.
    return "is refused";
}

MoveFault Board::Check(Move move) const {
    const int count = static_cast<int>(tubes.size());
    // The range test has to come first, because the sizes below are read by index.
    if (move.from < 0 || move.to < 0 || move.from >= count || move.to >= count)
        return MoveFault::NoSuchTube;
    if (move.from == move.to) return MoveFault::SameTube;
    const std::size_t fromCount = tubes[static_cast<std::size_t>(move.from)].size();
    const std::size_t toCount = tubes[static_cast<std::size_t>(move.to)].size();
    // The rule sees only the two ball counts, so the kinds of the balls play no part in whether a
    // move is allowed.
    if (MoveAllowed(fromCount, toCount)) return MoveFault::None;
    // An empty source is named first, so moving from an empty tube to a full one gives
    // EmptySource.
    return fromCount == 0 ? MoveFault::EmptySource : MoveFault::FullTarget;
}

bool Board::Apply(Move move) {
    if (!CanMove(move.from, move.to)) return false;
    auto& from = tubes[static_cast<std::size_t>(move.from)];
    tubes[static_cast<std::size_t>(move.to)].push_back(from.back());
    from.pop_back();
    return true;
}

// Stops at the first refused move and keeps the moves made before it. A result below moves.size()
// is thus the index of the refused move: 2 means that moves 0 and 1 were applied.
std::size_t Board::Replay(std::span<const Move> moves) {
    std::size_t applied = 0;
    while (applied < moves.size() && Apply(moves[applied])) ++applied;
    return applied;
}

bool Board::IsWon() const {
    // Empty tubes are settled, so a board without any balls counts as won.
    return std::all_of(tubes.begin(), tubes.end(),
                       [](const std::vector<int>& tube) { return TubeSettled(tube); });
}

int Board::KindCount() const {
    std::vector<int> kinds;
    for (const auto& tube : tubes) kinds.insert(kinds.end(), tube.begin(), tube.end());
    // unique merges only neighbours that are equal, so the sort is needed: 0, 1, 0, 1 becomes 0,
    // 0, 1, 1 and then counts as 2 kinds.
    std::sort(kinds.begin(), kinds.end());
    return static_cast<int>(std::unique(kinds.begin(), kinds.end()) - kinds.begin());
}

int Board::BallCount() const {
    int count = 0;
    for (const auto& tube : tubes) count += static_cast<int>(tube.size());
    return count;
}

// Returns the first fault found, with tubes numbered from 1, or an empty string. It covers boards
// whose tubes were filled in directly; parsed ones have passed the same limits in ReadTube.
std::string Board::Problem() const {
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        if (static_cast<int>(tubes[i].size()) > kTubeCapacity) {
            return "tube " + std::to_string(i + 1) + " holds " + std::to_string(tubes[i].size()) +
                   " balls, more than " + std::to_string(kTubeCapacity);
        }
        for (int kind : tubes[i]) {
            if (kind < 0 || kind >= kMaxKinds) {
                return "tube " + std::to_string(i + 1) + " holds kind " + std::to_string(kind) +
                       ", outside 0.." + std::to_string(kMaxKinds - 1);
            }
        }
    }
    return {};
}

Board Board::Parse(std::string_view text, std::string_view source) {
    Board board;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack a '\n'. Without the npos case, end + 1 would wrap to 0 and the
        // loop would read the same text forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and '#' lines are skipped, so the number in an error matches the
        // line in the source.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::vector<int> tube;
        if (std::string problem = ReadTube(line, tube); !problem.empty()) {
            throw std::invalid_argument(std::string(source) + ":" + std::to_string(lineNumber) +
                                        ": " + problem);
        }
        board.tubes.push_back(std::move(tube));
    }
    if (board.tubes.empty()) throw std::invalid_argument(std::string(source) + ": no tubes");
    return board;
}

std::string Board::Format() const {
    std::string out;
    for (const auto& tube : tubes) out += TubeText(tube) + "\n";
    return out;
}

Board Board::ParseCompact(std::string_view text) {
    text = Trim(text);
    if (text.empty()) throw std::invalid_argument("compact board: no tubes");
    Board board;
    int tubeNumber = 0;
    // Ends after the piece that has no '.' behind it, not when the text runs out, so a trailing
    // dot is an error: "AB.-" gives two tubes, while "AB." fails at tube 2 with an empty text.
    while (true) {
        const std::size_t end = text.find('.');
        ++tubeNumber;
        std::vector<int> tube;
        if (std::string problem = ReadTube(text.substr(0, end), tube); !problem.empty()) {
            throw std::invalid_argument("compact board, tube " + std::to_string(tubeNumber) + ": " +
                                        problem);
        }
        board.tubes.push_back(std::move(tube));
        if (end == std::string_view::npos) break;
        text = text.substr(end + 1);
    }
    return board;
}

std::string Board::FormatCompact() const {
    std::string out;
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        // The dot goes between tubes only, since ParseCompact would read one at the end as a
        // further tube.
        if (i > 0) out += '.';
        out += TubeText(tubes[i]);
    }
    return out;
}

}  // namespace tumblix
