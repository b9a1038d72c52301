/*
 * Drives particle systems frame by frame and checks how playing, stopping, clearing and hiding
 * affect emission and the particles already alive. Stopping ends emission while live particles run
 * out their lifetimes, whereas clearing or hiding removes them at once. The expected counts rest
 * on 60 frames per second together with the rate, duration and lifetimes set in MakeSystem. Most
 * cases start from that helper and then change single settings before playing.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // Built inside a build scope, so that the settings are in place before it is enabled.
    ParticleSystem* MakeSystem(GameObject* parent = nullptr) {
        GetScene().BeginBuild();
        auto* object = GetScene().CreateObject("smoke", parent ? &parent->GetTransform() : nullptr);
        auto* system = object->AddComponent<ParticleSystem>();
        // Keeps the system idle until a test calls Play, so frame counts start from a known
        // moment.
        system->main.playOnAwake = false;
        system->main.duration = 1.0f;
        system->main.startLifetime = {0.5f, 0.8f};
        system->main.startSpeed = {1.0f, 2.0f};
        system->emission.rateOverTime = 60.0f;
        GetScene().EndBuild();
        return system;
    }
};

TEST_F(ParticleSystemTest, PlaysEmitsAtItsRateAndStopsEmittingWhenStopped) {
    ParticleSystem* system = MakeSystem();
    StepFrames(10);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0);

    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    StepFrames(30);  // half a second at 60 per second
    // 60 per second for 0.5 s gives 30. The shortest lifetime is also 0.5 s, so hardly any
    // particle can have died yet; the tolerance of 1 covers the frame at either end.
    EXPECT_NEAR(system->GetParticleCount(), 30, 1);

    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    int before = system->GetParticleCount();
    StepFrames(6);
    // The count may stay equal or fall within these 0.1 s, but one new particle with no death
    // would break the bound.
    EXPECT_LT(system->GetParticleCount(), before + 1);
    StepFrames(60);  // every particle has outlived its lifetime
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotCycleEndsAndItsParticlesDie) {
    ParticleSystem* system = MakeSystem();
    system->main.loop = false;
    system->emission.rateOverTime = 0.0f;
    // With the rate at zero, the 12 particles of the burst at time 0 are the only ones, so the
    // count after one frame is exact.
    system->emission.bursts = {{0.0f, 12}};
    system->Play();
    StepFrames(1);
    EXPECT_EQ(system->GetParticleCount(), 12);
    // 61 frames in total pass the 1 s duration, which ends emission because looping is off.
    StepFrames(60);
    EXPECT_FALSE(system->IsEmitting());
    StepFrames(60);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenShownAndHidingClears) {
    auto* object = GetScene().CreateObject("fire");
    // The object is inactive before the component is added, so adding it cannot start playback;
    // activation does.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(system->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    StepFrames(30);
    EXPECT_GT(system->GetParticleCount(), 0);
    object->SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheChildren) {
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(&parent->GetGameObject());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    StepFrames(10);
    EXPECT_GT(child->GetParticleCount(), 0);
    parent->Clear();
    EXPECT_EQ(child->GetParticleCount(), 0);
    parent->Stop(true, true);
    EXPECT_FALSE(child->IsPlaying());
    // Passing false limits Play to the parent, so the child stays stopped after the previous call.
    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* system = MakeSystem();
    // No start speed and no shape radius leave gravity as the only source of motion, and the 10 s
    // lifetime keeps the particle alive through the 0.5 s simulated. Its speed becomes -9.81 * 0.5
    // = -4.905.
    system->main.startSpeed = 0.0f;
    system->main.startLifetime = 10.0f;
    system->main.gravityModifier = 1.0f;
    system->shape.radius = 0.0f;
    system->Emit(1);
    system->Simulate(0.5f);
    // Must stop the test on failure, since the next lines index the first particle.
    ASSERT_EQ(system->GetParticleCount(), 1);
    EXPECT_NEAR(system->GetParticles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_LT(system->GetParticles()[0].position.y, 0.0f);
}

}  // namespace
