/*
 * Builds the ad page as a node tree under its own high-sorted canvas, and keeps references to the
 * three parts that matter later: the countdown label, the tap area and the close button. The class
 * holds no timer and no reward state; its caller feeds it the seconds and learns of taps through
 * the two handlers given to Create. Each later method looks its part up again and does nothing, or
 * returns an empty result, when it is gone.
 */
#include "engine/services/rewarded_video_overlay.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine
{

namespace
{

/// Draws above every game canvas.
constexpr int OverlaySortOrder = 30000;

Text* Label(Node* parent, const char* name, Vec2 position, Vec2 size, std::string text, float fontSize)
{
    RectTransform* rect = Widget(name, parent, Vec2(0.5f), position, size);
    auto* label = rect->GetNode()->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetColor(Vec4(1, 1, 1, 1));
    label->SetFontSize(fontSize);
    // Text takes no pointer hits, so a tap on a label reaches the button it lies on.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Create(std::function<void()> onClick, std::function<void()> onClose)
{
    Node* root = Node::Create("Rewarded Video Overlay");
    root->MarkSurvivesSceneLoad();
    root->AddComponent<Canvas>()->SetSortOrder(OverlaySortOrder);
    auto* overlay = root->AddComponent<RewardedVideoOverlay>();

    RectTransform* page = Widget("Video", root, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    page->Stretch();
    page->GetNode()->AddComponent<Image>()->SetColor(Vec4(0.05f, 0.06f, 0.10f, 0.97f));
    auto* click = page->GetNode()->AddComponent<Button>();
    click->OnClick.Add(std::move(onClick));
    overlay->clickArea = click;

    Label(page->GetNode(), "Title", Vec2(0, 300), Vec2(900, 140), "Rewarded video", 80);
    Label(page->GetNode(), "Hint", Vec2(0, -300), Vec2(900, 100), "Tap to learn more", 48);
    overlay->countdown = Label(page->GetNode(), "Countdown", Vec2(0, 0), Vec2(900, 200), "", 110);

    RectTransform* close = Widget("Close", page->GetNode(), Vec2(1.0f, 1.0f), Vec2(-90, -90), Vec2(120, 120));
    close->GetNode()->AddComponent<Image>()->SetColor(Vec4(0.85f, 0.85f, 0.88f, 1));
    auto* closeButton = close->GetNode()->AddComponent<Button>();
    closeButton->OnClick.Add(std::move(onClose));
    Label(close->GetNode(), "X", Vec2(0.0f), Vec2(100, 100), "X", 70)->SetColor(Vec4(0.1f, 0.1f, 0.1f, 1));
    overlay->closeButton = closeButton;
    return overlay;
}

// Rounds up, so 2.1 shows "Reward in 3" and 0.2 still shows "Reward in 1"; a zero is never counted
// down to, as the text changes to "Reward earned" there.
void RewardedVideoOverlay::SetRemainingSeconds(double seconds)
{
    if (Text* label = countdown.Get())
    {
        label->SetText(seconds > 0 ? "Reward in " + std::to_string(int(std::ceil(seconds))) : "Reward earned");
    }
}

// Only the text is replaced, so a later SetRemainingSeconds would overwrite it. Nothing in this
// class shows the close button again.
void RewardedVideoOverlay::SetStuck()
{
    if (Button* close = closeButton.Get())
    {
        close->GetNode()->SetActive(false);
    }
    if (Text* label = countdown.Get())
    {
        label->SetText("Loading...");
    }
}

void RewardedVideoOverlay::TapAd()
{
    // Goes through the button's own Click, and only while it is active in the hierarchy, so a
    // hidden page cannot be tapped.
    if (Button* click = clickArea.Get(); click && click->GetNode()->ActiveInHierarchy())
    {
        click->Click();
    }
}

void RewardedVideoOverlay::TapClose()
{
    // After SetStuck the button's node is inactive, so this does nothing and the close handler is
    // not called.
    if (Button* close = closeButton.Get(); close && close->GetNode()->ActiveInHierarchy())
    {
        close->Click();
    }
}

std::string_view RewardedVideoOverlay::CountdownText() const
{
    // The returned view owns no text: read it before the label changes again.
    const Text* label = countdown.Get();
    return label ? label->GetText() : std::string_view();
}

bool RewardedVideoOverlay::CloseVisible() const
{
    const Button* close = closeButton.Get();
    return close && close->GetNode()->ActiveInHierarchy();
}

} // namespace engine
