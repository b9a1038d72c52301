/*
 * Tests how ObjectPool hands out, reuses and grows its copies. A slot is free while its copy is
 * inactive: GetNext searches onward from a cursor, activates the copy it finds and grows the pool
 * when its probes fail. Tests free a slot by deactivating its copy or through ResetAll. Slot
 * numbers are checked because the search order and the cursor decide which copy comes next.
 */
#include "game/object_pool.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Handle;
using engine::Scene;
using engine::Transform;
using engine::Vec3;

namespace {

/// Counts its wake-ups, to see when a copy's components start living.
class Marker : public engine::Component {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class ObjectPoolTest : public EngineTest {
protected:
    // Builds a pool with room for initialSize copies. The size and the template must be set before
    // the frame is stepped, since that frame fills the pool from them. The pool sits at (5, 5) and
    // each copy at local (1, 0), so a copy's world position is (6, 5).
    ObjectPool* MakePool(int initialSize) {
        GameObject* object = GetScene().CreateObject("pool");
        object->GetTransform().SetPosition({5.0f, 5.0f});
        auto* pool = object->AddComponent<ObjectPool>();
        pool->initialSize = initialSize;
        pool->prefab = [](Scene& scene, Transform* parent) {
            GameObject* copy = scene.CreateObject("copy", parent);
            copy->GetTransform().SetLocalPosition({1.0f, 0.0f});
            copy->AddComponent<Marker>();
            return copy;
        };
        StepFrames(1);  // starts: fills the pool
        return pool;
    }

    /// The slot that holds object.
    int SlotOf(const ObjectPool& pool, const GameObject* object) {
        // The pool's list exists only once the pool has been filled, so this must follow MakePool.
        const auto& slots = *pool.pool();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] == object) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(ObjectPoolTest, AFreshPoolHandsOutSlotsInOrder) {
    ObjectPool* pool = MakePool(24);
    ASSERT_NE(pool->pool(), nullptr);
    ASSERT_EQ(pool->pool()->size(), 24u);
    for (const Handle<GameObject>& copy : *pool->pool()) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->GetTransform().GetParent(), &pool->GetTransform());
    }

    for (int expected : {0, 1, 2}) {
        GameObject* copy = pool->GetNext();
        EXPECT_EQ(SlotOf(*pool, copy), expected);
        EXPECT_TRUE(copy->IsActiveSelf());
    }
    // A copy takes the template's local placement under the pool.
    EXPECT_EQ((*pool->pool())[0]->GetTransform().GetPosition(), (Vec3{6.0f, 5.0f, 0.0f}));
}

TEST_F(ObjectPoolTest, TriangularProbesCanMissAFreeCopyAndGrowThePool) {
    ObjectPool* pool = MakePool(4);
    std::vector<GameObject*> copies;
    for (int i = 0; i < 4; ++i)
        copies.push_back(pool->GetNext());
    // Slot 0 handed out again from cursor 3, then freed: slots 1-3 in use, cursor at 0.
    copies[0]->SetActive(false);
    // The cursor stands at 3 after four copies, and the first probe goes one further: (3 + 1) mod
    // 4 = 0.
    ASSERT_EQ(pool->GetNext(), copies[0]);
    copies[0]->SetActive(false);

    // Probes 1, 3, 2 are all in use: the pool grows to 28 and probing resumes from 2.
    GameObject* next = pool->GetNext();
    ASSERT_EQ(pool->pool()->size(), 28u);
    // Probe steps grow by one each time: from 0 they reach 1, 3 and 6 mod 4 = 2, never slot 0
    // itself, which is why its free copy is missed. After growth the steps start again from 2:
    // slot 3 is in use, then 3 + 2 = 5 is free.
    EXPECT_EQ(SlotOf(*pool, next), 5);
    EXPECT_FALSE(copies[0]->IsActiveSelf());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ((*pool->pool())[slot], copies[slot]);
    // The new copies were made from the last slot backwards.
    EXPECT_EQ((*pool->pool())[27]->GetTransform().GetSiblingIndex(), 4);
    EXPECT_EQ((*pool->pool())[4]->GetTransform().GetSiblingIndex(), 27);
}

TEST_F(ObjectPoolTest, WithoutReallocateAFullPoolGivesNothingAndKeepsItsSize) {
    ObjectPool* pool = MakePool(4);
    for (int i = 0; i < 4; ++i)
        pool->GetNext();
    EXPECT_EQ(pool->GetNextWhithoutReallocate(), nullptr);
    EXPECT_EQ(pool->pool()->size(), 4u);

    (*pool->pool())[2]->SetActive(false);
    // Freeing one copy is enough for the next call to succeed without growth.
    EXPECT_EQ(SlotOf(*pool, pool->GetNextWhithoutReallocate()), 2);
}

TEST_F(ObjectPoolTest, CopiesWakeWhenFirstHandedOutAndResetAllFreesThemAll) {
    ObjectPool* pool = MakePool(4);
    auto* marker = (*pool->pool())[0]->GetComponent<Marker>();
    // Filling the pool must not wake the components; the first hand-out does.
    EXPECT_EQ(marker->awakes, 0);
    EXPECT_EQ(pool->GetNext<Marker>(), marker);
    EXPECT_EQ(marker->awakes, 1);
    pool->GetNext();

    pool->ResetAll();
    for (const Handle<GameObject>& copy : *pool->pool())
        EXPECT_FALSE(copy->IsActiveSelf());
    // ResetAll frees the copies but leaves the cursor at 1, so slot 2 comes next rather than slot
    // 0. The marker in slot 0 therefore still has a single wake-up.
    EXPECT_EQ(pool->GetNext<Marker>(), (*pool->pool())[2]->GetComponent<Marker>());
    EXPECT_EQ(marker->awakes, 1);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateGivesNothing) {
    GameObject* object = GetScene().CreateObject("pool");
    auto* pool = object->AddComponent<ObjectPool>();
    // No frame has run and no template is set, so there is no list yet, and GetNext must cope with
    // that.
    EXPECT_EQ(pool->pool(), nullptr);
    EXPECT_EQ(pool->GetNext(), nullptr);

    // A template that yields null must end in a null result too, not in a crash or an endless
    // search.
    pool->prefab = [](Scene&, Transform*) -> GameObject* { return nullptr; };
    EXPECT_EQ(pool->GetNext(), nullptr);
}

TEST_F(ObjectPoolTest, AGrowthSizeBelowOneStillGrows) {
    ObjectPool* pool = MakePool(2);
    // Taken literally, a growth of 0 would leave both slots in use and the third request unserved.
    // At least one slot must be added.
    pool->reallocationSize = 0;
    pool->GetNext();
    pool->GetNext();
    EXPECT_NE(pool->GetNext(), nullptr);
    EXPECT_GE(pool->pool()->size(), 3u);
}

}  // namespace
