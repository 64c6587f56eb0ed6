#include "engine/ui/ui_tree.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace
{

/// Two overlapping buttons, "Back" first in the tree and "Front" after it, both around the screen
/// centre (270, 480); each counts its clicks.
class HitTesting : public testsupport::UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        back = MakeButton("Back", Vec2(0, 0), backClicks);
        front = MakeButton("Front", Vec2(100, 0), frontClicks);
    }

    Button* MakeButton(const std::string& name, Vec2 position, int& clicks, Node* parent = nullptr)
    {
        RectTransform* rect = Widget(name, position, Vec2(300, 200), parent);
        rect->GetNode()->AddComponent<Image>();
        auto* button = rect->GetNode()->AddComponent<Button>();
        button->OnClick.Add([&clicks] { ++clicks; });
        return button;
    }

    Image* Blocker()
    {
        RectTransform* rect = Widget("Blocker", Vec2(0.0f), Vec2(0.0f));
        rect->Stretch();
        return rect->GetNode()->AddComponent<Image>();
    }

    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(HitTesting, TheLastDrawnTargetUnderThePointerTakesThePress)
{
    Tap(Vec2(270 + 10, 480)); // inside both: Front is drawn later, so it is on top
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Tap(Vec2(270 - 60, 480)); // inside Back only
    EXPECT_EQ(backClicks, 1);
    Tap(Vec2(20, 20)); // nothing there
    EXPECT_EQ(backClicks + frontClicks, 2);

    // Moving Back after Front in the tree puts it on top.
    back->GetNode()->SetParent(nullptr, false);
    back->GetNode()->SetParent(canvasNode, false);
    Tap(Vec2(270 + 10, 480));
    EXPECT_EQ(backClicks, 2);

    // A graphic that is not a raycast target lets the press through to what is below.
    back->GetComponent<Image>()->SetRaycastTarget(false);
    Tap(Vec2(270 + 10, 480));
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(HitTesting, AFullScreenBlockerSwallowsEveryPressBeneathItUntilHidden)
{
    Image* blocker = Blocker();
    blocker->SetColor(Vec4(0.0f)); // invisible, still a target
    Tap(Vec2(270, 480));
    Tap(Vec2(270 - 60, 480));
    EXPECT_EQ(backClicks + frontClicks, 0);
    EXPECT_EQ(UiTree::Raycast(runtime.GetScene(), Vec2(5, 5)), blocker);

    blocker->GetNode()->SetActive(false);
    Tap(Vec2(270, 480));
    EXPECT_EQ(frontClicks, 1);

    // A canvas with a higher sort order is on top whatever the tree order.
    blocker->GetNode()->SetActive(true);
    canvas->SetSortOrder(5);
    Node* below = Node::Create("Lower Canvas");
    below->AddComponent<Canvas>();
    int lowerClicks = 0;
    MakeButton("Lower", Vec2(0.0f), lowerClicks, below);
    Tap(Vec2(270, 480));
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(HitTesting, AClickNeedsPressAndReleaseOverTheSameInteractableButton)
{
    // Pressed on Back, released on Front: no click for either.
    script.Add({runtime.GetClock().realTime + 0.001, PointerAction::Press, Vec2(270 - 60, 480)});
    script.Add({runtime.GetClock().realTime + 0.05, PointerAction::Release, Vec2(270 + 200, 480)});
    Step(2);
    EXPECT_TRUE(back->IsPressed());
    EXPECT_EQ(back->TargetGraphic()->Tint(), back->PressedTint());
    Step(4);
    EXPECT_FALSE(back->IsPressed());
    EXPECT_EQ(back->TargetGraphic()->Tint(), Vec4(1.0f));
    EXPECT_EQ(backClicks + frontClicks, 0);

    // Not interactable: no click, the disabled look, and the press does not fall through to Back.
    front->SetInteractable(false);
    EXPECT_EQ(front->TargetGraphic()->Tint(), front->DisabledTint());
    Tap(Vec2(270 + 10, 480));
    EXPECT_EQ(backClicks + frontClicks, 0);

    // A press on a label inside a button goes to the button.
    front->SetInteractable(true);
    RectTransform* label = Widget("Label", Vec2(0.0f), Vec2(50, 50), front->GetNode());
    label->GetNode()->AddComponent<Image>();
    Tap(Vec2(270 + 50, 480));
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(HitTesting, AMaskHidesItsChildrenFromPressesOutsideIt)
{
    RectTransform* window = Widget("Window", Vec2(0, -400), Vec2(200, 200));
    window->GetNode()->AddComponent<Mask>();
    int clicks = 0;
    Button* wide = MakeButton("Wide", Vec2(0.0f), clicks, window->GetNode());
    wide->GetComponent<RectTransform>()->SetSizeDelta(Vec2(1000, 100));
    Tap(Vec2(270, 280)); // inside the mask
    EXPECT_EQ(clicks, 1);
    Tap(Vec2(270 + 200, 280)); // on the button, outside the mask
    EXPECT_EQ(clicks, 1);
}

} // namespace
