/*
 * Reuses copies of templates instead of creating and destroying them. A registered template's copy
 * moves between two lists: Spawn takes it from the waiting list, places it and lists it as
 * spawned, and Recycle deactivates it and puts it back. The static functions work on the one pool
 * instance, whose object also becomes the parent of waiting copies. Copies destroyed elsewhere
 * leave empty references behind, which the queries remove before they answer.
 */
#include "core/scene/object_pool.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace Jorvu {

using engine::SceneObject;

namespace {

ObjectPool::Objects& Fill(ObjectPool::Objects& list, const ObjectPool::Objects& more, bool append) {
  if (!append) list.clear();
  list.insert(list.end(), more.begin(), more.end());
  return list;
}

template <class Copies>
void Forget(Copies& copies, const SceneObject& object) {
  // Drops the list entry only; the object itself lives on.
  std::erase_if(copies, [&](const auto& copy) { return copy.object == &object; });
}

}  // namespace

void ObjectPool::CreatePool(Template objectTemplate, int initialPoolSize) {
  if (!objectTemplate || instance().HasPool(objectTemplate)) return;
  // Registration comes first, because Recycle ignores templates without a pool and would leave the
  // new copies active and unlisted.
  instance().pooledTemplates.push_back(objectTemplate);
  for (int i = 0; i < initialPoolSize; ++i) Recycle(objectTemplate->Instantiate(), objectTemplate);
}

void ObjectPool::CreatePool_Sound(Template objectTemplate, int initialPoolSize) {
  CreatePool(objectTemplate, initialPoolSize);
  // Goes over every waiting copy of the template, including those of a pool that existed before.
  for (const SceneObject* copy : GetPooled(objectTemplate)) {
    if (auto* source = copy->Get<engine::AudioSource>()) source->Preload();
  }
}

void ObjectPool::CreateStartupPools() { instance().CreateOwnStartupPools(); }

SceneObject& ObjectPool::Spawn(Template objectTemplate, SceneObject* parent, engine::Vec3 position,
                               Rotation rotation) {
  if (!objectTemplate) engine::ThrowMissingReference();
  ObjectPool& pool = instance();
  const Objects waiting = GetPooled(objectTemplate);
  // The copy that has waited longest goes out first: with A and B waiting, A is taken, and once
  // recycled it queues behind B.
  SceneObject& copy = waiting.empty() ? objectTemplate->Instantiate() : *waiting.front();
  Forget(pool.pooledObjects, copy);
  // A template without a pool still yields a copy, but an unlisted one, which Recycle will merely
  // deactivate.
  if (pool.HasPool(objectTemplate)) pool.spawnedObjects.push_back({copy, objectTemplate});
  // The parent is set before the position and rotation, since those are relative to it.
  copy.SetParent(parent, SceneObject::Keep::World);
  copy.SetLocalPosition(position);
  copy.SetLocalRotation(rotation.value);
  // A reused copy wakes only after it is in place, so it is never active at its old position. A
  // new one keeps the state it was created with.
  if (!waiting.empty()) copy.SetActive(true);
  return copy;
}

void ObjectPool::Recycle(ObjectArg obj) {
  // Objects recycle themselves as the run is torn down, which must not create a new pool.
  if (IsExistInstance()) {
    for (const Copy& copy : instance().spawnedObjects) {
      // Returning at once is essential: the inner call erases from the list that this loop walks.
      if (copy.object == &*obj) return Recycle(obj, copy.source);
    }
  }
  // Reached for objects that the pool did not list as spawned, or when there is no pool instance.
  obj->SetActive(false);
}

void ObjectPool::Recycle(ObjectArg obj, Template objectTemplate) {
  ObjectPool& pool = instance();
  // Without a pool for the template the object is left exactly as it was, still active.
  if (!pool.HasPool(objectTemplate)) return;
  Forget(pool.spawnedObjects, *obj);
  Forget(pool.pooledObjects, *obj);  // Listed twice, it would be handed to two users.
  pool.pooledObjects.push_back({*obj, objectTemplate});
  obj->SetActive(false);
  obj->SetParent(&pool.object(), SceneObject::Keep::World);
}

void ObjectPool::RecycleAll(Template objectTemplate) {
  // GetSpawned returns a separate list, so recycling can change the pool's own list during the
  // loop.
  for (SceneObject* copy : GetSpawned(objectTemplate)) Recycle(*copy);
}

void ObjectPool::RecycleAll() {
  // Walks a snapshot, since each Recycle erases from the original. It is not pruned, hence the
  // check for destroyed copies.
  for (const Copy& copy : std::vector<Copy>(instance().spawnedObjects)) {
    if (copy.object) Recycle(copy.object);
  }
}

bool ObjectPool::IsSpawned(ObjectArg obj) {
  const std::vector<Copy>& spawned = instance().spawnedObjects;
  return std::any_of(spawned.begin(), spawned.end(),
                     [&](const Copy& copy) { return copy.object == &*obj; });
}

ObjectPool::Objects ObjectPool::GetPooled(Template objectTemplate) {
  // Pruning first means that callers can use each returned pointer without checking for destroyed
  // copies.
  return Select(Pruned().pooledObjects, objectTemplate);
}

ObjectPool::Objects ObjectPool::GetSpawned(Template objectTemplate) {
  return Select(Pruned().spawnedObjects, objectTemplate);
}

ObjectPool::Objects& ObjectPool::GetPooled(Template objectTemplate, Objects& list,
                                           bool appendList) {
  return Fill(list, GetPooled(objectTemplate), appendList);
}

ObjectPool::Objects& ObjectPool::GetSpawned(Template objectTemplate, Objects& list,
                                            bool appendList) {
  return Fill(list, GetSpawned(objectTemplate), appendList);
}

int ObjectPool::CountPooled(Template objectTemplate) {
  return static_cast<int>(GetPooled(objectTemplate).size());
}

int ObjectPool::CountSpawned(Template objectTemplate) {
  return static_cast<int>(GetSpawned(objectTemplate).size());
}

int ObjectPool::CountAllPooled() { return static_cast<int>(Pruned().pooledObjects.size()); }
int ObjectPool::CountAllSpawned() { return static_cast<int>(Pruned().spawnedObjects.size()); }

void ObjectPool::ClearPool(Template objectTemplate, bool unloadTemplate) {
  // Copies in use are called back first so that they are destroyed as well. The template has to be
  // registered still, or Recycle would ignore them; that is why its removal comes last.
  RecycleAll(objectTemplate);
  for (SceneObject* copy : GetPooled(objectTemplate)) {
    // The entry goes before the object does, while the reference to it is still valid.
    Forget(instance().pooledObjects, *copy);
    unloadTemplate ? copy->DestroyNow() : copy->Destroy();
  }
  std::erase(instance().pooledTemplates, objectTemplate);
}

void ObjectPool::AllClear() {
  // Pruning makes it valid to dereference every entry below. Spawned copies are neither destroyed
  // nor taken off their list.
  ObjectPool& pool = Pruned();
  for (const Copy& copy : pool.pooledObjects) copy.object->Destroy();
  pool.pooledObjects.clear();
  pool.pooledTemplates.clear();
}

void ObjectPool::OnCreate() {
  if (startupPoolMode == StartupPoolMode::WhenCreated) CreateOwnStartupPools();
}

void ObjectPool::OnFirstFrame() {
  if (startupPoolMode == StartupPoolMode::BeforeFirstFrame) CreateOwnStartupPools();
}

ObjectPool& ObjectPool::Pruned() {
  ObjectPool& pool = instance();
  for (std::vector<Copy>* copies : {&pool.pooledObjects, &pool.spawnedObjects}) {
    // A reference tests false once its object is destroyed.
    std::erase_if(*copies, [](const Copy& copy) { return !copy.object; });
  }
  return pool;
}

ObjectPool::Objects ObjectPool::Select(const std::vector<Copy>& copies, Template source) {
  Objects selected;
  for (const Copy& copy : copies) {
    // Keeps the order of the list, on which Spawn relies to pick the longest-waiting copy.
    if (copy.source == source) selected.push_back(copy.object);
  }
  return selected;
}

bool ObjectPool::HasPool(Template objectTemplate) const {
  return std::count(pooledTemplates.begin(), pooledTemplates.end(), objectTemplate) > 0;
}

void ObjectPool::CreateOwnStartupPools() {
  // The startup mode and an explicit CreateStartupPools call can both lead here; the flag lets
  // only the first create the pools.
  if (std::exchange(startupPoolsCreated, true)) return;
  for (const StartupPool& pool : startupPools) CreatePool(pool.objectTemplate, pool.size);
}

}  // namespace Jorvu
