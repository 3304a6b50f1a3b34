/*
 * Feeds the page's events to the engine and decides frame by frame whether the canvas needs
 * repainting. Poll turns the page's number records into PlatformEvents and keeps Screen in step
 * with the canvas. Draw collects the scene into items_ and renders it only when its signature
 * differs from shown_ or dirty_ is set. Screenshot takes the same collect and render path but
 * skips that comparison.
 */
#include "engine/backend/web/WebPlatform.h"

#include "engine/backend/FrameSignature.h"
#include "engine/backend/web/WebBridge.h"
#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"

namespace engine::web {
namespace {

constexpr int kEventFields = 5;  // kind, pointer, x, y, on
constexpr int kEventBatch = 64;
// CSS pixels are 1/96 inch: a screen's density is 96 dpi times its device pixel ratio.
constexpr double kCssDpi = 96.0;
// What the canvas shows where nothing is drawn when the scene has no camera.
constexpr Color kNoCameraBackground{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

WebPlatform::WebPlatform() {
    tw_init();
    Screen::SetSize(pixelWidth(), pixelHeight());
    // A device pixel ratio of 2 gives a density of 96 * 2 = 192 dpi.
    Screen::SetDpi(static_cast<float>(kCssDpi * tw_dpr()));
}

int WebPlatform::pixelWidth() const {
    return tw_width();
}
int WebPlatform::pixelHeight() const {
    return tw_height();
}

void WebPlatform::Poll(std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    events_.resize(kEventBatch * kEventFields);
    int n = 0;
    // A full batch of 64 may mean more events are waiting, so polling goes on until a call returns
    // fewer.
    do {
        n = tw_poll(events_.data(), kEventBatch);
        for (int i = 0; i < n; ++i) {
            // Records lie back to back, five numbers each: event 2 starts at index 10.
            const double* f = &events_[static_cast<std::size_t>(i * kEventFields)];
            PlatformEvent e;
            e.kind = static_cast<Kind>(static_cast<int>(f[0]));
            e.pointer = static_cast<int>(f[1]);
            e.x = static_cast<float>(f[2]);
            e.y = static_cast<float>(f[3]);
            e.on = f[4] != 0.0;
            if (e.kind == Kind::Key) {
                char name[64] = {};
                // The five numbers hold no key name, so it is fetched separately, one per Key
                // record; an event without a name is dropped.
                tw_next_key(name, sizeof name);
                e.key = name;
                if (e.key.empty()) continue;
            }
            if (e.kind == Kind::Resized || e.kind == Kind::Exposed) {
                Screen::SetSize(pixelWidth(), pixelHeight());
                Screen::SetDpi(static_cast<float>(kCssDpi * tw_dpr()));
                // Resizing a canvas erases it, so even an unchanged scene must be painted again.
                dirty_ = true;
            }
            out.push_back(std::move(e));
        }
    } while (n == kEventBatch);
}

bool WebPlatform::Wait(double) {
    return false;
}

void WebPlatform::Wake() {
    tw_wake();
}

Viewport WebPlatform::CollectFrame(Engine& engine) {
    DrawList::Collect(engine, items_);
    Viewport vp = Camera::MainViewport();
    vp.windowWidth = static_cast<float>(pixelWidth());
    vp.windowHeight = static_cast<float>(pixelHeight());
    return vp;
}

void WebPlatform::Render(const Viewport& vp) {
    Camera* camera = Camera::main();
    renderer_.Render(items_, vp, camera ? camera->backgroundColor() : kNoCameraBackground,
                     vp.windowHeight);
    shown_ = FrameSignature::Of(items_, vp);
    dirty_ = false;
}

void WebPlatform::Draw(Engine& engine) {
    Viewport vp = CollectFrame(engine);
    changed_ = dirty_ || FrameSignature::Of(items_, vp) != shown_;
    if (changed_) Render(vp);
}

bool WebPlatform::Screenshot(Engine& engine, const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "screenshot: no name given";
        return false;
    }
    // Rendering also updates shown_, so a following Draw of the same scene paints nothing.
    Render(CollectFrame(engine));
    tw_screenshot(path.c_str());
    return true;
}

}  // namespace engine::web
