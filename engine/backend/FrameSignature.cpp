/*
 * Feeds the viewport and then each draw item, in order, through one running hash, so a changed
 * field or a changed drawing order alters the input.
 */
#include "engine/backend/FrameSignature.h"

#include <cstring>

namespace engine {
namespace {

// FNV-1a over raw bytes: quick, and a frame has at most a few hundred items.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the value's memory as it stands. Fields are passed one by one because padding
        // inside a whole struct could differ between equal items.
        Bytes(&v, sizeof v);
    }
};

}  // namespace

std::uint64_t FrameSignature::Of(const std::vector<DrawItem>& items, const Viewport& viewport) {
    Hasher h;
    h.Value(viewport.windowWidth);
    h.Value(viewport.windowHeight);
    h.Value(viewport.cameraCenter.x);
    h.Value(viewport.cameraCenter.y);
    h.Value(items.size());
    for (const DrawItem& it : items) {
        h.Value(it.kind);
        // This is an address, so digests are comparable only within one run.
        h.Value(it.object);
        h.Value(it.center.x);
        h.Value(it.center.y);
        h.Value(it.size.x);
        h.Value(it.size.y);
        h.Value(it.rotation);
        h.Value(it.color.r);
        h.Value(it.color.g);
        h.Value(it.color.b);
        h.Value(it.color.a);
        h.Value(it.sprite);
        h.Value(it.fillAmount);
        h.Value(it.preserveAspect);
        // The length goes in before the characters, marking where the text ends and the next field
        // begins.
        h.Value(it.text.size());
        h.Bytes(it.text.data(), it.text.size());
        h.Value(it.fontSize);
        h.Value(it.alignment);
        h.Value(it.wrap);
        h.Value(it.bold);
    }
    return h.h;
}

}  // namespace engine
