/*
 * Drives pointer presses and releases through the input queue and checks which objects receive the
 * resulting events. The fixture builds a label inside a button on one canvas; a test presses or
 * releases at screen pixels, steps a frame so the event system handles the input, and then reads a
 * shared journal, a click count or the button's tint. The later tests change canvas groups and
 * canvases at run time, to show that state kept by the button and the event system is brought up
 * to date.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_test_scene.h"
#include "support/engine_fixture.h"

using engine::Button;
using engine::Color;
using engine::EventSystem;
using engine::Image;
using engine::PointerEventData;
using engine::Vec2;

namespace {

/// Writes the pointer events it receives into a journal.
class PointerJournal : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    explicit PointerJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    // Prefixes the object's name, so that several journals can write into one list and the test
    // still sees both who received an event and in what order.
    void Note(const char* what) { journal_.push_back(GetGameObject().GetName() + "." + what); }
    std::vector<std::string>& journal_;
};

class EventSystemTest : public EngineTest {
protected:
    // Offsets count from the canvas centre, pixel (200, 400). The button covers 150 to 250 across
    // and 350 to 450 up, the label 190 to 210 and 390 to 410, so the centre hits the label first
    // and (10, 10) hits neither.
    EventSystemTest() {
        GetEngine().GetScreen() = {400, 800, 160.0f};
        events_ = GetScene().CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas_ = ui_test::AddCanvas(GetScene(), "canvas");
        button_ =
            ui_test::AddImage(GetScene(), "button", canvas_->GetGameObject(), {0, 0}, {100, 100});
        label_ = ui_test::AddImage(GetScene(), "label", button_->GetGameObject(), {0, 0}, {20, 20});
    }
    // Steps a frame after the press and another after the release, so the two are handled in
    // separate frames.
    void Tap(Vec2 down, Vec2 up) {
        GetEngine().GetInput().PressPointer(down);
        StepFrames(1);
        GetEngine().GetInput().ReleasePointer(up);
        StepFrames(1);
    }

    EventSystem* events_;
    engine::Canvas* canvas_;
    Image* button_;
    Image* label_;
    std::vector<std::string> journal_;
};

// The label has no handler of its own, so its events climb to the button. A click needs the press
// and the release to lead to the same handler, while the up follows the press wherever the pointer
// is let go.
TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHit) {
    button_->GetGameObject().AddComponent<PointerJournal>(journal_);
    EXPECT_EQ(EventSystem::GetCurrent(), events_);
    Tap({200, 400}, {205, 400});  // down and up on the label inside the button
    EXPECT_EQ(journal_, (std::vector<std::string>{"button.down", "button.up", "button.click"}));

    journal_.clear();
    Tap({200, 400}, {10, 10});  // released away: up, but no click
    EXPECT_EQ(journal_, (std::vector<std::string>{"button.down", "button.up"}));

    journal_.clear();
    Tap({10, 10}, {200, 400});  // pressed away: nothing
    EXPECT_TRUE(journal_.empty());
}

TEST_F(EventSystemTest, APressAndReleaseWithinOneFrameStillClicks) {
    button_->GetGameObject().AddComponent<PointerJournal>(journal_);
    // Both inputs are queued before the single step. Reading just the pointer's final state would
    // show it as released and lose the whole tap.
    GetEngine().GetInput().PressPointer({200, 400});
    GetEngine().GetInput().ReleasePointer({200, 400});
    StepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"button.down", "button.up", "button.click"}));
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenInteractableAndTintsWhilePressed) {
    auto* button = button_->GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    EXPECT_EQ(button->GetImage(), button_);

    GetEngine().GetInput().PressPointer({200, 400});
    StepFrames(1);
    EXPECT_TRUE(button->IsPressed());
    // Pressing changes a separate transition tint, so the image's own colour survives and needs no
    // restoring on release.
    EXPECT_EQ(button_->GetTransitionTint(), button->GetColors().pressedColor);
    EXPECT_EQ(button_->GetColor(), Color::White());  // the colour itself is left alone
    GetEngine().GetInput().ReleasePointer({200, 400});
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button_->GetTransitionTint(), Color::White());

    button->SetInteractable(false);
    // A disabled button must ignore the tap and also keep its disabled tint, not the pressed or
    // normal one, once the tap is over.
    Tap({200, 400}, {200, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button_->GetTransitionTint(), button->GetColors().disabledColor);

    button->SetInteractable(true);
    auto* group = canvas_->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    // The button's own switch is on here; the group on the canvas above it is enough to block it,
    // and the answer is right before a frame has run.
    EXPECT_FALSE(button->IsInteractable());
    Tap({200, 400}, {200, 400});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    Tap({200, 400}, {200, 400});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TheUpGoesToThePressedObjectEvenIfTheHitChanged) {
    button_->GetGameObject().AddComponent<PointerJournal>(journal_);
    GetEngine().GetInput().PressPointer({200, 400});
    StepFrames(1);
    EXPECT_EQ(events_->GetPressedObject(), &button_->GetGameObject());
    // The cover is added after the button under the same canvas, so it lies on top and takes the
    // hit at release. The button still gets its up because it was pressed, but no click, and the
    // cover gets neither, having seen no press.
    auto* cover =
        ui_test::AddImage(GetScene(), "cover", canvas_->GetGameObject(), {0, 0}, {400, 800});
    cover->GetGameObject().AddComponent<PointerJournal>(journal_);
    GetEngine().GetInput().ReleasePointer({200, 400});
    StepFrames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"button.down", "button.up"}));
    EXPECT_TRUE(events_->IsPointerOverGameObject());
}

// The button keeps what its canvas groups allow between frames; each kind of change must reach
// it: a group added or removed, a group's switch or its enabled flag, the button moved under
// another canvas.
TEST_F(EventSystemTest, AButtonsTintFollowsTheCanvasGroupsAboveIt) {
    auto* button = button_->GetGameObject().AddComponent<Button>();
    const Color normal = button->GetColors().normalColor;
    const Color disabled = button->GetColors().disabledColor;
    // Lets the button settle on its normal tint first, so that later changes can be put down to
    // the groups alone.
    StepFrames(2);
    ASSERT_EQ(button_->GetTransitionTint(), normal);

    auto* group = canvas_->GetGameObject().AddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), disabled) << "group added";

    group->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), normal) << "group disabled";
    group->SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), disabled) << "group enabled";

    group->SetInteractable(true);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), normal) << "group switched on";
    group->SetInteractable(false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), disabled) << "group switched off";

    // Destroying the component is another way for a group to go, besides disabling it, and the
    // button must not hold on to what the group last said.
    GetScene().Destroy(group);
    StepFrames(2);
    EXPECT_EQ(button_->GetTransitionTint(), normal) << "group removed";

    // This group is not among the button's ancestors yet, so it must change nothing until the
    // button is moved below it.
    engine::Canvas* locked = ui_test::AddCanvas(GetScene(), "locked", 1);
    locked->GetGameObject().AddComponent<engine::CanvasGroup>()->SetInteractable(false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), normal) << "a group elsewhere";
    button_->GetTransform().SetParent(&locked->GetTransform(), false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), disabled) << "moved under the locked canvas";
    EXPECT_FALSE(button->IsInteractable());
    button_->GetTransform().SetParent(&canvas_->GetTransform(), false);
    StepFrames(1);
    EXPECT_EQ(button_->GetTransitionTint(), normal) << "moved back";
}

// The event system keeps the sorting canvases between raycasts; what orders or hides them must
// reach the hits.
TEST_F(EventSystemTest, RaycastsFollowCanvasesResortedHiddenMovedAddedAndDestroyed) {
    // The cover shares the centre pixel with the button and label, so the front hit shows which
    // canvas is sorted first.
    engine::Canvas* other = ui_test::AddCanvas(GetScene(), "other", 5);
    Image* cover = ui_test::AddImage(GetScene(), "cover", other->GetGameObject(), {0, 0}, {50, 50});
    // Raycasts directly and returns the front hit's name. Up to the destruction at the end no
    // frame is stepped, so a change to a canvas must show in the very next raycast.
    auto top = [this] {
        std::vector<engine::RaycastResult> hits = events_->RaycastAll({200, 400});
        return hits.empty() ? std::string("nothing") : hits.front().gameObject->GetName();
    };
    EXPECT_EQ(top(), "cover");

    // With its canvas sorted below, the cover gives way to the label, which beats the button
    // because a child lies above its parent.
    other->SetSortingOrder(-1);
    EXPECT_EQ(top(), "label") << "re-sorted below";
    other->SetSortingOrder(5);
    EXPECT_EQ(top(), "cover") << "re-sorted above";

    other->SetEnabled(false);
    EXPECT_EQ(top(), "label") << "canvas disabled";
    other->SetEnabled(true);
    other->GetGameObject().SetActive(false);
    EXPECT_EQ(top(), "label") << "canvas hidden";
    other->GetGameObject().SetActive(true);
    EXPECT_EQ(top(), "cover");

    // Moved into the first canvas, after the button: on top there, under the canvas's order.
    cover->GetTransform().SetParent(&canvas_->GetTransform(), false);
    // The name alone would prove nothing here, as the cover was on top before the move too; the
    // canvas in the result tells the two cases apart.
    std::vector<engine::RaycastResult> hits = events_->RaycastAll({200, 400});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &cover->GetGameObject());
    EXPECT_EQ(hits.front().canvas, canvas_) << "moved between canvases";

    engine::Canvas* added = ui_test::AddCanvas(GetScene(), "added", 9);
    ui_test::AddImage(GetScene(), "popup", added->GetGameObject(), {0, 0}, {50, 50});
    EXPECT_EQ(top(), "popup") << "canvas added";
    // A frame is stepped before the raycast so that the destruction has taken effect; the cover,
    // still in the first canvas, is then in front again.
    GetScene().Destroy(&added->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(top(), "cover") << "canvas destroyed";
}

}  // namespace
