/*
 * Covers two ways of showing a row of data objects: a list that fills pooled entries, and a tab
 * bar that keeps one item selected and displays its data. Small subclasses write down every hook
 * they receive, so the tests can compare order and count as plain strings. Entries go back to a
 * shared pool when a list shrinks or is cleared, while tabs are created once and kept. The data
 * objects belong to the fixture, and the views refer to them without owning them.
 */
#include <gtest/gtest.h>

#include "../gui/GuiFixture.h"
#include "engine/scene/SceneObject.h"
#include "library/views/GroupGUI.h"
#include "library/views/ListItemView.h"

namespace clackrun::testing {
namespace {

using DataView = BaseDataView<BaseData>;

// A list that notes its hooks.
class NotingList final : public ListItemView<DataView, Ref<BaseData>> {
public:
    static void Describe(Type<NotingList>& type) { type.Base<ListItemView<DataView, Ref<BaseData>>>(); }
    std::vector<std::string> notes;

protected:
    void OnItemSpawned(DataView&) override { notes.push_back("spawned"); }
    // Notes the label's text as well as the index, which shows that the entry is already filled
    // with its data when the hook runs.
    void OnItemDisplayed(DataView& item, int index) override {
        notes.push_back("shown " + std::to_string(index) + " " + item.nameText->GetText());
    }
    void OnDisplayed() override { notes.push_back("done"); }
};

// Tabs over three items; the title of the second has two lines.
class ItemTabs final : public GroupGUI<Ref<BaseData>> {
public:
    static void Describe(Type<ItemTabs>& type) { type.Base<GroupGUI<Ref<BaseData>>>(); }
    std::vector<Ref<BaseData>> items;
    std::vector<std::string> shown;
    int openIndex = 0;

protected:
    std::vector<Ref<BaseData>> Datas() override { return items; }
    std::vector<std::string> Titles() override { return {"Speed", "Big_Wins", "Trails"}; }
    // Writes the item's ID and one digit for each tab, 1 for selected: "b:010" means that b was
    // displayed while just the middle tab was selected.
    void Display(Ref<BaseData> data) override {
        std::string states;
        for (auto& tab : tabs) states += tab->isSelected ? "1" : "0";
        shown.push_back(data->ID + ":" + states);
    }
    int OpenTabIndex() override { return openIndex; }
};

class ListViewsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Components are known to the registry by name, so the two local classes are added before
        // a test attaches them.
        TypeRegistry::Global().Add<NotingList>("NotingList");
        TypeRegistry::Global().Add<ItemTabs>("ItemTabs");
        for (const char* id : {"a", "b", "c", "d", "e"}) {
            auto item = std::make_unique<BaseData>();
            item->ID = id;
            item->Name = std::string("Item ") + id;
            // The reference is taken from the raw pointer before ownership moves to the other
            // vector; the object itself stays where it is.
            items.emplace_back(item.get());
            owned.push_back(std::move(item));
        }
    }
    // An entry template: a name label under a pooled view.
    SceneObject& EntryTemplate() {
        // Detached, so the template is not an entry of any list. The fixture holds on to it
        // because lists keep making copies of it.
        entry = SceneObject::CreateDetached("Entry");
        DataView& view = entry->AddComponent<DataView>();
        view.nameText = &entry->AddComponent<Text>();
        entry->MarkTemplate();
        return *entry;
    }
    std::vector<std::string> Names(const NotingList& list) {
        std::vector<std::string> names;
        for (auto& item : list.Items()) names.push_back(item->nameText->GetText());
        return names;
    }

    // Owns what items merely refers to. Both have the same order.
    std::vector<std::unique_ptr<BaseData>> owned;
    std::vector<Ref<BaseData>> items;
    std::unique_ptr<SceneObject> entry;
};

TEST_F(ListViewsTest, RedisplayingHandsSurplusEntriesBackToThePool) {
    SceneObject& holder = SceneObject::Create("List");
    NotingList& list = holder.AddComponent<NotingList>();
    list.entryTemplate = EntryTemplate().GetComponent<DataView>();
    list.itemParent = &holder.GetTransform();
    list.Display(items);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Item a", "Item b", "Item c", "Item d", "Item e"}));
    EXPECT_EQ(holder.GetTransform().ChildCount(), 5u);
    list.notes.clear();
    // Takes c, d and e, so the new entries must show other data at indices that start from 0
    // again.
    std::vector<Ref<BaseData>> three(items.begin() + 2, items.end());
    list.Display(three);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Item c", "Item d", "Item e"}));
    // Surplus entries leave the parent when they are pooled; otherwise there would still be 5
    // children.
    EXPECT_EQ(holder.GetTransform().ChildCount(), 3u);
    // 5 entries less the 3 in use leaves 2 idle. The pool goes by the template's name.
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Entry"), 2u);
    EXPECT_EQ(list.Items()[2]->GetIndex(), 2);
    // A redisplay treats reused entries like new ones: each gets the spawn hook and then the
    // display hook before the next one starts, and the closing hook comes once at the end.
    EXPECT_EQ(list.notes, (std::vector<std::string>{"spawned", "shown 0 Item c", "spawned", "shown 1 Item d", "spawned",
                                                    "shown 2 Item e", "done"}));

    list.notes.clear();
    // Goes behind the three listed entries, hence index 3, and takes one of the two idle copies.
    DataView& added = *list.AddItem(items[0]);
    EXPECT_EQ(added.GetIndex(), 3);
    EXPECT_EQ(list.notes, std::vector<std::string>{"spawned"});  // not displayed through the hook
    list.Remove(added);
    // Pooling the same entry twice would let it be handed out twice, so the idle count has to stay
    // at 2 and not reach 3.
    list.Remove(added);  // no longer listed: left alone
    EXPECT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Entry"), 2u);
    list.Clear();
    EXPECT_TRUE(list.Items().empty());
    // The 2 idle entries and the 3 just cleared make 5; no copies beyond the first five were
    // needed.
    EXPECT_EQ(PoolObjects::Ins()->IdleCount("Entry"), 5u);

    NotingList& bare = SceneObject::Create("Bare").AddComponent<NotingList>();  // no template: logged
    bare.Display(items);
    // Without a template there is nothing to add, and callers get null instead of an entry.
    EXPECT_EQ(bare.AddItem(items[0]), nullptr);
    EXPECT_TRUE(bare.Items().empty());
}

TEST_F(ListViewsTest, TabsSelectOneAtATimeAndIgnoreAClickOnTheSelectedOne) {
    // Held by the test for its whole length, as the screen refers to the tab component on it.
    std::unique_ptr<SceneObject> tabTemplate = SceneObject::CreateDetached("Tab");
    tabTemplate->AddComponent<Button>();
    BaseTab<Ref<BaseData>>& templateTab = tabTemplate->AddComponent<BaseTab<Ref<BaseData>>>();
    templateTab.titleText = &tabTemplate->AddComponent<Text>();
    tabTemplate->MarkTemplate();

    SceneObject& screen = SceneObject::Create("Tabs");
    // Tabs are made when the screen is switched on and not by Open, so the data, the template and
    // the parent have to be assigned while it is off.
    screen.SetActive(false);
    SceneObject& row = SceneObject::Create("Row", &screen.GetTransform());
    ItemTabs& gui = screen.AddComponent<ItemTabs>();
    gui.items = {items[0], items[1], items[2]};
    gui.tabTemplate = &templateTab;
    gui.tabsParent = &row.GetTransform();
    gui.openIndex = 1;
    screen.SetActive(true);
    ASSERT_EQ(gui.Tabs().size(), 3u);
    EXPECT_EQ(row.GetTransform().ChildCount(), 3u);
    // The underscore in "Big_Wins" becomes a line break on the label.
    EXPECT_EQ(gui.Tabs()[1]->titleText->GetText(), "Big\nWins");
    // Titles and data are matched by position: the third tab has the third item.
    EXPECT_EQ(gui.Tabs()[2]->GetData()->ID, "c");

    gui.Open();
    Step();
    // openIndex 1 picks the middle tab, and opening displays it exactly once.
    EXPECT_EQ(gui.shown, std::vector<std::string>{"b:010"});
    // Presses the tab's real button, so the wiring between button and tab is tested too.
    auto click = [&](size_t i) { gui.Tabs()[i]->Owner().GetComponent<Button>()->Press(); };
    click(1);
    // Tab 1 was open already, so its click adds no second display.
    EXPECT_EQ(gui.shown.size(), 1u);
    click(2);
    EXPECT_EQ(gui.shown.back(), "c:001");  // the old tab let go before the new one showed
    EXPECT_EQ(gui.SelectedTab(), gui.Tabs()[2].Get());
    // Opening again selects the open tab afresh, even when it is selected already.
    gui.openIndex = 2;
    gui.Open();
    EXPECT_EQ(gui.shown.back(), "c:001");
    // One display for b, one for the click on c and one for opening on c again make 3.
    EXPECT_EQ(gui.shown.size(), 3u);
    EXPECT_EQ(row.GetTransform().ChildCount(), 3u);  // tabs are made once
    gui.openIndex = 7;                               // no such tab: logged, the selection stays
    gui.Open();
    EXPECT_EQ(gui.SelectedTab(), gui.Tabs()[2].Get());
    // Index 7 is outside the three tabs, so nothing is displayed and the count stays at 3.
    EXPECT_EQ(gui.shown.size(), 3u);
}

}  // namespace
}  // namespace clackrun::testing
