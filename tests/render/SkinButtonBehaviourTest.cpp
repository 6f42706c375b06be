#include "render/SkinButtonBehaviour.h"

#include <gtest/gtest.h>

using namespace kv::render;
using kv::ui::SkinLook;
using Event = SkinButtonEvent;

TEST(SkinButtonBehaviour, RestingLookFollowsStateAndEnabled)
{
    struct Case { int state; bool enabled; SkinLook look; };
    const Case cases[] = {
        { 0, true, SkinLook::Normal },
        { 1, true, SkinLook::Focused },
        { 0, false, SkinLook::Disabled },
        { 1, false, SkinLook::Disabled },
    };
    for (const Case& c : cases) {
        SkinButtonBehaviour button;
        button.setState(c.state);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.look(), c.look) << "state " << c.state << " enabled " << c.enabled;
        EXPECT_EQ(button.restingLook(), c.look);
    }
}

TEST(SkinButtonBehaviour, QuickPassOverTheButtonRaisesOneMoveAndOneOut)
{
    SkinButtonBehaviour button;
    SkinButtonEvents raised;
    for (int i = 0; i < 4; ++i)
        for (Event e : button.pointerMoved(false))
            raised.push_back(e);
    EXPECT_EQ(button.look(), SkinLook::Hovered);
    EXPECT_TRUE(button.hoverWatchRunning());
    for (Event e : button.hoverTick(true))
        raised.push_back(e);
    for (Event e : button.hoverTick(false))
        raised.push_back(e);
    for (Event e : button.hoverTick(false))
        raised.push_back(e);
    EXPECT_EQ(raised, (SkinButtonEvents { Event::MouseMove, Event::MouseOut }));
    EXPECT_FALSE(button.hoverWatchRunning());
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(button.look(), SkinLook::Normal);
}

TEST(SkinButtonBehaviour, EnteringWithTheButtonHeldShowsPressed)
{
    SkinButtonBehaviour button;
    button.setState(1);
    EXPECT_EQ(button.pointerMoved(true), SkinButtonEvents { Event::MouseMove });
    EXPECT_EQ(button.look(), SkinLook::Pressed);
    EXPECT_EQ(button.hoverTick(false), SkinButtonEvents { Event::MouseOut });
    EXPECT_EQ(button.look(), SkinLook::Focused);  // a default button rests in the focused look
}

TEST(SkinButtonBehaviour, PressReleaseAndFocusLooks)
{
    SkinButtonBehaviour button;
    EXPECT_EQ(button.mouseDown(), SkinButtonEvents { Event::MouseDown });
    EXPECT_EQ(button.look(), SkinLook::Pressed);
    EXPECT_EQ(button.mouseUp(), SkinButtonEvents { Event::MouseUp });
    EXPECT_EQ(button.look(), SkinLook::Normal);
    EXPECT_EQ(button.clicked(), SkinButtonEvents { Event::Click });
    button.focusIn();
    EXPECT_EQ(button.look(), SkinLook::Focused);
    button.focusOut();
    EXPECT_EQ(button.look(), SkinLook::Normal);
}

TEST(SkinButtonBehaviour, AccessKeyIsTakenOnceAndClicksOnRelease)
{
    SkinButtonBehaviour button;
    button.setCaption("&Print");
    button.propertiesRead();
    EXPECT_EQ(button.accessKey(), 'P');
    EXPECT_EQ(button.keyUp('p'), (SkinButtonEvents { Event::Click, Event::KeyUp }));
    EXPECT_EQ(button.keyUp('P'), (SkinButtonEvents { Event::Click, Event::KeyUp }));
    EXPECT_EQ(button.keyUp('x'), SkinButtonEvents { Event::KeyUp });
    EXPECT_EQ(button.accessKeyPressed(), SkinButtonEvents { Event::Click });

    button.setCaption("&Quit");
    button.propertiesRead();
    EXPECT_EQ(button.accessKey(), 'P');

    SkinButtonBehaviour plain;
    plain.setCaption("Print");
    plain.propertiesRead();
    EXPECT_EQ(plain.accessKey(), 0);
    EXPECT_EQ(plain.keyUp('p'), SkinButtonEvents { Event::KeyUp });
    EXPECT_TRUE(plain.accessKeyPressed().empty());
}

TEST(SkinButtonBehaviour, DisabledButtonRaisesNothingAndGreysItsCaption)
{
    SkinButtonBehaviour button;
    button.setCaption("&Start");
    button.propertiesRead();
    EXPECT_EQ(button.captionColour(), (RgbColour { 0, 0, 0 }));
    button.pointerMoved(false);
    button.setEnabled(false);
    EXPECT_FALSE(button.hoverWatchRunning());
    EXPECT_EQ(button.captionColour(), (RgbColour { 161, 161, 146 }));
    EXPECT_TRUE(button.pointerMoved(false).empty());
    EXPECT_TRUE(button.mouseDown().empty());
    EXPECT_TRUE(button.mouseUp().empty());
    EXPECT_TRUE(button.clicked().empty());
    EXPECT_TRUE(button.keyUp('s').empty());
    EXPECT_TRUE(button.accessKeyPressed().empty());
    button.focusIn();
    EXPECT_EQ(button.look(), SkinLook::Disabled);
}

TEST(SkinButtonBehaviour, CaptionAmpersands)
{
    struct Case { const char* caption; char key; const char* shown; };
    const Case cases[] = {
        { "&Print", 'P', "Print" },
        { "E&xit", 'X', "Exit" },
        { "Save && E&xit", 'X', "Save & Exit" },
        { "A&&B", 0, "A&B" },
        { "End&", 0, "End" },
        { "&a&b", 'A', "ab" },
        { "", 0, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accessKeyOf(c.caption), c.key) << c.caption;
        EXPECT_EQ(shownCaption(c.caption), c.shown) << c.caption;
    }
}

TEST(SkinButtonBehaviour, CaptionIsCentred)
{
    EXPECT_EQ(centredCaption(80, 22, 40, 14).left, 20);
    EXPECT_EQ(centredCaption(80, 22, 40, 14).top, 4);
    EXPECT_EQ(centredCaption(30, 10, 50, 14).left, -10);  // a wide caption overhangs both sides evenly
}
