/*
 * Owns game objects in one flat list and drives their components from waking to destruction. In a
 * live scene, components are also tracked in index-matched arrays; waking runs Awake and OnEnable
 * and queues Start, and the frame calls then walk those arrays. Instantiate builds its copy in a
 * detached scene and moves it over, so callbacks see a finished set. Destroy only flags and
 * queues, and FlushDestroyed later runs the closing callbacks, frees memory and closes gaps in the
 * arrays. Callbacks can re-enter most of this, hence the flags set before calls, the copied lists
 * and the slots nulled instead of erased.
 */
#include "engine/scene/Scene.h"

#include "engine/data/CopyContext.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>

namespace hb {

namespace {

// Lists the root before its descendants, depth first: A with children B and D, and C under B,
// gives A, B, C, D. Release relies on this order, since walking it backwards reaches children
// before parents.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Callbacks may add components to the object and so reallocate its list; walking a copy keeps the
// loop valid. Components added meanwhile are not part of the walk.
std::vector<Component*> SnapshotComponents(const GameObject& object) {
    std::vector<Component*> snapshot;
    snapshot.reserve(object.components().size());
    for (const auto& component : object.components()) snapshot.push_back(component.get());
    return snapshot;
}

}  // namespace

Scene::Scene(Mode mode) : mode_(mode), settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Scene::~Scene() {
    // Tear-down at exit: no callbacks, only release, children before parents do not matter
    // because ownership is flat.
    for (auto& object : objects_)
        for (auto& component : object->components_) scheduler_.CancelAll(*component);
}

void Scene::SetIdentity(std::string name, int buildIndex, nlohmann::json settings) {
    name_ = std::move(name);
    buildIndex_ = buildIndex;
    *settings_ = std::move(settings);
}

// The scene is set before parenting, because SetParent ends by notifying the object. Passing false
// keeps the local values, so a new object sits at the parent's origin offset by them. The returned
// reference survives growth of the list, which holds pointers.
GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject& object = *objects_.back();
    object.scene_ = this;
    if (parent) object.transform_.SetParent(parent, false);
    return object;
}

// Index i must mean the same component in components_ and emptyFrameCalls_, and sceneIndex_ must
// name that slot; CompactComponents keeps all three in step when slots move.
void Scene::Track(Component& component) {
    ++population_;
    component.sceneIndex_ = components_.size();
    components_.push_back(&component);
    emptyFrameCalls_.push_back(component.emptyFrameCalls_);
}

// In a detached scene nothing happens here: the component is tracked and woken when Attach and
// Wake bring its object into a live scene.
void Scene::RegisterComponent(Component& component) {
    if (!IsLive()) return;
    Track(component);
    WakeComponent(component);
}

// Destroyed components leave null slots until CompactComponents runs, so the vector's size can
// exceed the real count.
size_t Scene::ComponentCount() const {
    return static_cast<size_t>(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; }));
}

// Can be called repeatedly: the flags let Awake run once and OnEnable once per enabling. Awake
// runs even for a disabled component, as long as its object is active; OnEnable and Start wait
// until it is enabled.
void Scene::WakeComponent(Component& component) {
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy() || component.destroying_) return;
    if (!component.awoken_) {
        // Set before the call, so that an Awake that leads back here does not run twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Asked again because Awake may have deactivated the object, or disabled or destroyed the
    // component.
    if (!object.activeInHierarchy() || component.destroying_ || !component.enabled_) return;
    if (!component.enableCalled_) {
        component.enableCalled_ = true;
        component.OnEnable();
    }
    // OnEnable may have disabled the component again. startQueued_ prevents a second entry when it
    // is switched off and on before its Start has run.
    if (!component.started_ && !component.startQueued_ && component.enabled_) {
        component.startQueued_ = true;
        pendingStarts_.push_back(&component);
    }
}

// Searches that skip inactive objects can now find more, so the population count moves and cached
// misses expire. The walk stops as soon as a callback deactivates the object again.
void Scene::OnActivated(GameObject& object) {
    ++population_;
    for (Component* component : SnapshotComponents(object)) {
        if (!object.activeInHierarchy()) return;
        WakeComponent(*component);
    }
}

// Pairs each OnDisable with an earlier OnEnable; a component that was not enabled gets no call.
void Scene::DisableComponent(Component& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
}

// Cancelling follows OnDisable, so work scheduled by that callback is dropped too.
void Scene::OnDeactivated(GameObject& object) {
    for (Component* component : SnapshotComponents(object)) {
        DisableComponent(*component);
        scheduler_.CancelAll(*component);
    }
}

void Scene::OnComponentEnabled(Component& component) { WakeComponent(component); }

// Unlike deactivating the object, this leaves the component's scheduled work in place.
void Scene::OnComponentDisabled(Component& component) { DisableComponent(component); }

void Scene::RunPendingStarts() {
    // The size is read anew each round, so components queued by a Start get their own Start in
    // this same call.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i];
        // A component that is not active yet keeps its slot and its startQueued_ flag, and is
        // tried again on the next call.
        if (!component || component->destroying_ || !component->isActiveAndEnabled()) continue;
        // The slot is emptied by index before Start runs, since Start may grow the list and move
        // its storage.
        pendingStarts_[i] = nullptr;
        component->startQueued_ = false;
        component->started_ = true;
        component->Start();
    }
    std::erase(pendingStarts_, nullptr);
}

void Scene::FixedUpdateAll() { RunFrameCall(Component::kFixedUpdateCall, &Component::FixedUpdate); }
void Scene::UpdateAll() { RunFrameCall(Component::kUpdateCall, &Component::Update); }
void Scene::LateUpdateAll() { RunFrameCall(Component::kLateUpdateCall, &Component::LateUpdate); }

// Most components (colliders, bodies, bones) declare no frame calls; once a component's empty call
// has run, the scene's own byte for it says so, and later frames pass it by without touching it.
void Scene::RunFrameCall(Component::FrameCall call, void (Component::*method)()) {
    // The count is fixed up front, so components added during the pass get their first call in the
    // next one.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        if (emptyFrameCalls_[i] & call) continue;
        Component* component = components_[i];
        if (!component || !component->CanUpdate(call)) continue;
        (component->*method)();
        // The call may have changed the list, so the byte is refreshed only if this slot still
        // holds the same component.
        if (i < components_.size() && components_[i] == component) emptyFrameCalls_[i] = component->emptyFrameCalls_;
    }
}

// Builds the structure only: objects, transforms and bare components, each recorded in the copy
// map. Field values wait until the whole tree is mapped, because a field may refer to an object
// that is cloned later. Components and children already marked for destruction are left out.
GameObject& Scene::Clone(const GameObject& original, Transform* parent, CopyContext& copies,
                         std::vector<ComponentCopy>& componentCopies) {
    GameObject& copy = CreateObject(original.name, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    GameObject::NoteArrangementChange();
    copy.transform_.SetLocalPosition(original.transform_.localPosition());
    copy.transform_.SetLocalRotation(original.transform_.localRotation());
    copy.transform_.SetLocalScale(original.transform_.localScale());
    copy.SetActive(original.activeSelf_);
    copies.Map(&original, &copy);
    copies.Map(&original.transform_, &copy.transform_);
    for (const auto& component : original.components_) {
        if (component->destroying_) continue;
        Component* added = copy.AddComponent(component->Type());
        // Written directly, so no enable or disable callback is triggered.
        added->enabled_ = component->enabled_;
        copies.Map(component.get(), added);
        componentCopies.push_back({component.get(), added});
    }
    for (Transform* child : original.transform_.children())
        if (!child->gameObject().destroying_) Clone(child->gameObject(), &copy.transform_, copies, componentCopies);
    return copy;
}

// The order matters: clone everything, copy fields through the full map, attach, place, then wake.
// Position and rotation are world values and need the final parent, and they are set before Wake
// so that Awake already sees them.
GameObject& Scene::InstantiateInto(const GameObject& original, Transform* parent, const Vec3* position,
                                   const Quat* rotation) {
    Scene staging(Mode::Detached);
    CopyContext copies;
    std::vector<ComponentCopy> componentCopies;
    GameObject& copy = staging.Clone(original, nullptr, copies, componentCopies);
    for (const ComponentCopy& pair : componentCopies)
        pair.source->Type().CopyFields(Holder<Component>::To(pair.source), Holder<Component>::To(pair.copy), copies);
    copy.name = original.name + "(Clone)";
    std::vector<GameObject*> roots = Attach(staging, parent);
    if (position) copy.transform_.SetPosition(*position);
    if (rotation) copy.transform_.SetRotation(*rotation);
    Wake(roots);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateInto(original, parent, nullptr, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    return InstantiateInto(original, parent, &position, &rotation);
}

std::vector<GameObject*> Scene::Attach(Scene& detached, Transform* parent) {
    // Taken first, because once parented these objects no longer count as roots.
    std::vector<GameObject*> roots = detached.Roots();
    // Parent while the objects still belong to the detached scene, so that no callback runs
    // before the whole set is in place.
    for (GameObject* root : roots)
        if (parent) root->transform_.SetParent(parent, false);
    // Only the owning pointers move; the objects keep their addresses, so references gathered
    // earlier stay valid.
    for (auto& object : detached.objects_) {
        object->scene_ = this;
        if (IsLive())
            for (auto& component : object->components_) Track(*component);
        objects_.push_back(std::move(object));
    }
    // The moved-from entries are null, and the detached scene's destructor would dereference them.
    detached.objects_.clear();
    return roots;
}

void Scene::Wake(const std::vector<GameObject*>& roots) {
    if (!IsLive()) return;
    for (GameObject* root : roots) {
        // Collected before any callback of this root runs, since callbacks may rearrange the
        // hierarchy. Parents are woken before their children.
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (GameObject* object : subtree)
            if (object->activeInHierarchy()) OnActivated(*object);
    }
}

std::vector<GameObject*> Scene::Adopt(Scene& detached, Transform* parent) {
    std::vector<GameObject*> roots = Attach(detached, parent);
    Wake(roots);
    return roots;
}

// With a delay nothing is marked yet, so the object goes on as usual. At scheduler time 12 a delay
// of 3 gives due 15, and the first flush with now at 15 or later marks it. If it is gone by then,
// the Ref reads as none.
void Scene::Destroy(GameObject& object, float delay) {
    if (delay > 0.0f)
        delayedDestroys_.push_back({scheduler_.Time() + delay, Ref<GameObject>(&object), {}});
    else
        MarkForDestruction(object);
}

void Scene::Destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayedDestroys_.push_back({scheduler_.Time() + delay, {}, Ref<Component>(&component)});
        return;
    }
    // Also true when the whole object was marked, in which case Release handles the component.
    if (component.destroying_) return;
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

// Flags the whole subtree but queues only its top, since Release gathers the descendants again. A
// child marked earlier has its own entry and is detached when that entry is released, so the
// parent does not meet it twice.
void Scene::MarkForDestruction(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->destroying_ = true;
        for (auto& component : member->components_) component->destroying_ = true;
    }
    destroyQueue_.emplace_back(&object);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // Unloading checks persistence on roots only, so the object has to become one; true keeps its
    // place in the world.
    if (object.transform_.parent()) object.transform_.SetParent(nullptr, true);
    object.persistent_ = true;
}

void Scene::FlushDestroyed(double now) {
    for (DelayedDestroy& delayed : delayedDestroys_) {
        if (delayed.due > now) continue;
        if (GameObject* object = delayed.object.get()) MarkForDestruction(*object);
        if (Component* component = delayed.component.get()) Destroy(*component);
        delayed.object.Reset();
        delayed.component.Reset();
    }
    // Drops both the entries handled above and those whose target has died in the meantime.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object && !d.component; });

    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved out because OnDestroy can add to the queue during the walk; such additions are
        // taken in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Ref<Component>& component : components)
            if (Component* target = component.get()) DestroyNow(*target);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Ref<GameObject>& object : objects)
            if (GameObject* target = object.get(); target && !target->released_) Release(*target);
        EraseReleased();
    }
    // Left to the end, so that sceneIndex_ values hold while components are being destroyed.
    if (componentsHaveGaps_) CompactComponents();
}

// OnDestroy is sent only to components that had Awake. Work is cancelled again afterwards in case
// OnDestroy scheduled more. The final erase frees the component, so the reference is dead on
// return.
void Scene::DestroyNow(Component& component) {
    DisableComponent(component);
    scheduler_.CancelAll(component);
    if (component.awoken_) component.OnDestroy();
    scheduler_.CancelAll(component);
    if (IsLive() && component.sceneIndex_ < components_.size() && components_[component.sceneIndex_] == &component) {
        components_[component.sceneIndex_] = nullptr;
        componentsHaveGaps_ = true;
    }
    if (component.startQueued_) std::replace(pendingStarts_.begin(), pendingStarts_.end(), &component, (Component*)nullptr);
    auto& owned = component.gameObject_->components_;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

// Everything of destroying an object but freeing it: a whole batch is then freed in one pass over
// the scene's lists (EraseReleased), where erasing each object on its own would make unloading a
// scene quadratic in its objects.
void Scene::Release(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        // Repeated here because a child attached after the marking is in the subtree but not yet
        // flagged.
        member->destroying_ = true;
        for (Component* component : SnapshotComponents(*member)) {
            component->destroying_ = true;
            DisableComponent(*component);
            scheduler_.CancelAll(*component);
        }
    }
    // Starts once the whole subtree has been disabled, and nothing is freed yet, so an OnDestroy
    // can still reach the other objects in it.
    for (GameObject* member : subtree)
        for (Component* component : SnapshotComponents(*member))
            if (component->awoken_) component->OnDestroy();
    for (GameObject* member : subtree)
        for (auto& component : member->components_) {
            scheduler_.CancelAll(*component);
            if (component->sceneIndex_ < components_.size() && components_[component->sceneIndex_] == component.get()) {
                components_[component->sceneIndex_] = nullptr;
                componentsHaveGaps_ = true;
            }
        }
    // Only the top is unlinked, from a parent that may live on; links inside the subtree go with
    // it.
    if (Transform* parent = object.transform_.parent()) {
        auto& siblings = parent->children_;
        std::erase(siblings, &object.transform_);
        object.transform_.parent_ = nullptr;
        GameObject::NoteArrangementChange();
    }
    // Children are freed before their parents, so that no transform outlives the one it points to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->released_ = true;
        (*it)->releaseOrder_ = released_++;
    }
}

void Scene::EraseReleased() {
    if (released_ == 0) return;
    // Null rather than erased: a start running right now walks the list by index.
    std::replace_if(
        pendingStarts_.begin(), pendingStarts_.end(),
        [](const Component* component) { return component && component->gameObject_->released_; }, nullptr);
    // Each released object is placed by its releaseOrder_. For a parent and one child released
    // together, the child has 0 and the parent 1.
    std::vector<std::unique_ptr<GameObject>> freed(released_);
    size_t kept = 0;
    for (std::unique_ptr<GameObject>& object : objects_) {
        if (object->released_) freed[object->releaseOrder_] = std::move(object);
        else if (&objects_[kept++] != &object) objects_[kept - 1] = std::move(object);
    }
    objects_.resize(kept);
    released_ = 0;
    // Reset one by one, because the standard does not fix the order in which a vector destroys its
    // elements.
    for (std::unique_ptr<GameObject>& object : freed) object.reset();
}

// Keeps creation order while closing gaps: with slots a, null, b, component b moves from index 2
// to 1 in both arrays and its sceneIndex_ follows.
void Scene::CompactComponents() {
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]) continue;
        components_[kept] = components_[i];
        emptyFrameCalls_[kept] = emptyFrameCalls_[i];
        components_[kept]->sceneIndex_ = kept;
        ++kept;
    }
    components_.resize(kept);
    emptyFrameCalls_.resize(kept);
    componentsHaveGaps_ = false;
}

void Scene::UnloadForSceneChange() {
    for (GameObject* root : Roots())
        if (!root->persistent_) MarkForDestruction(*root);
    // A time before any due time, so pending delays do not fire here and only what is marked is
    // destroyed.
    FlushDestroyed(-1.0e300);
    std::erase(pendingStarts_, nullptr);
}

// Ignores persistence, and discards the remaining delays instead of waiting for them.
void Scene::DestroyAll() {
    for (GameObject* root : Roots()) MarkForDestruction(*root);
    FlushDestroyed(-1.0e300);
    delayedDestroys_.clear();
}

// "Player/Model/Hips" splits into root "Player" and rest "Model/Hips". Without a slash the rest is
// empty and the root itself is returned. If one root of that name lacks the rest, later ones are
// tried. Inactive objects are found too, unlike in the tag searches.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& object : objects_) {
        if (object->transform_.parent() || object->destroying_ || object->name != rootName) continue;
        if (Transform* found = object->transform_.Find(rest)) return &found->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (!object->destroying_ && object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (!object->destroying_ && object->activeInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
    return found;
}

// Returns a separate list, so callers can reparent or mark objects while walking it. Objects
// already marked for destruction are included.
std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform_.parent()) roots.push_back(object.get());
    return roots;
}

}  // namespace hb
