#pragma once
#include <list>
#include "framework/graphics/Rect.h"

namespace Sexy {

class Widget;
class WidgetManager;

// Holds child widgets in z-order: the first added is drawn first (lowest), the last on top.
class WidgetContainer {
public:
    virtual ~WidgetContainer();

    // Puts the child on top of its siblings. A widget has at most one parent; adding it to another
    // container moves it.
    virtual void AddChild(Widget* child);
    // Takes the child out without deleting it; every reference the manager holds to it or to its
    // descendants (hover, press, focus, modal entries) is cleared.
    virtual void RemoveChild(Widget* child);
    // Removes every child (recursively clearing the manager's references); deletes nothing.
    virtual void RemoveAllChildren();
    bool HasChild(const Widget* child) const;
    // Moves a child to the top of its siblings.
    void RaiseChild(Widget* child);
    // Places `child` directly below `sibling`.
    void PlaceChildBelow(Widget* child, Widget* sibling);
    // Keyboard and wheel input go to the focused widget.
    void GiveFocus(Widget* widget);
    // Asks for the next frame to be drawn and shown. A still screen is not redrawn, so whatever
    // changes how a widget looks (state, text, an animation step) must ask; a widget that animates
    // asks on every update or frame of its animation.
    void RequestRedraw();

    const std::list<Widget*>& Children() const { return mChildren; }
    WidgetContainer* Parent() const { return mParent; }
    virtual WidgetManager* Manager() const;

    // Position of this container's origin on the screen (sum of offsets up to the manager).
    virtual Point AbsolutePosition() const;

protected:
    std::list<Widget*> mChildren;
    WidgetContainer* mParent = nullptr;
    friend class WidgetManager;
    friend class Widget;
};

} // namespace Sexy
