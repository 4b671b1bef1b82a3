// What programs of the era build on the object streams: awaken() once a
// whole tree is read, and a cluster's own item collection.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/tv.h"
#include "tests/framework/fixture.h"
#include "tests/framework/temp_folder.h"

namespace {

// Every awaken in the order it came, and what the view saw then.
std::vector<std::string> awakenings;

// A label noting, when awakened, whether its link is in place.
class WatchLabel : public TLabel {
public:
    // The registration and streamableName() both use this one pointer, so the name written to a
    // stream and the name looked up on reading can't drift apart.
    static const char* const name;
    static TStreamable* build() { return new WatchLabel(streamableInit); }
    WatchLabel(const TRect& r, const char* text, TView* aLink) : TLabel(r, text, aLink) {}
    explicit WatchLabel(StreamableInit) : TLabel(streamableInit) {}
    // Records the state of link at the moment of the call, so a call made before the link was
    // restored would show up as "label unlinked".
    void awaken() override { awakenings.push_back(link != nullptr ? "label linked" : "label unlinked"); }

protected:
    const char* streamableName() const override { return name; }
};
const char* const WatchLabel::name = "WatchLabel";
// Registers the class during static initialization, before a test can run. The name is a
// constant-initialized pointer, so it is ready by then.
TStreamableClass RWatchLabel(WatchLabel::name, WatchLabel::build, __DELTA(WatchLabel));

// A dialog noting its title when awakened, after its subviews.
class WatchDialog : public TDialog {
public:
    static const char* const name;
    static TStreamable* build() { return new WatchDialog(streamableInit); }
    // TWindowInit is a virtual base, so the most derived class has to initialize it here;
    // TDialog's own choice of frame maker would be ignored.
    WatchDialog(const TRect& r, const char* title) : TWindowInit(&TDialog::initFrame), TDialog(r, title) {}
    // No frame maker is given because on this path the frame comes from the stream with the other
    // subviews.
    explicit WatchDialog(StreamableInit) : TWindowInit(nullptr), TDialog(streamableInit) {}
    void awaken() override {
        // The base call passes awaken() on to the subviews. It has to come first, since the test
        // expects the label's entry ahead of the dialog's.
        TDialog::awaken();
        // The title is copied as it stands now. Null is replaced because adding a null char
        // pointer to a std::string is undefined.
        awakenings.push_back(std::string("dialog ") + (title != nullptr ? title : "(no title)"));
    }

protected:
    const char* streamableName() const override { return name; }
};
const char* const WatchDialog::name = "WatchDialog";
TStreamableClass RWatchDialog(WatchDialog::name, WatchDialog::build, __DELTA(WatchDialog));

// The era's way of reading a cluster's items: through its collection.
class ItemList : public TCheckBoxes {
public:
    static const char* const name;
    static TStreamable* build() { return new ItemList(streamableInit); }
    ItemList(const TRect& r, TSItem* items) : TCheckBoxes(r, items) {}
    explicit ItemList(StreamableInit) : TCheckBoxes(streamableInit) {}
    // Joins the items in index order with commas, so "a" and "b" give "a,b" and an empty
    // collection gives "".
    std::string joined() const {
        std::string s;
        for (ccIndex i = 0; i < strings->getCount(); ++i) {
            if (!s.empty()) s += ",";
            s += static_cast<const char*>(strings->at(i));
        }
        return s;
    }

protected:
    const char* streamableName() const override { return name; }
};
const char* const ItemList::name = "ItemList";
TStreamableClass RItemList(ItemList::name, ItemList::build, __DELTA(ItemList));

class StreamAwakenTest : public tvtest::FrameworkTest {
protected:
    std::string path() const { return (folder.root / "tree.stm").string(); }
    tvtest::TempFolder folder;
};

// The label sits two levels down, inside a plain group, so the call has to travel through nested
// groups to reach it.
TEST_F(StreamAwakenTest, WholeTreeIsAwakenedOnceAfterItsLinksAndTitle) {
    {
        auto* d = new WatchDialog(TRect(0, 0, 40, 10), "Options");
        auto* inner = new TGroup(TRect(1, 1, 39, 9));
        auto* line = new TInputLine(TRect(12, 1, 30, 2), 20);
        inner->insert(new WatchLabel(TRect(1, 1, 11, 2), "~N~ame", line));
        inner->insert(line);
        d->insert(inner);
        // The stream lives until the end of this block; its destructor closes the file, so the
        // bytes are on disk before the reader opens it.
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << d;
        ASSERT_TRUE(os.good());
        TObject::destroy(d);
    }
    // The list is global and outlives a test, so it is emptied right before the read that is being
    // watched.
    awakenings.clear();
    ifpstream is(path().c_str(), ios::in | ios::binary);
    WatchDialog* d = nullptr;
    is >> d;
    ASSERT_NE(d, nullptr);
    // Comparing the whole list checks the order and the count together: a second awaken of either
    // view would add an entry and fail.
    EXPECT_EQ(awakenings, (std::vector<std::string>{"label linked", "dialog Options"}));
    TObject::destroy(d);
}

TEST_F(StreamAwakenTest, FailedReadAwakensNothing) {
    {
        auto* d = new WatchDialog(TRect(0, 0, 40, 10), "Options");
        auto* line = new TInputLine(TRect(12, 1, 30, 2), 20);
        d->insert(new WatchLabel(TRect(1, 1, 11, 2), "~N~ame", line));
        d->insert(line);
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << d;
        TObject::destroy(d);
    }
    // Done after the writer has closed the file. Losing just the last byte makes the read fail as
    // late as possible, when nearly all of the tree has been read, so awakening views one by one
    // during the read would be caught.
    std::filesystem::resize_file(path(), std::filesystem::file_size(path()) - 1);
    awakenings.clear();
    ifpstream is(path().c_str(), ios::in | ios::binary);
    WatchDialog* d = nullptr;
    is >> d;
    EXPECT_EQ(d, nullptr);
    EXPECT_TRUE(awakenings.empty());
}

TEST_F(StreamAwakenTest, ClusterItemsAreACollectionInTheGivenOrderAndSurviveAStream) {
    // The items are deliberately out of alphabetical order: a sorting collection would give Alpha,
    // Middle, Zeta instead.
    auto* boxes = new ItemList(TRect(0, 0, 20, 3),
                               new TSItem("~Z~eta", new TSItem("~A~lpha", new TSItem("~M~iddle", nullptr))));
    EXPECT_EQ(boxes->joined(), "~Z~eta,~A~lpha,~M~iddle");
    {
        ofpstream os(path().c_str(), ios::out | ios::binary);
        os << boxes;
    }
    ifpstream is(path().c_str(), ios::in | ios::binary);
    ItemList* back = nullptr;
    is >> back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->joined(), "~Z~eta,~A~lpha,~M~iddle");
    // Original and copy are separate objects, and the test destroys both.
    TObject::destroy(back);
    TObject::destroy(boxes);
}

}  // namespace
