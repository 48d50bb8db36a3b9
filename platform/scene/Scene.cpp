/*
 * Holds game objects in one owning list per scene, links them through their transforms, and turns
 * activation changes into Awake, OnEnable, OnDisable and OnDestroy calls. RefreshActivation
 * decides whether an object should be active and Activate carries that down the subtree;
 * DestroyNow and Teardown switch objects off that way before freeing them. Hooks run in the middle
 * of these walks and may change the tree, so the activation loops go by index or over a copied
 * list. CloneTree copies a tree without activating it, and Counterpart finds the copy of a given
 * component.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/scene/Runtime.h"

namespace wb {

Scene::Scene(std::string name, bool running) : name_(std::move(name)), running_(running) {}

Scene::~Scene() {
  // Systems go after the objects: components may still tell their system they are leaving.
  objects_.clear();
  roots_.clear();
  systemOrder_.clear();
  systems_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

void Scene::RunSystems(FramePhase phase, float dt) {
  // By index, since OnPhase may call System<T>() and grow the list; a system added that way still
  // runs in this phase.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnPhase(phase, dt);
}

GameObject& Scene::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> g(new GameObject());
  g->name = std::move(name);
  auto t = std::make_unique<Transform>();
  t->gameObject_ = g.get();
  g->transform_ = t.get();
  g->components_.push_back(std::move(t));
  g->scene_ = this;
  g->sceneIndex_ = objects_.size();
  GameObject& ref = *g;
  objects_.push_back(std::move(g));
  if (parent) {
    ref.transform_->parent_ = parent;
    parent->children_.push_back(ref.transform_);
  } else {
    roots_.push_back(ref.transform_);
  }
  return ref;
}

// Moves ownership only: parent links and root lists stay as they are, so SetParent unlinks the
// root before this call and relinks it after.
void Scene::Adopt(GameObject& root) {
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  for (GameObject* g : subtree) {
    Scene* from = g->scene_;
    if (from == this) continue;
    size_t i = g->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(from->objects_[i]);
    // The last object fills the gap and takes over its slot number: with 5 objects and i = 1,
    // object 4 moves to slot 1. If i is the last slot, back() is the pointer just emptied, so
    // nothing may be moved.
    if (i + 1 != from->objects_.size()) {
      from->objects_[i] = std::move(from->objects_.back());
      from->objects_[i]->sceneIndex_ = i;
    }
    from->objects_.pop_back();
    owned->scene_ = this;
    owned->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
  }
}

// Reads the parent's flag as it stands, so parents must be settled before their children. A root
// counts as having an active parent, and a pending destroy keeps the object off whatever
// activeSelf_ says.
void Scene::RefreshActivation(GameObject& g) {
  Transform* p = g.transform().parent();
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  Activate(g, running_ && g.activeSelf_ && parentActive && !g.destroyPending_);
}

void Scene::Activate(GameObject& g, bool active) {
  if (g.activeInHierarchy_ == active) return;
  g.activeInHierarchy_ = active;
  Runtime& rt = Runtime::Current();
  if (active) {
    for (size_t i = 0; i < g.components_.size(); ++i) {  // by index: a hook may add components
      Component& c = *g.components_[i];
      if (!g.activeInHierarchy_) return;  // a hook switched it off again
      // Awake also runs for a disabled component; OnEnable needs enabled_ as well. Awake may
      // change enabled_ or switch the object off, so both are tested after it.
      if (!c.awoken_) {
        c.awoken_ = true;
        Runtime::CallHook(c, &Component::Awake, "Awake");
      }
      if (c.enabled_ && !c.live_ && g.activeInHierarchy_) {
        c.live_ = true;
        rt.OnLive(c);
        Runtime::CallHook(c, &Component::OnEnable, "OnEnable");
      }
    }
    // A copy, because hooks may re-parent children; a child that has left this parent is skipped.
    std::vector<Transform*> kids = g.transform_->children_;
    for (Transform* k : kids) {
      if (!g.activeInHierarchy_) return;
      if (k->parent_ == g.transform_) RefreshActivation(k->gameObject());
    }
  } else {
    for (size_t i = 0; i < g.components_.size(); ++i) {
      Component& c = *g.components_[i];
      if (c.live_) {
        c.live_ = false;
        rt.OnUnlive(c);
        Runtime::CallHook(c, &Component::OnDisable, "OnDisable");
      }
      // Outside the live_ test, so routines of a disabled component stop too.
      if (c.routines_) rt.routines().StopAllOf(c);
    }
    std::vector<Transform*> kids = g.transform_->children_;
    // Straight to Activate: below an inactive parent the answer is false, and activeSelf_ is kept
    // for the next switch-on.
    for (Transform* k : kids)
      if (k->parent_ == g.transform_) Activate(k->gameObject(), false);
  }
}

void Scene::StartRunning() {
  // Must come first, as RefreshActivation keeps objects off while this is false.
  running_ = true;
  std::vector<Transform*> roots = roots_;
  for (Transform* r : roots) RefreshActivation(r->gameObject());
}

void Scene::DestroyNow(GameObject& root) {
  // Stops RefreshActivation from switching the object back on if a hook asks for it.
  root.destroyPending_ = true;
  Activate(root, false);
  // Gathered after OnDisable has run, so the list reflects re-parenting done by those hooks. A
  // parent is listed before its descendants, and the reverse walk that frees them relies on that.
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (Transform* c : t->children_) stack.push_back(c);
  }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      // A component that never woke gets no OnDestroy, and clearing the flag first keeps the call
      // from repeating.
      if (c.awoken_) {
        c.awoken_ = false;
        Runtime::CallHook(c, &Component::OnDestroy, "OnDestroy");
      }
    }
  // Unlink the root, then free the whole subtree (children before parents).
  auto& siblings = root.transform_->parent_ ? root.transform_->parent_->children_ : roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), root.transform_), siblings.end());
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    Scene* s = g->scene_;
    size_t i = g->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(s->objects_[i]);
    if (i + 1 != s->objects_.size()) {
      s->objects_[i] = std::move(s->objects_.back());
      s->objects_[i]->sceneIndex_ = i;
    }
    s->objects_.pop_back();
    owned.reset();
  }
}

// Each root is switched off before the first OnDestroy, so OnDisable has gone through the trees by
// then. The systems stay until the destructor.
void Scene::Teardown() {
  std::vector<Transform*> roots = roots_;
  for (Transform* r : roots) Activate(r->gameObject(), false);
  for (auto& g : objects_)
    for (auto& c : g->components_)
      if (c->awoken_) {
        c->awoken_ = false;
        Runtime::CallHook(*c, &Component::OnDestroy, "OnDestroy");
      }
  roots_.clear();
  objects_.clear();
}

// ---- templates -------------------------------------------------------------------------------

GameObject* CloneTree(const GameObject& original, Scene& target, Transform* parent) {
  // Pass 1: the copy's objects, so every handle inside the template has a counterpart id.
  std::vector<const GameObject*> src;
  // Children are pushed in reverse and so popped in order: A with children B and C gives A, B, C,
  // with the root at index 0.
  std::vector<const GameObject*> stack{&original};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    src.push_back(g);
    const auto& kids = g->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  std::vector<RefRemap::Entry> map;
  map.reserve(src.size() * 4);
  std::vector<GameObject*> dst(src.size());
  std::vector<ObjectId> reserved;
  for (size_t i = 0; i < src.size(); ++i) {
    std::unique_ptr<GameObject> g(new GameObject());
    g->scene_ = &target;
    g->sceneIndex_ = target.objects_.size();
    dst[i] = g.get();
    map.push_back({src[i]->id(), g->id()});
    for (auto& c : src[i]->components_) {
      // Component ids are set aside now because a handle may point to a component that pass 2
      // copies later.
      ObjectId r = ObjectRegistry::Reserve();
      reserved.push_back(r);
      map.push_back({c->id(), r});
    }
    target.objects_.push_back(std::move(g));
  }
  std::sort(map.begin(), map.end(), [](const RefRemap::Entry& a, const RefRemap::Entry& b) { return a.from < b.from; });

  // Pass 2: copy the components while the map is in force, so their handles remap themselves.
  {
    RefRemap remap(&map);
    // Runs through reserved in the order pass 1 filled it: with 2 components on the first object,
    // the second object starts at r = 2.
    size_t r = 0;
    for (size_t i = 0; i < src.size(); ++i) {
      const GameObject& s = *src[i];
      GameObject& d = *dst[i];
      d.name = s.name;
      d.tag = s.tag;
      d.layer = s.layer;
      d.activeSelf_ = s.activeSelf_;
      for (auto& c : s.components_) {
        ObjectRegistry::UseReservedForNextCopy(reserved[r++]);
        std::unique_ptr<Component> copy = c->Clone();
        copy->gameObject_ = &d;
        if (auto* t = dynamic_cast<Transform*>(copy.get()); t && !d.transform_) d.transform_ = t;
        d.components_.push_back(std::move(copy));
      }
    }
  }
  // Pass 3: the hierarchy, in the original's child order.
  for (size_t i = 0; i < src.size(); ++i) {
    Transform* st = src[i]->transform_;
    for (Transform* child : st->children_) {
      size_t j = size_t(std::find(src.begin(), src.end(), &child->gameObject()) - src.begin());
      Transform* ct = dst[j]->transform_;
      ct->parent_ = dst[i]->transform_;
      dst[i]->transform_->children_.push_back(ct);
    }
  }
  GameObject& root = *dst[0];
  root.transform_->parent_ = parent;
  (parent ? parent->children_ : target.roots_).push_back(root.transform_);
  root.transform_->MarkDirty();
  return &root;
}

// Matches by position, so both trees must still have the child and component order CloneTree gave
// them. Null when original is not in the tree.
Component* Counterpart(const GameObject& originalRoot, GameObject& copyRoot, const Component& original) {
  // Walk both trees in step; the copy has the same shape.
  std::vector<std::pair<const GameObject*, GameObject*>> stack{{&originalRoot, &copyRoot}};
  while (!stack.empty()) {
    auto [s, d] = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < s->components().size() && i < d->components().size(); ++i)
      if (s->components()[i].get() == &original) return d->components()[i].get();
    const auto& sk = s->transform().children();
    const auto& dk = d->transform().children();
    for (size_t i = 0; i < sk.size() && i < dk.size(); ++i) stack.push_back({&sk[i]->gameObject(), &dk[i]->gameObject()});
  }
  return nullptr;
}

}  // namespace wb
