// Menus: items, submenus, the menu bar and the drop-down boxes.
#pragma once
#include "framework/support/keys.h"
#include "framework/views/view.h"

class TMenu;
class TSubMenu;

// Items form a chain through next, ended by null. A box draws the submenu arrow when command is 0,
// and otherwise param if there is one.
class TMenuItem {
public:
    TMenuItem(const char* aName, ushort aCommand, ushort aKeyCode,
              ushort aHelpCtx = hcNoContext, const char* p = nullptr,
              TMenuItem* aNext = nullptr);
    // A literal 0 as third argument fits both constructors equally and is ambiguous; pass a typed
    // command or a menu pointer.
    TMenuItem(const char* aName, ushort aKeyCode, TMenu* aSubMenu,
              ushort aHelpCtx = hcNoContext, TMenuItem* aNext = nullptr);
    // Virtual, so that a TSubMenu can be deleted through a TMenuItem pointer.
    virtual ~TMenuItem();

    void append(TMenuItem* aNext);

    TMenuItem* next;
    const char* name;      // null: a separator line
    ushort command;        // 0: opens subMenu
    Boolean disabled;
    ushort keyCode;
    ushort helpCtx;
    const char* param = nullptr;   // key text shown at the right
    TMenu* subMenu = nullptr;
};

// A separator line between items of a box.
TMenuItem& newLine();

// Adds no fields, so submenus and plain items share one chain.
class TSubMenu : public TMenuItem {
public:
    TSubMenu(const char* nm, ushort key, ushort helpCtx = hcNoContext);
};

// Holds the head of an item chain and a default item, which is the head unless another is given.
// The addresses are kept, not copies, so the items must live as long as the menu uses them.
class TMenu {
public:
    TMenu() : items(nullptr), deflt(nullptr) {}
    explicit TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}
    TMenu(TMenuItem& itemList, TMenuItem& TheDefault) : items(&itemList), deflt(&TheDefault) {}
    ~TMenu();

    TMenuItem* items;
    TMenuItem* deflt;
};

// The operands' static types choose the overload. Since + groups from the left, s + a + b adds b
// to the TSubMenu that the first sum returned.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);

#define cpMenuView "\x02\x03\x04\x05\x06\x07"

// The common base of bar and box, which supply their own drawing and item rectangles.
class TMenuView : public TView {
public:
    LUMORA_STREAMABLE(TMenuView)
    explicit TMenuView(const TRect& bounds, TMenu* aMenu = nullptr,
                       TMenuView* aParent = nullptr);

    ushort execute() override;
    TMenuItem* findItem(char ch);
    // Virtual because a bar lays items out along a row and a box down its rows.
    virtual TRect getItemRect(TMenuItem* item);
    ushort getHelpCtx() override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    TMenuItem* hotKey(ushort keyCode);
    TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
    ~TMenuView() override;

    // The link from a box to the menu view given as its parent; a bar passes none.
    TMenuView* parentMenu;
    TMenu* menu;
    TMenuItem* current = nullptr;

protected:
    // Colours of an item: normal, selected, disabled, selected disabled.
    ushort itemColor(const TMenuItem* item, ushort cNormal, ushort cSelect,
                     ushort cNormDisabled, ushort cSelDisabled) const;
    // A menu read from a stream, which a box deletes (a bar deletes its
    // menu in any case).
    TMenu* readMenu_ = nullptr;

private:
    void nextItem();
    void prevItem();
    void trackKey(Boolean findNext);
    Boolean mouseInOwner(TEvent& e);
    Boolean mouseInMenus(TEvent& e);
    void trackMouse(TEvent& e, Boolean& mouseActive);
    TMenuView* topMenu();
    Boolean updateMenu(TMenu* m);
    void do_a_select(TEvent& event);
};

class TMenuBar : public TMenuView {
public:
    LUMORA_STREAMABLE(TMenuBar)
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);
    ~TMenuBar() override;

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};

class TMenuBox : public TMenuView {
public:
    LUMORA_STREAMABLE(TMenuBox)
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

    static const char* frameChars;

private:
    // n is where a row's five characters start in frameChars: 0 top, 5 bottom, 10 item, 15
    // separator. cNormal colours both edges and color the middle.
    void frameLine(TDrawBuffer& b, short n, ushort cNormal, ushort color);
};
