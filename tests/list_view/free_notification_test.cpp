/*
 * Checks that destroying a component tells each observer it registered, once per observer, through
 * that observer's Notification override. It also checks that a list view drops its image-list
 * pointers when those lists are deleted. Watcher appends "observer:removed" strings to the shared
 * gTold vector, which each check clears before it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/component.h"
#include "toolkit/image_list.h"
#include "toolkit/list_view.h"

namespace
{

std::vector<std::string> gTold;

// Records every component it is told about, by name.
class Watcher : public tk::Component
{
public:
    explicit Watcher(const std::string& name) { Name = name; }

protected:
    // An entry reads like "a:label" for observer a told of label.
    void Notification(tk::Component* removed) override { gTold.push_back(Name + ":" + removed->Name); }
};

// Label and view below are never deleted by hand; their notifications arrive when their owner
// window leaves scope.
tk::Component* Named(const std::string& name, tk::Component* owner = nullptr)
{
    auto* c = new tk::Component(owner);
    c->Name = name;
    return c;
}

TEST(FreeNotification, ObserversHearOfEachDestructionOnce)
{
    gTold.clear();
    Watcher a("a");
    Watcher b("b");
    {
        tk::Component window;
        tk::Component* label = Named("label", &window);
        tk::Component* view = Named("view", &window);
        label->FreeNotification(&a);
        label->FreeNotification(&a);  // asked twice, told once
        label->FreeNotification(&b);
        view->FreeNotification(&b);
        // After removal, view's destruction adds no "b:view" entry.
        view->RemoveFreeNotification(&b);
    }
    EXPECT_EQ(gTold, (std::vector<std::string>{"a:label", "b:label"}));

    // An observer that goes first is not told later.
    gTold.clear();
    tk::Component* edit = Named("edit");
    {
        // gone leaves scope before edit is deleted, so only a is still there to be told.
        Watcher gone("gone");
        edit->FreeNotification(&gone);
        edit->FreeNotification(&a);
    }
    delete edit;
    EXPECT_EQ(gTold, (std::vector<std::string>{"a:edit"}));
}

TEST(FreeNotification, ListViewLetsGoOfADestroyedImageList)
{
    tk::ListView view;
    auto* small = new tk::ImageList(nullptr, 16, 16);
    auto* large = new tk::ImageList(nullptr, 32, 32);
    view.SetSmallImages(small);
    view.SetLargeImages(large);
    // Only the small list was deleted, so the large pointer must stay as it was.
    delete small;
    EXPECT_EQ(view.SmallImages(), nullptr);
    EXPECT_EQ(view.LargeImages(), large);
    delete large;
    EXPECT_EQ(view.LargeImages(), nullptr);
}

} // namespace
