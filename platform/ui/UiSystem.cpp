/*
 * Runs the interface through the frame: lays canvases out, sends the pointer to buttons and builds
 * the draw list that hit tests read. Layout runs before routing, so presses meet current
 * positions, and again before rendering to pick up changes made in between. Walk gathers Graphics
 * in draw order and Raycast searches that list from the back, so the topmost widget wins. A
 * pressed button stays in pressed_ from press to release, across calls of Route. Find, Press and
 * DumpState walk the hierarchy itself and so reach inactive objects too.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/InputService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"

namespace wb {

// ---- the draw walk -------------------------------------------------------------------------------

// Collects the Graphics of the live canvases in draw order. Each sorting canvas (a root, or a
// nested canvas with override sorting) is a layer; layers sort by order, then hierarchy.
struct UiSystem::Walk {
  struct Layer {
    Canvas* canvas;
    int order;
    std::vector<int> path;  // scene rank, then sibling indices from the scene root
  };
  // Passed by value down the walk, so what a group, button or nested canvas changes reaches its
  // own subtree but not its siblings.
  struct Context {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;  // every CanvasGroup so far allows it
    Button* button = nullptr;
    int layer = 0;
  };

  Runtime& rt;
  std::vector<Layer> layers;
  std::vector<std::pair<int, UiDrawItem>> items;  // (layer, item) in hierarchy order
  // Shared by all Visit calls: each object refills it and finishes with it before visiting
  // children, which clear it again.
  std::vector<Graphic*> graphics;                 // scratch

  // Climbs from the object to its scene root, then reverses the list. The third child of the
  // second root in the active scene gives {0, 1, 2}. Compared element by element, a parent sorts
  // before its descendants.
  std::vector<int> PathOf(const Transform& t) const {
    std::vector<int> path;
    for (const Transform* x = &t; x; x = x->parent()) {
      if (x->parent()) {
        path.push_back(x->GetSiblingIndex());
      } else {
        const auto& roots = x->gameObject().scene()->roots();
        path.push_back(int(std::find(roots.begin(), roots.end(), x) - roots.begin()));
      }
    }
    const Scene* s = t.gameObject().scene();
    // Scenes other than the active and persistent ones share rank 2, so canvases there are told
    // apart by the indices that follow.
    path.push_back(s == &rt.activeScene() ? 0 : s == &rt.persistentScene() ? 1 : 2);
    std::reverse(path.begin(), path.end());
    return path;
  }

  // Returns an index because a pointer into layers could dangle once a later canvas makes the
  // vector grow.
  int AddLayer(Canvas& c) {
    layers.push_back({&c, c.sortingOrder, PathOf(c.transform())});
    return int(layers.size()) - 1;
  }

  // All components are read before any item is emitted, so a CanvasGroup or Button also governs
  // Graphics that come earlier on the same object.
  void Visit(Transform& t, const UiNode& node, Context ctx) {
    // One pass over the components: this runs for every shown widget every frame.
    GameObject& g = t.gameObject();
    graphics.clear();
    for (const auto& comp : g.components()) {
      Component* c = comp.get();
      if (auto* graphic = dynamic_cast<Graphic*>(c)) {
        if (graphic->enabled()) graphics.push_back(graphic);
      } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        if (!group->enabled()) continue;
        const float a = Mathf::Clamp01(group->alpha);
        // Alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25, unless the inner group
        // ignores its parents and starts again from its own value.
        ctx.alpha = group->ignoreParentGroups ? a : ctx.alpha * a;
        ctx.blocks = group->ignoreParentGroups ? group->blocksRaycasts : ctx.blocks && group->blocksRaycasts;
        ctx.interactable = group->ignoreParentGroups ? group->interactable : ctx.interactable && group->interactable;
      } else if (auto* button = dynamic_cast<Button*>(c)) {
        if (button->enabled()) ctx.button = button;
      } else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas != node.canvas) {
        // Returning here drops the whole subtree, including this object's own Graphics, as nothing
        // has been emitted yet.
        if (!canvas->enabled()) return;
        if (canvas->overrideSorting) ctx.layer = AddLayer(*canvas);
      }
    }
    if (!graphics.empty()) {
      Vector2 corners[4];
      UiGeometry::Corners(node, corners);
      // The length of the local x axis on screen: scales of all levels count, while a rotation
      // leaves it unchanged.
      const float pixelsPerUnit = std::sqrt(node.toScreen.a * node.toScreen.a + node.toScreen.c * node.toScreen.c);
      Graphic* target = ctx.button ? ctx.button->target() : nullptr;
      for (Graphic* graphic : graphics) {
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = layers[size_t(ctx.layer)].canvas;
        std::copy(corners, corners + 4, item.corners);
        item.rect = node.rect;
        item.color = graphic->color;
        if (graphic == target) item.color = item.color * ctx.button->TintIn(ctx.interactable);
        item.color.a *= ctx.alpha;
        item.pixelsPerUnit = pixelsPerUnit;
        item.raycast = graphic->raycastTarget && ctx.blocks;
        // Graphics below a button carry it as well, so a press on an icon inside the button finds
        // the button. A nearer enabled button replaces it.
        item.button = ctx.button;
        items.emplace_back(ctx.layer, item);
      }
    }
    for (Transform* child : t.children())
      if (child->gameObject().activeSelf()) Visit(*child, UiGeometry::Child(node, *child), ctx);
  }

  void Sorted(std::vector<UiDrawItem>& out) {
    std::vector<int> rank(layers.size());
    std::vector<int> byKey(layers.size());
    for (size_t i = 0; i < byKey.size(); ++i) byKey[i] = int(i);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
      const Layer &x = layers[size_t(a)], &y = layers[size_t(b)];
      return x.order != y.order ? x.order < y.order : x.path < y.path;
    });
    // byKey lists layers in draw order and rank inverts it: if layer 2 sorts first, rank[2] is 0.
    for (size_t i = 0; i < byKey.size(); ++i) rank[size_t(byKey[i])] = int(i);
    // The sort must be stable: items of one layer compare equal and have to keep their hierarchy
    // order, in which children draw over their parent.
    std::stable_sort(items.begin(), items.end(),
                     [&](const auto& a, const auto& b) { return rank[size_t(a.first)] < rank[size_t(b.first)]; });
    out.clear();
    out.reserve(items.size());
    for (auto& [layer, item] : items) out.push_back(item);
  }
};

// ---- the service ----------------------------------------------------------------------------------

// Made after the input service, so that each frame the pointer is latched before it is routed.
UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime), input_(runtime.Service<InputService>()) {}

UiSystem& UiSystem::Get() { return Runtime::Current().Service<UiSystem>(); }

void UiSystem::Register(Canvas& canvas) {
  // A second registration is ignored; a duplicate entry would lay out, draw and hit-test the
  // canvas twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end()); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas()) out.push_back(c);
  return out;
}

std::vector<Canvas*> UiSystem::AllRootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : FindObjectsOfType<Canvas>(true))
    if (c->isRootCanvas()) out.push_back(c);
  return out;
}

void UiSystem::OnPhase(FramePhase phase, float) {
  if (phase == FramePhase::Input) {
    UpdateLayout();
    Route();
  } else if (phase == FramePhase::Render) {
    UpdateLayout();
  }
}

// ---- layout ----------------------------------------------------------------------------------------

void UiSystem::UpdateLayout() {
  for (Canvas* c : RootCanvases()) {
    const UiNode node = UiGeometry::RootCanvas(*c);
    Transform& t = c->transform();
    const float s = c->scaleFactor();
    const Vector2 centre = UiGeometry::ScreenSize() * 0.5f;
    const Vector3 lp = t.localPosition();
    // Mirrors the computed root node into the Transform, so that code reading the Transform sees
    // the same placement. Unchanged values are not written again.
    if (lp.x != centre.x || lp.y != centre.y) t.SetLocalPosition({centre.x, centre.y, lp.z});
    if (t.localScale() != Vector3(s, s, s)) t.SetLocalScale({s, s, s});
    if (RectTransform* r = c->GetComponent<RectTransform>()) {
      r->anchorMin = r->anchorMax = {0, 0};
      r->pivot = {0.5f, 0.5f};
      r->sizeDelta = node.rect.size();
    }
    LayOut(t, node);
  }
}

// Works from parent to child. The groups must arrange first, since they rewrite the anchors and
// sizes from which the children's nodes are computed below.
void UiSystem::LayOut(Transform& t, const UiNode& node) {
  for (const auto& comp : t.gameObject().components())
    if (auto* g = dynamic_cast<LayoutGroup*>(comp.get()); g && g->enabled()) {
      try {
        g->Arrange(node.rect);
      } catch (const std::exception& e) {
        // A group that fails this way is logged and the walk goes on, its children keeping
        // whatever values they have by then.
        Log::Error(std::string("layout of '") + t.gameObject().name + "': " + e.what());
      }
    }
  for (Transform* child : t.children()) {
    if (!child->gameObject().activeSelf()) continue;
    const UiNode n = UiGeometry::Child(node, *child);
    // The anchored position is resolved against the old reference before Sync stores the new one;
    // this is where a widget follows a resized parent. Node n stays valid, as Child placed it by
    // the same sum.
    if (RectTransform* r = child->gameObject().GetComponent<RectTransform>())
      r->Sync(r->ResolveAnchored(n.anchorRef, t.id()), n.anchorRef, t.id());
    LayOut(*child, n);
  }
}

// ---- drawing and hits ----------------------------------------------------------------------------

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
  Walk w{runtime_, {}, {}, {}};
  for (Canvas* c : RootCanvases()) {
    Walk::Context ctx;
    ctx.layer = w.AddLayer(*c);
    w.Visit(c->transform(), UiGeometry::RootCanvas(*c), ctx);
  }
  w.Sorted(out);
}

// Rebuilds the draw list on every call, so the answer reflects the present state at the cost of a
// full walk.
bool UiSystem::Raycast(Vector2 screen, UiDrawItem* hit) {
  CollectDrawList(scratch_);
  for (auto it = scratch_.rbegin(); it != scratch_.rend(); ++it)
    if (it->raycast && UiGeometry::Contains(it->corners, screen)) {
      if (hit) *hit = *it;
      return true;
    }
  return false;
}

// The topmost raycast graphic decides: a panel without a button gives null and shields any button
// beneath it.
Button* UiSystem::ButtonAt(Vector2 screen) {
  UiDrawItem hit;
  return Raycast(screen, &hit) ? hit.button : nullptr;
}

bool UiSystem::IsPointerOverUi() {
  if (input_.pointerCaptured()) return true;
  const PointerState& p = input_.pointer();
  if (!p.held && p.kind != PointerKind::Mouse) return false;  // a lifted finger is over nothing
  // Caches the answer for the frame, since each test costs a full walk. Only buttons count here,
  // so a plain panel under the pointer does not.
  if (overFrame_ != runtime_.time().frameCount) {
    overFrame_ = runtime_.time().frameCount;
    over_ = ButtonAt(p.position) != nullptr;
  }
  return over_;
}

Button* UiSystem::pressedButton() const { return pressed_.get(); }

// Follows one press through its stages: down stores the button, the frames between track whether
// the pointer is still on it, and up ends the press. The stages are not exclusive, so a tap with
// down and up in the same frame passes through all of them in one call.
void UiSystem::Route() {
  const PointerState& p = input_.pointer();
  if (p.down) {
    // A press still open is dropped here without onPointerUp or onClick.
    if (Button* old = pressed_.get()) old->pressed_ = false;
    pressed_ = nullptr;
    UiDrawItem hit;
    if (Raycast(p.pressPosition, &hit) && hit.button) {  // where it went down, though it may have moved on
      // Captured before the interactable test, so a press on a locked button is also kept for the
      // interface.
      input_.CapturePointer();
      if (hit.button->IsInteractable()) {
        pressed_ = hit.button;
        hit.button->pressed_ = true;
        hit.button->onPointerDown.Invoke();
      }
    }
  }
  // Read again because onPointerDown handlers may just have hidden or locked the button, which
  // must end the press.
  Button* b = pressed_.get();
  if (b && (!b->isActiveAndEnabled() || !b->IsInteractable())) {
    b->pressed_ = false;  // hidden or locked mid-press: the press ends without a click
    pressed_ = nullptr;
    return;
  }
  if (!b || !(p.held || p.up)) return;
  const bool over = ButtonAt(p.position) == b;
  // Sliding off the button releases its pressed look and sliding back restores it, while pressed_
  // keeps the press itself alive.
  b->pressed_ = p.held && over;
  if (!p.up) return;
  // Cleared before the handlers run, so they already see no button pressed.
  pressed_ = nullptr;
  b->onPointerUp.Invoke();
  // onPointerUp fires wherever the pointer was lifted, but a click needs the release on the
  // button. The state is checked once more because onPointerUp handlers may have changed it.
  if (over && b->isActiveAndEnabled() && b->IsInteractable()) b->onClick.Invoke();
}

// ---- finding, pressing, dumping ----------------------------------------------------------------------

namespace {
// Visits a parent before its children. The stop flag is shared by the whole search, so a match
// also ends the walks over the remaining canvases.
void EachUnder(Transform& t, const std::function<bool(GameObject&)>& f, bool& stop) {
  if (stop) return;
  if (f(t.gameObject())) {
    stop = true;
    return;
  }
  for (Transform* c : t.children()) EachUnder(*c, f, stop);
}
}  // namespace

GameObject* UiSystem::Find(std::string_view name, bool includeInactive) {
  GameObject* found = nullptr;
  bool stop = false;
  for (Canvas* c : AllRootCanvases())
    EachUnder(c->transform(), [&](GameObject& g) {
      // An inactive match is passed over instead of ending the search, so an active element of the
      // same name further on can still be found.
      if (g.name != name || (!includeInactive && !g.activeInHierarchy())) return false;
      found = &g;
      return true;
    }, stop);
  return found;
}

bool UiSystem::IsShown(const GameObject& element) {
  if (!element.activeInHierarchy()) return false;
  // Any disabled canvas on the way up hides the element, nested ones included; transparency is not
  // considered.
  for (const Transform* t = &element.transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject().GetComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

// Elements may share a name, so the search continues until it meets an enabled button that is
// shown. The flags record how far the matches got: a label and a hidden button both named Play
// report "is hidden", not "is not a button".
std::string UiSystem::Press(std::string_view name) {
  bool named = false, anyButton = false;
  Button* shown = nullptr;
  bool stop = false;
  for (Canvas* c : AllRootCanvases())
    EachUnder(c->transform(), [&](GameObject& g) {
      if (g.name != name) return false;
      named = true;
      Button* b = g.GetComponent<Button>();
      if (!b) return false;
      anyButton = true;
      if (!b->enabled() || !IsShown(g)) return false;
      shown = b;
      return true;
    }, stop);
  const std::string quoted = "'" + std::string(name) + "'";
  if (!named) return "no interface element named " + quoted;
  if (!anyButton) return quoted + " is not a button";
  if (!shown) return quoted + " is hidden";
  // Reached only with a shown button, so a refusal by Press is reported as a lack of
  // interactability.
  if (!shown->Press()) return quoted + " is not interactable";
  return "";
}

Json UiSystem::DumpState() {
  Json out = Json::object();
  std::function<void(Transform&, const std::string&)> dump = [&](Transform& t, const std::string& prefix) {
    GameObject& g = t.gameObject();
    std::string path = prefix.empty() ? g.name : prefix + "/" + g.name;
    std::string key = path;
    // Repeated paths are numbered: a second Menu/Item becomes "Menu/Item #2". Children extend the
    // plain path, not the numbered key, so their own repeats are numbered separately.
    for (int n = 2; out.contains(key); ++n) key = path + " #" + std::to_string(n);
    Json e{{"active", g.activeInHierarchy()}};
    if (Canvas* c = g.GetComponent<Canvas>()) e["enabled"] = c->enabled();
    if (Text* text = g.GetComponent<Text>()) e["text"] = text->text;
    if (Button* b = g.GetComponent<Button>()) e["interactable"] = b->IsInteractable();
    if (Image* image = g.GetComponent<Image>()) {
      e["sprite"] = image->sprite.name;
      if (image->type == Image::Type::Filled) e["fill"] = image->fillAmount();
    }
    out[key] = std::move(e);
    for (Transform* c : t.children()) dump(*c, path);
  };
  for (Canvas* c : AllRootCanvases()) dump(c->transform(), "");
  return out;
}

}  // namespace wb
