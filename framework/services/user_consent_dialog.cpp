/*
 * Builds the consent dialog in code as a template and runs its two actions. RegisterTemplate has
 * to come before the dialog is created from its path, and Initialize before Accept can have an
 * effect. A tap on the accept button reaches Accept, which runs the caller's handler and then the
 * one that destroys the dialog's node. The privacy button opens a page and leaves the dialog up.
 */
#include "framework/services/user_consent_dialog.h"

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/services/web_page.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "framework/services/advertising_manager.h"

namespace vantrel
{

namespace
{

/// Above the game's screens, below the ad network's video.
constexpr int DialogSortOrder = 20000;

engine::Text* Label(engine::Node* parent, const char* name, engine::Vec2 position, engine::Vec2 size, std::string text,
                    float fontSize, engine::Vec4 color)
{
    auto* label =
        engine::Widget(name, parent, engine::Vec2(0.5f), position, size)->GetNode()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Labels also sit on top of buttons; taking no raycasts, they do not catch the taps meant for
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* TextButton(engine::Node* parent, const char* name, engine::Vec2 position, engine::Vec2 size,
                           std::string text, engine::Vec4 fill, engine::Vec4 ink)
{
    engine::RectTransform* rect = engine::Widget(name, parent, engine::Vec2(0.5f), position, size);
    rect->GetNode()->AddComponent<engine::Image>()->SetColor(fill);
    auto* button = rect->GetNode()->AddComponent<engine::Button>();
    Label(rect->GetNode(), "Label", engine::Vec2(0.0f), size, std::move(text), 56, ink);
    return button;
}

void BuildDialog(engine::Node& root)
{
    root.AddComponent<engine::Canvas>()->SetSortOrder(DialogSortOrder);
    auto* dialog = root.AddComponent<UserConsentDialog>();
    engine::RectTransform* shade =
        engine::Widget("Shade", &root, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(0.0f));
    // The shade is created with zero size because stretching gives it its extent.
    shade->Stretch();
    shade->GetNode()->AddComponent<engine::Image>()->SetColor(engine::Vec4(0, 0, 0, 0.6f));

    engine::Node* panel =
        engine::Widget("Panel", &root, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(900, 1000))->GetNode();
    panel->AddComponent<engine::Image>()->SetColor(engine::Vec4(0.97f, 0.97f, 0.99f, 1));
    const engine::Vec4 ink(0.12f, 0.13f, 0.18f, 1);
    // Positions are offsets from the panel's centre, so its 1000 units of height run from -500 to
    // 500. The title spans 320 to 440, the body -120 to 300, the privacy button -270 to -170 and
    // the accept button -465 to -315; keep these apart when changing a size.
    Label(panel, "Title", engine::Vec2(0, 380), engine::Vec2(800, 120), "Your privacy", 72, ink);
    Label(panel, "Body", engine::Vec2(0, 90), engine::Vec2(800, 420),
          "We show rewarded videos to keep Tetherfall free. Our ad partner uses data from your device to choose "
          "them. You can read how in our privacy policy.",
          40, ink);
    // Filled with the panel's own colour, so only the blue text stands out and the button looks
    // like a link.
    engine::Button* privacy =
        TextButton(panel, "Privacy Policy", engine::Vec2(0, -220), engine::Vec2(600, 100), "Privacy policy",
                   engine::Vec4(0.97f, 0.97f, 0.99f, 1), engine::Vec4(0.15f, 0.35f, 0.85f, 1));
    engine::Button* accept = TextButton(panel, "Accept", engine::Vec2(0, -390), engine::Vec2(600, 150), "Accept",
                                        engine::Vec4(0.15f, 0.55f, 0.30f, 1), engine::Vec4(1, 1, 1, 1));
    // The click handlers hold a Ref and test it on each tap, so a tap that arrives after the
    // dialog is gone does nothing.
    const engine::Ref<UserConsentDialog> self(dialog);
    accept->OnClick.Add(
        [self]
        {
            if (UserConsentDialog* d = self.Get())
            {
                d->Accept();
            }
        });
    privacy->OnClick.Add(
        [self]
        {
            if (UserConsentDialog* d = self.Get())
            {
                d->OpenPrivacyPolicyLink();
            }
        });
}

} // namespace

void UserConsentDialog::RegisterTemplate()
{
    if (!engine::Templates::Exists(TemplatePath))
    {
        engine::Templates::Register(TemplatePath, &BuildDialog);
    }
}

void UserConsentDialog::Initialize(std::function<void()> onAccept)
{
    onUserConsentAction.Add(std::move(onAccept));
    const engine::Ref<engine::Node> node(GetNode());
    // Added after the caller's handler, so that one runs while the dialog's node has not yet been
    // destroyed by this one.
    onUserConsentAction.Add(
        [node]
        {
            if (engine::Node* n = node.Get())
            {
                engine::Destroy(n);
            }
        });
}

void UserConsentDialog::Accept()
{
    // Once only: a second tap in the frame before the dialog goes must not grant consent twice.
    engine::Multicast<> handlers = onUserConsentAction;
    onUserConsentAction.Clear();
    // Raises the local copy, so the list being run does not belong to the component whose node the
    // last handler destroys.
    handlers.Raise();
}

void UserConsentDialog::OpenPrivacyPolicyLink()
{
    engine::WebPage::Open(AdvertisingManager::Settings().privacyPolicyLink);
}

} // namespace vantrel
