/*
 * Drives scenes through whole frames and checks the order of component callbacks, the lifetime of
 * objects, activation, lookup and transform arithmetic. Several tests put a recorder on an object,
 * step the engine and compare the journal with an exact list, so a missing, extra or misplaced
 * call fails alike. Where setup adds entries of its own, the journal is cleared first. The
 * transform test builds its own engine and steps no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::Scene;
using engine::Transform;
using engine::Vec3;

namespace {

/// Writes every callback it receives into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFixed) Note("FixedUpdate");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Off by default because a frame of 1/60 s is shorter than a fixed step of 0.02 s: some frames
    // hold a fixed step and others none, which would blur the expected lists.
    bool recordFixed = false;

private:
    void Note(const char* what) { journal_.push_back(name_ + "." + what); }
    std::vector<std::string>& journal_;
    std::string name_;
};

class SceneTest : public EngineTest {
protected:
    std::vector<std::string> journal_;
};

TEST_F(SceneTest, CallbacksFollowTheFrameOrderAcrossFixedSteps) {
    GameObject* object = GetScene().CreateObject("a");
    // Awake and OnEnable run inside AddComponent, while Start waits for the first frame, so the
    // flag set on the returned pointer is in place before the first fixed step.
    object->AddComponent<Recorder>(journal_)->recordFixed = true;
    EXPECT_EQ(journal_, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    journal_.clear();
    GetEngine().Step(0.05);  // two and a half fixed steps of 0.02 s
    EXPECT_EQ(journal_, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.FixedUpdate",
                                                  "r.Update", "r.LateUpdate"}));

    journal_.clear();
    GetEngine().Step(0.01);  // the carried half step completes one more
    EXPECT_EQ(journal_, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, FixedStepsFollowGameTimeAndALongStallIsCapped) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* counter = GetScene().CreateObject("c")->AddComponent<Counter>();
    // Sixty frames of 1/60 s make 1 s, which holds 50 fixed steps of 0.02 s.
    StepFrames(60);
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_NEAR(GetEngine().GetTime().GetTime(), 1.0f, 1e-4f);
    EXPECT_EQ(GetEngine().GetTime().GetFrameCount(), 60);

    counter->fixed = 0;
    GetEngine().Step(5.0);  // a long pause runs at most a third of a second of game time
    EXPECT_NEAR(GetEngine().GetTime().GetDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(GetEngine().GetTime().GetUnscaledDeltaTime(), 5.0f, 1e-6f);
    // 1/3 s divided by 0.02 s is 16.67, so 16 whole steps run and the rest is carried.
    EXPECT_EQ(counter->fixed, 16);
}

TEST_F(SceneTest, ATemplateIsWiredBeforeItsComponentsAwake) {
    std::string seenInAwake;
    struct Wired : Component {
        std::string* seen;
        std::string value;
        explicit Wired(std::string* s) : seen(s) {}
        void Awake() override { *seen = value; }
    };
    // While the factory runs, AddComponent holds back Awake, unlike on an object created directly
    // in the scene. That gives the factory time to set fields such as value, and Awake then runs
    // before Instantiate returns.
    engine::Template factory = [&](Scene& scene, Transform* parent) {
        GameObject* root = scene.CreateObject("root", parent);
        auto* wired = root->AddComponent<Wired>(&seenInAwake);
        EXPECT_TRUE(seenInAwake.empty());
        wired->value = "wired";
        return root;
    };
    GameObject* copy = GetScene().Instantiate(factory, Vec3(1, 2, 0), 90.0f);
    EXPECT_EQ(seenInAwake, "wired");
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vec3(1, 2, 0));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = GetScene().CreateObject("parent");
    parent->AddComponent<Recorder>(journal_, "p");
    GameObject* child = GetScene().CreateObject("child", &parent->GetTransform());
    Handle<Recorder> childRecorder = child->AddComponent<Recorder>(journal_, "c");
    Handle<GameObject> parentHandle = parent;
    StepFrames(1);
    journal_.clear();

    GetScene().Destroy(parent);
    EXPECT_TRUE(parentHandle);  // still there until the frame ends
    EXPECT_EQ(GetScene().Find("child"), child);
    StepFrames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(GetScene().Find("child"), nullptr);
    // The destroyed objects still get their full last frame. Teardown then goes phase by phase,
    // parent before child: both are disabled before either is destroyed.
    EXPECT_EQ(journal_, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate",
                                                  "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                                                  "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
    Handle<GameObject> object = GetScene().CreateObject("later");
    GetScene().Destroy(object.Get(), 0.5f);
    // 0.5 s is 30 frames of 1/60 s: after 29 the game time is about 0.483 s and the object lives,
    // and the thirtieth reaches the limit.
    StepFrames(29);
    EXPECT_TRUE(object);
    StepFrames(1);
    EXPECT_FALSE(object);
}

TEST_F(SceneTest, ReloadRunsTheBuilderAgainAndKeepsPersistentObjects) {
    int builds = 0;
    GetScene().SetBuilder([&](Scene& scene) {
        ++builds;
        scene.CreateObject("level");
        // On the second build the kept object is found, so no duplicate is made.
        if (!scene.Find("keeper")) scene.DontDestroyOnLoad(scene.CreateObject("keeper"));
    });
    GetScene().Load();
    Handle<GameObject> keeper = GetScene().Find("keeper");
    Handle<GameObject> level = GetScene().Find("level");

    GetScene().ReloadAtEndOfFrame();
    StepFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keeper);
    // The handle refers to the level object of the first build, so it turns false even though the
    // new build made another object with that name.
    EXPECT_FALSE(level);
    EXPECT_NE(GetScene().Find("level"), nullptr);
    EXPECT_EQ(GetScene().FindObjectsOfType<Component>().size(), 0u);
    EXPECT_EQ(GetScene().GetObjectCount(), 2);
}

TEST_F(SceneTest, InactiveObjectsWaitForActivationAndSkipUpdates) {
    GameObject* object = GetScene().CreateObject("hidden");
    object->SetActive(false);
    // Adding to an inactive object puts off Awake as well, so the journal stays empty until
    // SetActive(true).
    object->AddComponent<Recorder>(journal_);
    StepFrames(1);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(GetScene().Find("hidden"), nullptr);
    EXPECT_EQ(GetScene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(GetScene().FindObjectOfType<Recorder>(true), nullptr);

    object->SetActive(true);
    StepFrames(1);
    object->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                  "r.LateUpdate", "r.OnDisable"}));
}

TEST_F(SceneTest, AParentsActivationReachesItsChildren) {
    GameObject* parent = GetScene().CreateObject("parent");
    GameObject* child = GetScene().CreateObject("child", &parent->GetTransform());
    child->AddComponent<Recorder>(journal_);
    journal_.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    // Only the effective state follows the parent; the child's own flag stays set, which is why it
    // comes back with the parent.
    EXPECT_TRUE(child->IsActiveSelf());
    parent->SetActive(true);
    // Awake is not repeated on reactivation, and Start is absent because no frame has run.
    EXPECT_EQ(journal_, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(SceneTest, ComponentsAreFoundByTypeInHierarchyOrder) {
    GameObject* root = GetScene().CreateObject("root");
    GameObject* a = GetScene().CreateObject("a", &root->GetTransform());
    GameObject* b = GetScene().CreateObject("b", &root->GetTransform());
    auto* first = a->AddComponent<Recorder>(journal_, "first");
    auto* second = b->AddComponent<Recorder>(journal_, "second");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), first);
    std::vector<Recorder*> all;
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Recorder*>{first, second}));
    a->SetActive(false);
    // Inactive objects are passed over, so the search moves on from a to b.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), second);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), second);
}

TEST(TransformTest, WorldAndLocalPosesComposeThroughParents) {
    engine::Engine engine;
    Scene& scene = engine.GetScene();
    Transform& parent = scene.CreateObject("parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(90.0f);
    parent.SetLocalScale({2, 2, 1});
    Transform& child = scene.CreateObject("child", &parent)->GetTransform();
    // Scale, then rotation, then translation: local (1, 0) becomes (2, 0), turns by 90 degrees to
    // (0, 2) and moves to (10, 2).
    child.SetLocalPosition({1, 0, 0});

    Vec3 world = child.GetPosition();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.GetRotation(), 90.0f);
    EXPECT_EQ(child.GetLossyScale(), Vec3(2, 2, 1));

    // The way back: the offset (0, -4) turned by -90 degrees is (-4, 0), and halving it for the
    // scale gives (-2, 0).
    child.SetPosition({10, -4, 0});
    EXPECT_NEAR(child.GetLocalPosition().x, -2.0f, 1e-5f);
    EXPECT_NEAR(child.GetLocalPosition().y, 0.0f, 1e-5f);

    child.SetParent(nullptr);  // the world pose stays
    EXPECT_NEAR(child.GetPosition().y, -4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.GetRotation(), 90.0f);
    EXPECT_EQ(child.GetLocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(parent.GetChildCount(), 0);
}

}  // namespace
