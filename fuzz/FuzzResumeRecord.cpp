// The stored attempt (ResumeBoard) against a fixed level: any text either is refused or gives a
// record the level accepts, and then every undo of its history takes a ball back under the
// board rules without losing one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/FieldError.h"
#include "engine/json/ParseError.h"
#include "engine/json/Records.h"
#include "game/puzzle/ResumeRecord.h"
#include "game/rules/Board.h"
#include "game/rules/LevelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tumblix::ResumeRecord record;
    try {
        engine::json::ParseInto(text, record, {.source = "ResumeBoard"});
    } catch (const engine::json::JsonError&) {
        return 0;
    }
    tumblix::LevelInfo level;
    level.Id = 1;
    level.TubeCount = 4;
    level.BallList = {{0, 0, 0, 1}, {1, 1, 1, 0}};
    if (record.MismatchWith(level)) return 0;
    tumblix::Board board{.tubes = {record.tubes.begin(), record.tubes.end()}};
    const int balls = board.BallCount();
    for (auto move = record.lastMoveList.rbegin(); move != record.lastMoveList.rend(); ++move) {
        if (!board.Undo({move->sourceTube - 1, move->targetTube - 1})) std::abort();
        if (board.BallCount() != balls) std::abort();
    }
    return 0;
}
