/*
 * Keeps the links between a container and its children in step, and passes changes on to the
 * manager above, if there is one. Each link change is finished before the manager hears of it,
 * because its callbacks may look at or alter the tree. Reordering keeps the links and only reports
 * a new order.
 */
#include "framework/widgets/WidgetContainer.h"

#include <algorithm>
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Sexy {

WidgetContainer::~WidgetContainer() {
    // Children are owned elsewhere: leave them parentless rather than dangling.
    for (Widget* child : mChildren) child->mParent = nullptr;
    mChildren.clear();
}

WidgetManager* WidgetContainer::Manager() const { return mParent ? mParent->Manager() : nullptr; }

Point WidgetContainer::AbsolutePosition() const {
    return mParent ? mParent->AbsolutePosition() : Point{0, 0};
}

bool WidgetContainer::HasChild(const Widget* child) const {
    return std::find(mChildren.begin(), mChildren.end(), child) != mChildren.end();
}

void WidgetContainer::AddChild(Widget* child) {
    if (!child || static_cast<WidgetContainer*>(child) == this) return;
    // Adding an ancestor below itself would make a cycle.
    for (const WidgetContainer* c = this; c; c = c->mParent)
        if (c == static_cast<WidgetContainer*>(child)) return;
    // A child already here is only raised, so it keeps its hover, press and focus, which a removal
    // would clear.
    if (child->mParent == this) {
        RaiseChild(child);
        return;
    }
    if (child->mParent) child->mParent->RemoveChild(child);
    mChildren.push_back(child);
    child->mParent = this;
    if (WidgetManager* manager = Manager()) manager->WidgetAdded(child);
}

void WidgetContainer::RemoveChild(Widget* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    WidgetManager* manager = child->mWidgetManager;
    mChildren.erase(it);
    child->mParent = nullptr;
    // The child's parent link is gone by now, so the former parent is passed for working out the
    // pointer's place in the child's old coordinates.
    if (manager) manager->WidgetRemoved(child, this);
}

// Takes the front afresh each time, since callbacks run by a removal may change the list.
void WidgetContainer::RemoveAllChildren() {
    while (!mChildren.empty()) RemoveChild(mChildren.front());
}

void WidgetContainer::RaiseChild(Widget* child) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    mChildren.splice(mChildren.end(), mChildren, it);
    if (WidgetManager* manager = Manager()) manager->TreeReordered();
}

void WidgetContainer::PlaceChildBelow(Widget* child, Widget* sibling) {
    if (child == sibling) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    auto at = std::find(mChildren.begin(), mChildren.end(), sibling);
    if (it == mChildren.end() || at == mChildren.end()) return;
    // Inserts just before the sibling, which is therefore drawn later: in A, B, C, placing C below
    // A gives C, A, B.
    mChildren.splice(at, mChildren, it);
    if (WidgetManager* manager = Manager()) manager->TreeReordered();
}

void WidgetContainer::RequestRedraw() {
    if (WidgetManager* manager = Manager()) manager->MarkDirty();
}

void WidgetContainer::GiveFocus(Widget* widget) {
    if (WidgetManager* manager = Manager()) manager->SetFocus(widget);
}

} // namespace Sexy
