#include "dialogs/frmDragAndDrop.h"

#include "base/Vb.h"
#include "dialogs/WindowFrame.h"
#include "ui/StandardFonts.h"

namespace kv::dialogs {

namespace {

constexpr int kPictureLeft = 30;
constexpr int kPictureTop = 1020;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kNarrowest = 5970;
constexpr int kNarrowWidth = 5985;

int twipsOf(const std::string& text)
{
    return static_cast<int>(base::roundHalfEven(base::valueOf(text)));
}

}

frmDragAndDrop::frmDragAndDrop(ui::Desktop& desktop, DialogSettings& settings)
    : ui::Form(desktop, "frmDragAndDrop", "draganddrop")
    , lblCaption(add<ui::Label>("lblCaption"))
    , Picture1(add<ui::PictureBox>("Picture1"))
    , imgDragImage {}
    , cmdReset(add<ui::CommandButton>("cmdReset"))
    , cmdSubmit(add<ui::CommandButton>("cmdSubmit"))
    , Timer1(add<ui::Timer>("Timer1"))
    , lblPrevAnswer(add<ui::Label>("lblPrevAnswer"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
{
    setBorderStyle(0);
    move(0, 0, kNarrowWidth, 3600);

    lblCaption.setCaption(kInstruction);
    lblCaption.setFont(ui::fonts::tahoma(8.25));
    lblCaption.setWordWrap(true);
    lblCaption.setBackStyle(0);
    enableTitleBarDrag(lblCaption);

    Picture1.setBorderStyle(0);
    Picture1.setAutoSize(true);
    Picture1.move(kPictureLeft, kPictureTop, 3000, 2000);
    Picture1.setVisible(false);
    for (int i = 0; i < kMaxObjects; ++i) {
        ui::Image& image = add<ui::Image>("imgDragImage", i);
        image.setContainer(&Picture1);
        image.setMousePointer(ui::MousePointer::SizeAll);
        image.setVisible(false);
        image.onMouseDown = [this, i](const ui::MouseEvent& e) { grab(i, e); };
        image.onMouseMove = [this, i](const ui::MouseEvent& e) { drag(i, e); };
        image.onMouseUp = [this, i](const ui::MouseEvent&) { drop(i); };
        imgDragImage[i] = &image;
    }

    for (ui::CommandButton* button : { &cmdReset, &cmdSubmit }) {
        button->setFont(ui::fonts::tahoma(8.25));
        button->move(0, 0, kButtonWidth, kButtonHeight);
        button->setEnabled(false);
    }
    cmdReset.setCaption("&Reset");
    cmdSubmit.setCaption("&Submit");
    cmdReset.onClick = [this] { reset(); };
    cmdSubmit.onClick = [this] {
        m_answer = judge();
        unload();
    };

    lblPrevAnswer.setVisible(false);
    (void)Timer1.setInterval(1);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { sizeWindow(); };
    EventTimer.setEnabled(false);
    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::EventTimer);
    };

    onMouseDown = [this](const ui::MouseEvent& e) {
        if (e.button == ui::MouseButton::Left)
            startTitleBarDrag();
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
    onLoad = [this] {
        if (!m_questionText.empty() && m_questionText.find_first_of("\r\n") == std::string::npos)
            lblCaption.setCaption(m_questionText);
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Load);
    };
    // The window has no layout of its own to stop: "defaultresponse off" changes nothing here.
    onResize = [this] { (void)m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize); };
    // The size is settled once the window is up: the timer fires once.
    onActivate = [this] {
        if (!m_sized)
            Timer1.setEnabled(true);
        sizeWindow();
    };
}

void frmDragAndDrop::prepare(const ui::Picture& background)
{
    m_objects = {};
    m_shown = 0;
    for (ui::Image* image : imgDragImage)
        image->setVisible(false);
    Picture1.setPicture(background);
    Picture1.move(kPictureLeft, kPictureTop, background.widthTwips(), background.heightTwips());
    setWidth(background.widthTwips() + 240);
    setHeight(background.heightTwips() + 120 + Picture1.top());
    centreOnScreen();
}

bool frmDragAndDrop::addObject(const ObjectRow& row, const ui::Picture& picture)
{
    if (m_shown >= kMaxObjects)
        return false;
    const int slot = m_shown++;
    m_objects[slot] = row;
    m_starts[slot] = ui::Point { twipsOf(row.startLeft), twipsOf(row.startTop) };
    ui::Image& image = *imgDragImage[slot];
    image.move(m_starts[slot].x, m_starts[slot].y);
    image.setPicture(picture);
    image.setVisible(true);
    return true;
}

void frmDragAndDrop::sizeWindow()
{
    Timer1.setEnabled(false);
    if (m_sized)
        return;
    m_sized = true;
    int width = Picture1.width() + 180;
    const int height = Picture1.height() + Picture1.top() + 210;
    const bool narrow = width < kNarrowest;
    if (narrow)
        width = kNarrowWidth;
    move(left(), top(), width, height);
    if (narrow) {
        const double half = base::roundHalfEven(scaleWidth() / 2.0) - base::roundHalfEven(Picture1.width() / 2.0);
        Picture1.move(static_cast<int>(half), Picture1.top());
    }
    const int buttonLeft = scaleWidth() - kButtonWidth - 120;
    cmdReset.move(buttonLeft, 120);
    cmdSubmit.move(buttonLeft, 120 + kButtonHeight + 90);
    lblCaption.move(120, 120, std::max(600, buttonLeft - 240), kPictureTop - 180);
    Picture1.setVisible(true);
}

void frmDragAndDrop::grab(int index, const ui::MouseEvent& event)
{
    if (event.button != ui::MouseButton::Left)
        return;
    m_grabbed = index;
    m_grabPoint = ui::Point { event.x, event.y };
    imgDragImage[index]->zOrder(0);
}

void frmDragAndDrop::drag(int index, const ui::MouseEvent& event)
{
    if (m_grabbed != index)
        return;
    ui::Image& image = *imgDragImage[index];
    image.move(image.left() + event.x - m_grabPoint.x, image.top() + event.y - m_grabPoint.y);
}

void frmDragAndDrop::drop(int index)
{
    if (m_grabbed != index)
        return;
    m_grabbed = -1;
    ui::Image& image = *imgDragImage[index];
    const ui::Point place = snapped(image.left(), image.top());
    image.move(place.x, place.y);
    cmdSubmit.setEnabled(true);
    cmdReset.setEnabled(true);
}

int frmDragAndDrop::snapOne(int position, int step, int extent)
{
    const int remainder = position % step;
    position -= remainder;
    if (remainder > step / 2)
        position += step;
    if (position < step)
        position = step;
    if (position > extent)
        position = (extent - 60) / step * step;
    return position;
}

ui::Point frmDragAndDrop::snapped(int left, int top) const
{
    const int step = m_grid * 15;
    return ui::Point { snapOne(left, step, Picture1.scaleWidth()), snapOne(top, step, Picture1.scaleHeight()) };
}

void frmDragAndDrop::reset()
{
    const ui::MousePointer before = mousePointer();
    setMousePointer(ui::MousePointer::Hourglass);
    for (int i = 0; i < m_shown; ++i)
        imgDragImage[i]->move(m_starts[i].x, m_starts[i].y);
    setMousePointer(before);
    cmdSubmit.setEnabled(false);
    cmdReset.setEnabled(false);
}

std::string frmDragAndDrop::judge() const
{
    std::string misplaced;
    for (int i = 0; i < m_shown; ++i) {
        const ui::Image& image = *imgDragImage[i];
        const bool right = image.left() == base::valueOf(m_objects[i].targetLeft)
            && image.top() == base::valueOf(m_objects[i].targetTop);
        if (!right)
            misplaced += std::to_string(i) + " ";
    }
    if (misplaced.empty())
        return kCorrect;
    return kIncorrectStart + misplaced + "]";
}

}
