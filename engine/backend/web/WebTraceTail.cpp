/*
 * Forwards newly written trace lines to the page; each Pump reads on from where the last one
 * stopped.
 */
#include "engine/backend/web/WebTraceTail.h"

#include <fstream>
#include <iterator>

#include "engine/backend/web/WebBridge.h"

namespace engine::web {

void WebTraceTail::Pump() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    // offset_ counts bytes already read, finished lines or not.
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    offset_ += chunk.size();
    partial_ += chunk;
    std::size_t start = 0;
    for (std::size_t nl = partial_.find('\n'); nl != std::string::npos;
         nl = partial_.find('\n', start)) {
        std::string line = partial_.substr(start, nl - start);
        tw_trace(line.c_str());
        start = nl + 1;
    }
    // After "a\nb" arrives, "a" is pushed and "b" waits here for its newline.
    partial_.erase(0, start);
}

}  // namespace engine::web
