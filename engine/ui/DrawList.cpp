#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applying the result to a point equals applying `local` first and then this map, so a
    // parent's world map composes with a child's local one.
    Affine Then(const Affine& local) const {  // this * local
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
};

Affine LocalAffine(const SceneObject& o) {
    const Vec3 p = o.localPosition();
    const Vec3 s = o.localScale();
    const float r = o.localEulerAngles().z * Mathf::Deg2Rad;
    // Most objects are not rotated: skip the trigonometry (the same values for +0).
    const bool upright = r == 0.0f && !std::signbit(r);
    const float cs = upright ? 1.0f : std::cos(r), sn = upright ? 0.0f : std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// What the walk needs to know of a component's class: found once per class in a walk with
// dynamic_cast, then read by the class's type_info (a failed dynamic_cast compares type names).
struct ClassFacts {
    const std::type_info* type;
    bool canvas;  // a Canvas
    bool image;   // an Image (a Graphic)
    bool text;    // a Text (a Graphic)
};

// The classes met in walks, found by the address of their type_info in a small open-addressed
// table (a board has a few dozen component classes; a linear search per component cost more).
// A class's facts never change and its type_info lives as long as the program, so the table
// is kept from walk to walk (one per thread).
class ClassTable {
  public:
    template <class Make>
    const ClassFacts& Find(const std::type_info& type, Make&& make) {
        std::size_t slot = Hash(type);
        while (true) {
            ClassFacts& f = slots_[slot];
            if (f.type == &type) return f;
            if (f.type == nullptr) {
                if (++used_ * 2 > slots_.size()) {
                    Grow();
                    return Find(type, make);
                }
                f = make();
                return f;
            }
            slot = (slot + 1) & (slots_.size() - 1);
        }
    }

  private:
    std::size_t Hash(const std::type_info& type) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(&type);
        return ((bits >> 4) ^ (bits >> 12)) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<ClassFacts> old = std::move(slots_);
        slots_.assign(old.size() * 2, ClassFacts{});
        used_ = 0;
        for (const ClassFacts& f : old)
            if (f.type) Find(*f.type, [&] { return f; });
    }

    std::vector<ClassFacts> slots_ = std::vector<ClassFacts>(64);
    std::size_t used_ = 0;
};

struct Walker {
    std::vector<DrawItem>& out;
    std::vector<std::uint64_t> keys;  // (group << 32 | index) per item, for the stable sort
    struct Group {
        int order;
        int serial;
    };
    std::vector<Group> groups;
    ClassTable& classes;

    const ClassFacts& FactsOf(const Component& c) {
        const std::type_info& type = typeid(c);
        return classes.Find(type, [&] {
            return ClassFacts{&type, dynamic_cast<const Canvas*>(&c) != nullptr,
                              dynamic_cast<const Image*>(&c) != nullptr,
                              dynamic_cast<const Text*>(&c) != nullptr};
        });
    }

    void Visit(const SceneObject& o, const Affine& parentWorld, const Rect& parentRect, int group) {
        if (!o.activeInHierarchy()) return;
        const Affine world = parentWorld.Then(LocalAffine(o));
        const Rect own = o.rect() ? RectLayout::LocalRect(*o.rect(), parentRect) : Rect{};

        // One look at the components: the first canvas opens a group, graphics are drawn.
        const std::size_t count = o.componentCount();
        bool drawable = false;
        bool canvasSeen = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Component* comp = o.GetComponentAt(i);
            const ClassFacts& facts = FactsOf(*comp);
            drawable = drawable || facts.image || facts.text;
            if (!facts.canvas || canvasSeen) continue;
            canvasSeen = true;
            const auto* canvas = static_cast<const Canvas*>(comp);
            if (canvas->isActiveAndEnabled() && (group < 0 || canvas->overrideSorting())) {
                groups.push_back({canvas->sortingOrder(), static_cast<int>(groups.size())});
                group = static_cast<int>(groups.size()) - 1;
            }
        }
        if (drawable && group >= 0 && o.rect()) Emit(o, world, own, group);
        for (std::size_t i = 0, n = o.childCount(); i < n; ++i) {
            Visit(*o.GetChild(i), world, own, group);
        }
    }

    void Emit(const SceneObject& o, const Affine& world, const Rect& rect, int group) {
        for (std::size_t i = 0, n = o.componentCount(); i < n; ++i) {
            const Component* comp = o.GetComponentAt(i);
            const ClassFacts& facts = FactsOf(*comp);
            if (!facts.image && !facts.text) continue;  // nothing else is drawn
            const auto* g = static_cast<const Graphic*>(comp);
            if (!g->isActiveAndEnabled()) continue;
            keys.push_back((static_cast<std::uint64_t>(group) << 32) | out.size());
            DrawItem& item = out.emplace_back();  // filled in place: the item is large
            item.object = &o;
            item.graphic = g;
            item.center = world.Apply(rect.center());
            const float sx = std::sqrt(world.a * world.a + world.b * world.b);
            const float sy = std::sqrt(world.c * world.c + world.d * world.d);
            item.size = {std::fabs(rect.width) * sx, std::fabs(rect.height) * sy};
            item.rotation = std::atan2(world.b, world.a) * Mathf::Rad2Deg;
            item.color = g->DrawColor();
            item.raycastTarget = g->raycastTarget();
            item.sortingOrder = groups[static_cast<std::size_t>(group)].order;
            if (facts.image) {
                const auto* image = static_cast<const Image*>(g);
                item.kind = DrawKind::Image;
                item.sprite = image->sprite().get();
                item.fillAmount = image->fillAmount();
                item.preserveAspect = image->preserveAspect();
            } else {
                const auto* text = static_cast<const Text*>(g);
                item.kind = DrawKind::Text;
                item.text = text->text();
                item.fontSize = static_cast<float>(text->fontSize()) * sy;
                item.alignment = text->alignment();
                item.wrap = text->wrap();
                item.bold = text->bold();
                item.shrinkToFit = text->shrinkToFit();
            }
        }
    }
};

}  // namespace

bool DrawItem::Contains(Vec2 world) const {
    // Turns the point back by the item's rotation so the test runs against an upright rectangle.
    // For a 100 x 20 item rotated 90 degrees, a point 40 above the centre becomes local (40, 0),
    // which is inside.
    const float r = -rotation * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 p = world - center;
    const Vec2 local{cs * p.x - sn * p.y, sn * p.x + cs * p.y};
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

void DrawList::Collect(const Engine& engine, std::vector<DrawItem>& out) {
    out.clear();
    thread_local ClassTable classes;
    Walker w{out, {}, {}, classes};
    w.keys.reserve(out.capacity());  // the list is kept from frame to frame: about as long
    for (SceneObject* root : engine.Roots()) w.Visit(*root, Affine{}, Rect{}, -1);

    // Canvas groups by order (then scene order); items keep tree order inside their group.
    const bool sorted =
        std::is_sorted(w.groups.begin(), w.groups.end(),
                       [](const auto& x, const auto& y) { return x.order < y.order; });
    bool nested = false;
    for (std::size_t i = 1; i < w.keys.size() && !nested; ++i) {
        nested = (w.keys[i] >> 32) < (w.keys[i - 1] >> 32);
    }
    if (sorted && !nested) return;
    std::vector<int> rank(w.groups.size());
    {
        std::vector<int> idx(w.groups.size());
        for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
        std::stable_sort(idx.begin(), idx.end(), [&](int x, int y) {
            return w.groups[static_cast<std::size_t>(x)].order <
                   w.groups[static_cast<std::size_t>(y)].order;
        });
        for (std::size_t r = 0; r < idx.size(); ++r)
            rank[static_cast<std::size_t>(idx[r])] = static_cast<int>(r);
    }
    std::vector<std::pair<std::uint64_t, std::size_t>> order(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint64_t group = w.keys[i] >> 32;
        order[i] = {(static_cast<std::uint64_t>(rank[group]) << 32) | i, i};
    }
    std::sort(order.begin(), order.end());
    std::vector<DrawItem> sortedItems;
    sortedItems.reserve(out.size());
    for (const auto& [key, i] : order) sortedItems.push_back(out[i]);
    out.swap(sortedItems);
}

std::vector<DrawItem> DrawList::Collect() {
    std::vector<DrawItem> out;
    if (const Engine* e = Engine::Current()) Collect(*e, out);
    return out;
}

const DrawItem* DrawList::HitTest(const std::vector<DrawItem>& items, Vec2 world) {
    // Runs from the back of the list because later items are drawn on top. The returned pointer
    // refers into `items` and lasts only as long as that vector's elements do.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->raycastTarget && it->Contains(world)) return &*it;
    }
    return nullptr;
}

}  // namespace engine
