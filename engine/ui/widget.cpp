/*
 * Creates a node with a RectTransform and puts both anchors on one point, so the size delta alone
 * sets the widget's size.
 */
#include "engine/ui/widget.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

RectTransform* Widget(std::string_view name, Node* parent, Vec2 anchor, Vec2 position, Vec2 size)
{
    Node* node = Node::Create(name, parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace engine
