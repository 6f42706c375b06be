#include "ui/qt/FormWindow.h"

#include "base/Cp1252.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtControlPeer.h"
#include "ui/qt/QtPictureData.h"
#include "ui/qt/WindowDragger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace kv::ui::qt {

namespace {

// The menu bar takes the top 20 pixels (300 twips) of the window, as on the
// desktop the layouts were made for; the client area starts below it.
constexpr int kMenuBarPixels = 20;

bool isGraphical(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Shape
        || kind == ControlKind::Line;
}

// `scrolled` is how far the client area is scrolled (nothing unless the
// window shows only part of the form): the point is the form's.
MouseEvent mouseEventOf(const QMouseEvent* event, QPoint scrolled)
{
    MouseEvent m;
    m.button = event->button() == Qt::RightButton ? MouseButton::Right
        : event->button() == Qt::MiddleButton     ? MouseButton::Middle
                                                  : MouseButton::Left;
    const QPointF p = event->position() + QPointF(scrolled);
    m.x = static_cast<int>(p.x() * kTwipsPerPixel);
    m.y = static_cast<int>(p.y() * kTwipsPerPixel);
    return m;
}

}

FormWindow::FormWindow(QtBackend& backend, Form& form)
    : QWidget(nullptr), m_backend(&backend), m_form(&form), m_client(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QString::fromStdString(form.internalName()));
    m_client->setObjectName(QStringLiteral("client"));
    setFocusPolicy(Qt::StrongFocus);
    applyFlags();
    applyGeometry();
    applyLook();
}

FormWindow::~FormWindow() = default;

QMenuBar* FormWindow::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setFixedHeight(kMenuBarPixels);
        m_menuBar->show();
        layoutClient();
    }
    return m_menuBar;
}

void FormWindow::layoutClient()
{
    const int barHeight = m_menuBar ? kMenuBarPixels : 0;
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), barHeight);
    const QRect area(0, barHeight, width(), height() - barHeight);
    const bool partly = showsPartOfTheForm();
    if (partly && !m_scroller) {
        // A view without a frame or a background of its own: the window's
        // colour and picture show through it, as around the client before.
        m_scroller = new QScrollArea(this);
        m_scroller->setObjectName(QStringLiteral("clientScroller"));
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scroller->viewport()->setAutoFillBackground(false);
        m_scroller->setWidget(m_client);  // keeps the client's own background off too
        m_client->setAutoFillBackground(false);
        // The control that takes the focus (Tab, an access key) is scrolled into view.
        QObject::connect(qApp, &QApplication::focusChanged, m_scroller, [this](QWidget*, QWidget* now) {
            if (now && m_client->isAncestorOf(now))
                m_scroller->ensureWidgetVisible(now);
        });
        // The view reaches as far as the controls do: their moves, new ones
        // and shown or hidden ones change that.
        m_client->installEventFilter(this);
        for (QObject* child : m_client->children()) {
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        m_scroller->show();
        if (m_menuBar)
            m_menuBar->raise();
    }
    if (!m_scroller) {
        m_client->setGeometry(area);
        return;
    }
    m_scroller->setGeometry(area);
    if (!partly) {
        m_client->resize(area.size());  // the scroll bars go
        return;
    }
    // The form's client area as far as its controls reach into it: a form
    // that laid itself out for the window's size has nothing to scroll to,
    // one that kept its design scrolls over all of it.
    const QRect used = m_client->childrenRect();
    const QSize reach(std::clamp(used.right() + 1, 0, m_formSize.width()),
                      std::clamp(used.bottom() + 1, 0, m_formSize.height() - barHeight));
    m_client->resize(reach.expandedTo(area.size()));
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == m_client) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != m_client && !m_reachPending) {
            // Once for all the controls a layout moves at a time.
            m_reachPending = true;
            QTimer::singleShot(0, this, [this] {
                m_reachPending = false;
                layoutClient();
            });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QPoint FormWindow::scrolledBy() const
{
    if (!m_scroller)
        return {};
    return QPoint(0, m_menuBar ? kMenuBarPixels : 0) - m_client->mapTo(this, QPoint(0, 0));
}

QSize FormWindow::roomOnScreen() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {};
    QMargins frame;
    if (const QWindow* handle = windowHandle())
        frame = handle->frameMargins();
    return shownOn->availableGeometry().size().shrunkBy(frame);
}

bool FormWindow::showsPartOfTheForm() const
{
    return m_largerThanScreen && (width() < m_formSize.width() || height() < m_formSize.height());
}

void FormWindow::applyGeometry()
{
    if (!m_form)
        return;
    m_applying = true;
    // The form's size is its outer size, frame included, but the window
    // system draws a window's frame outside the widget: the widget gets the
    // client area (menu bar included), the size the form's layout fills.
    // Its position is that of the frame, as the form's is.
    const Size design = m_form->designSize();
    m_formSize = QSize(std::max(1, twipsToPixels(design.width - m_form->frameWidth())),
        std::max(1, twipsToPixels(design.height - m_form->frameHeight())));
    QPoint place(twipsToPixels(m_form->left()), twipsToPixels(m_form->top()));
    QSize shown(std::max(1, twipsToPixels(m_form->width() - m_form->frameWidth())),
        std::max(1, twipsToPixels(m_form->height() - m_form->frameHeight())));
    // A form made larger than the screen (a small screen, a large scale
    // factor) has been given the screen's size; its window is kept within
    // the room the frame leaves and on the screen, and its client area
    // scrolls over the form's whole design (see layoutClient).
    m_largerThanScreen = design.width > m_form->width() || design.height > m_form->height();
    const QSize room = roomOnScreen();
    if (m_largerThanScreen && !room.isEmpty()) {
        shown = shown.boundedTo(room);
        const QRect available = screen()->availableGeometry();
        place.setX(std::clamp(place.x(), available.left(), available.left() + room.width() - shown.width()));
        place.setY(std::clamp(place.y(), available.top(), available.top() + room.height() - shown.height()));
    }
    move(place);
    resize(shown);
    layoutClient();
    m_applying = false;
}

void FormWindow::applyFlags()
{
    if (!m_form)
        return;
    Qt::WindowFlags flags = Qt::Window;
    switch (m_form->borderStyle()) {
    case 0:
        flags |= Qt::FramelessWindowHint;
        break;
    case 2:
    case 5:
        break;  // sizable
    default:
        flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    }
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void FormWindow::applyLook()
{
    if (!m_form)
        return;
    setWindowTitle(QString::fromStdString(base::cp1252ToUtf8(m_form->caption())));
    setAccessibleName(windowTitle());
    setEnabled(m_form->enabled());
    update();
}

void FormWindow::restack()
{
    if (!m_form)
        return;
    // The widgets in the order they are raised, grouped by the widget they sit in.
    std::vector<std::pair<QWidget*, std::vector<QWidget*>>> byParent;
    std::size_t last = 0;  // the group of the widget before, most often the next one's
    for (int pass = 0; pass < 2; ++pass) {
        for (Control* control : m_form->controls()) {
            if (isGraphical(control->kind()) != (pass == 0))
                continue;
            auto* peer = dynamic_cast<QtControlPeer*>(control->peer());
            if (!peer || !peer->widget())
                continue;
            QWidget* widget = peer->widget();
            QWidget* parent = widget->parentWidget();
            if (byParent.empty() || byParent[last].first != parent) {
                auto group = std::find_if(byParent.begin(), byParent.end(),
                                          [parent](const auto& entry) { return entry.first == parent; });
                if (group == byParent.end())
                    group = byParent.insert(byParent.end(), { parent, {} });
                last = static_cast<std::size_t>(group - byParent.begin());
            }
            byParent[last].second.push_back(widget);
        }
    }
    // Raising a widget repaints it: a parent whose children already stand in
    // the order the raises would give (the raised ones last, in raising order)
    // is left as it is, and the window is not repainted for nothing.
    for (const auto& [parent, raised] : byParent) {
        if (parent && inRaisedOrder(*parent, raised))
            continue;
        for (QWidget* widget : raised)
            widget->raise();
    }
}

bool FormWindow::inRaisedOrder(const QWidget& parent, const std::vector<QWidget*>& raised)
{
    const QObjectList& children = parent.children();
    std::size_t expected = raised.size();
    for (auto child = children.rbegin(); child != children.rend() && expected > 0; ++child) {
        if (!(*child)->isWidgetType())
            continue;
        if (*child != raised[expected - 1])
            return false;
        --expected;
    }
    return expected == 0;
}

void FormWindow::paintEvent(QPaintEvent*)
{
    if (!m_form)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), qtColor(m_form->backColor()));
    if (const QImage* image = QtPictureData::imageOf(m_form->picture()))
        painter.drawImage(m_client->mapTo(this, QPoint(0, 0)), *image);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides: its QueryUnload (told the user closes it) and Unload may keep it open.
    event->ignore();
    if (m_form)
        (void)m_form->userClose();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_applying || !m_form || !isVisible())
        return;
    // Only a real move: the form's own position in twips need not be whole pixels.
    const QPoint p = pos();
    if (p.x() != twipsToPixels(m_form->left()) || p.y() != twipsToPixels(m_form->top()))
        m_form->moveTo(pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutClient();
    // A window the screen holds less of than the form keeps the form's size:
    // it only shows part of it, with scroll bars. That is the program's
    // design; a size the user gave a sizable window is followed again when
    // they make it smaller (or the form would stay as large as the screen).
    if (m_applying || !m_form || !isVisible() || (showsPartOfTheForm() && !m_userSized))
        return;
    const int style = m_form->borderStyle();
    m_userSized = m_userSized || style == 2 || style == 5;
    // The client area the user gave the window, with the form's frame around it.
    const int frameWidth = m_form->frameWidth();
    const int frameHeight = m_form->frameHeight();
    if (this->width() != twipsToPixels(m_form->width() - frameWidth)
        || this->height() != twipsToPixels(m_form->height() - frameHeight))
        m_form->move(m_form->left(), m_form->top(), pixelsToTwips(this->width()) + frameWidth,
            pixelsToTwips(this->height()) + frameHeight);
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_form && m_form->isShown()
        && !m_form->isActive())
        m_form->activate();
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    WindowDragger::notePress(event->globalPosition().toPoint());
    if (m_form && m_form->onMouseDown)
        m_form->onMouseDown(mouseEventOf(event, scrolledBy()));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_form)
        return;
    if (m_form->onMouseUp)
        m_form->onMouseUp(mouseEventOf(event, scrolledBy()));
    if (rect().contains(event->position().toPoint()))
        m_form->userClick();
}

}
