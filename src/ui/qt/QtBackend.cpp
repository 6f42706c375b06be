#include "ui/qt/QtBackend.h"

#include "base/Path.h"
#include "ui/CaptionedControl.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/ListControl.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/OwnerDrawnControl.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/WebBrowser.h"
#include "ui/qt/ButtonPeer.h"
#include "ui/qt/FocusMarkStyle.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/FramePeer.h"
#include "ui/qt/LabelPeer.h"
#include "ui/qt/ListPeer.h"
#include "ui/qt/ListViewPeer.h"
#include "ui/qt/MenuPeer.h"
#include "ui/qt/OwnerDrawnPeer.h"
#include "ui/qt/PicturePeer.h"
#include "ui/qt/PictureLoader.h"
#include "ui/qt/QtFormPeer.h"
#include "ui/qt/QtText.h"
#include "ui/qt/RangePeer.h"
#include "ui/qt/ShapePeer.h"
#include "ui/qt/StatusBarPeer.h"
#include "ui/qt/TextBoxPeer.h"
#include "ui/qt/TimerPeer.h"
#include "ui/qt/ToolbarPeer.h"
#include "ui/qt/WebBrowserPeer.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QEventLoop>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace kv::ui::qt {

namespace {

// How often a waiting program lets the input waiter (the driver) act.
constexpr int kWaiterMilliseconds = 15;

// Qt's key to the Basic heritage's key code; 0 when it has none.
int keyCodeOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return keys::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return keys::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return keys::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::Return;
    case Qt::Key_Shift:
        return keys::Shift;
    case Qt::Key_Control:
        return keys::Control;
    case Qt::Key_Alt:
        return keys::Menu;
    case Qt::Key_Escape:
        return keys::Escape;
    case Qt::Key_Space:
        return keys::Space;
    case Qt::Key_PageUp:
        return keys::PageUp;
    case Qt::Key_PageDown:
        return keys::PageDown;
    case Qt::Key_End:
        return keys::End;
    case Qt::Key_Home:
        return keys::Home;
    case Qt::Key_Left:
        return keys::Left;
    case Qt::Key_Up:
        return keys::Up;
    case Qt::Key_Right:
        return keys::Right;
    case Qt::Key_Down:
        return keys::Down;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return keys::Delete;
    default:
        return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= kAltMask;
    return shift;
}

std::unique_ptr<ControlPeer> makePeer(QtBackend& backend, Control& control)
{
    switch (control.kind()) {
    case ControlKind::Label:
        return std::make_unique<LabelPeer>(backend, static_cast<Label&>(control));
    case ControlKind::TextBox:
        return std::make_unique<TextBoxPeer>(backend, static_cast<TextBox&>(control));
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
        return std::make_unique<ButtonPeer>(backend, static_cast<CaptionedControl&>(control));
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
        return std::make_unique<ListPeer>(backend, static_cast<ListControl&>(control));
    case ControlKind::PictureBox:
    case ControlKind::Image:
        return std::make_unique<PicturePeer>(backend, control);
    case ControlKind::Shape:
    case ControlKind::Line:
        return std::make_unique<ShapePeer>(backend, control);
    case ControlKind::ScrollBar:
    case ControlKind::Slider:
        return std::make_unique<RangePeer>(backend, control);
    case ControlKind::Timer:
        return std::make_unique<TimerPeer>(static_cast<Timer&>(control));
    case ControlKind::ListView:
        return std::make_unique<ListViewPeer>(backend, static_cast<ListView&>(control));
    case ControlKind::Menu:
        return std::make_unique<MenuPeer>(backend, static_cast<Menu&>(control));
    case ControlKind::Toolbar:
        return std::make_unique<ToolbarPeer>(backend, static_cast<Toolbar&>(control));
    case ControlKind::StatusBar:
        return std::make_unique<StatusBarPeer>(backend, static_cast<StatusBar&>(control));
    case ControlKind::WebBrowser:
        return std::make_unique<WebBrowserPeer>(backend, static_cast<WebBrowser&>(control));
    case ControlKind::Frame:
        return std::make_unique<FramePeer>(backend, static_cast<Frame&>(control));
    case ControlKind::OwnerDrawn:
        return std::make_unique<OwnerDrawnPeer>(backend, static_cast<OwnerDrawnControl&>(control));
    }
    return nullptr;
}

// The program's application object: every key event goes to the forms'
// key handling once, before Qt delivers it (and offers it to parents).
class KeyRoutingApplication : public QApplication {
public:
    KeyRoutingApplication(int& argc, char** argv) : QApplication(argc, argv) { }
    QtBackend* backend { nullptr };

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (backend && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
            if (auto* widget = qobject_cast<QWidget*>(receiver); widget && backend->routeKey(widget, static_cast<QKeyEvent*>(event)))
                return true;
        }
        return QApplication::notify(receiver, event);
    }
};

}

QtBackend::QtBackend(std::unique_ptr<QApplication> application)
    : m_application(std::move(application)), m_platform(m_metrics)
{
    m_started.start();
    m_waiterTimer = new QTimer(this);
    m_waiterTimer->setInterval(kWaiterMilliseconds);
    connect(m_waiterTimer, &QTimer::timeout, this, [this] { serveWaiter(); });
    if (auto* routing = dynamic_cast<KeyRoutingApplication*>(QCoreApplication::instance()))
        routing->backend = this;
    else
        qApp->installEventFilter(this);  // an application object of the caller's own
    // The font database's functions may be called from any thread.
    try {
        m_fontWarmUp = std::thread([] { (void)QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to be had: the first text laid out fills the database.
    }
}

void QtBackend::waitForFonts()
{
    if (m_fontWarmUp.joinable())
        m_fontWarmUp.join();
}

QtBackend::~QtBackend()
{
    waitForFonts();
    if (auto* routing = dynamic_cast<KeyRoutingApplication*>(QCoreApplication::instance()); routing && routing->backend == this)
        routing->backend = nullptr;
    else if (qApp)
        qApp->removeEventFilter(this);
    delete m_waiterTimer;
    m_waiterTimer = nullptr;
    // Windows left over are deleted before the application object goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<FormPeer> QtBackend::createFormPeer(Form& form)
{
    return std::make_unique<QtFormPeer>(*this, form);
}

std::unique_ptr<ControlPeer> QtBackend::createControlPeer(Control& control)
{
    return makePeer(*this, control);
}

bool QtBackend::canRaiseWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

FormWindow* QtBackend::windowOf(const Form& form)
{
    auto* peer = dynamic_cast<QtFormPeer*>(form.peer());
    return peer ? peer->window() : nullptr;
}

QWidget* QtBackend::parentWidgetFor(const Control& control)
{
    if (Control* container = control.container()) {
        if (auto* peer = dynamic_cast<QtControlPeer*>(container->peer())) {
            peer->makePendingWidget();
            if (peer->widget())
                return peer->widget();
        }
    }
    FormWindow* window = windowOf(control.form());
    return window ? window->client() : nullptr;
}

int QtBackend::loopDepth() const
{
    return static_cast<int>(m_modalLoops.size()) + (m_mainLoop ? 1 : 0);
}

void QtBackend::serveWaiter()
{
    InputWaiter* waiter = inputWaiter();
    if (!waiter)
        return;
    // Once per loop level: a step that opens a modal window serves that window
    // from inside its own call, one level deeper.
    const int depth = loopDepth();
    if (!m_waiterCalls.empty() && m_waiterCalls.back() >= depth)
        return;
    m_waiterCalls.push_back(depth);
    waiter->programWaits();
    m_waiterCalls.pop_back();
}

void QtBackend::serveWaiterSoon()
{
    // Posted: the call comes from inside the waiter, which is served once per loop level.
    QTimer::singleShot(0, this, [this] { serveWaiter(); });
}

void QtBackend::runModalLoop(Form& form)
{
    if (!form.isShown())
        return;
    if (FormWindow* window = windowOf(form); window && window->windowModality() != Qt::ApplicationModal) {
        // The form is shown before it becomes modal; Qt takes a new modality only on showing.
        window->hide();
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        if (canRaiseWindows())
            window->raise();
        window->activateWindow();
    }
    QEventLoop loop;
    m_modalLoops.push_back({ &form, &loop });
    m_waiterTimer->start();
    // The program waits from the moment the loop runs: the waiter is served
    // then, not only at the timer's first tick.
    QTimer::singleShot(0, &loop, [this] { serveWaiter(); });
    if (form.isShown())
        loop.exec();
    std::erase_if(m_modalLoops, [&](const ModalLoop& entry) { return entry.loop == &loop; });
    if (loopDepth() == 0)
        m_waiterTimer->stop();
}

void QtBackend::endModalLoop(Form& form)
{
    for (const ModalLoop& entry : m_modalLoops) {
        if (entry.form == &form)
            entry.loop->quit();
    }
}

int QtBackend::runMainLoop()
{
    m_quitAsked = false;
    QEventLoop loop;
    m_mainLoop = &loop;
    m_waiterTimer->start();
    QTimer::singleShot(0, &loop, [this] { serveWaiter(); });
    // With no form shown there is nothing to wait for.
    QTimer::singleShot(0, this, [this] { windowHidden(); });
    const int status = loop.exec();
    m_mainLoop = nullptr;
    if (loopDepth() == 0)
        m_waiterTimer->stop();
    return m_quitAsked ? m_quitStatus : status;
}

void QtBackend::quit(int status)
{
    m_quitStatus = status;
    m_quitAsked = true;
    if (m_mainLoop)
        m_mainLoop->exit(status);
}

void QtBackend::windowHidden()
{
    // Decided once the hiding is done: the form marks itself hidden around its peer's call.
    QTimer::singleShot(0, this, [this] {
        if (!m_mainLoop)
            return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<FormWindow*>(widget) && widget->isVisible())
                return;
        }
        m_mainLoop->exit(0);
    });
}

void QtBackend::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::wait(double seconds)
{
    if (seconds <= 0) {
        processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

std::int64_t QtBackend::milliseconds() const
{
    return m_started.elapsed();
}

base::Result<Picture> QtBackend::loadPicture(const std::string& path)
{
    return PictureLoader::load(path);
}

base::Status QtBackend::saveSnapshot(Form& form, const std::string& pngPath)
{
    FormWindow* window = windowOf(form);
    if (!window)
        return base::Status::failure("The window " + form.scriptName() + " is not loaded.");
    // Pending layout and painting first, so the picture shows the window as it stands.
    QCoreApplication::processEvents();
    const QPixmap picture = window->grab();
    const QString file = QString::fromStdString(base::localPath(pngPath).string());
    if (picture.isNull() || !picture.save(file, "PNG"))
        return base::Status::failure("The snapshot could not be written to " + pngPath + ".");
    return {};
}

bool QtBackend::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    // A key the receiver ignores is offered to its parents: handle it once.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key == m_lastKey && key->timestamp() == m_lastKeyTime && widget != m_lastKeyReceiver)
        return false;
    m_lastKey = key;
    m_lastKeyTime = key->timestamp();
    m_lastKeyReceiver = widget;
    return routeKey(widget, key);
}

bool QtBackend::routeKey(QWidget* receiver, QKeyEvent* event)
{
    auto* window = dynamic_cast<FormWindow*>(receiver->window());
    if (!window || !window->isVisible())
        return false;
    Form& form = window->form();
    const int code = keyCodeOf(event->key());
    const int shift = shiftOf(event->modifiers());
    const QString text = event->text();
    char character = 0;
    if (text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const std::string system = systemText(text);
        if (system.size() == 1 && system != "?" && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
            character = system[0];
        else if (text == QStringLiteral("?"))
            character = '?';
    }

    if (event->type() == QEvent::KeyRelease) {
        if (event->isAutoRepeat())
            return false;
        if (code != 0)
            form.keyUp(code, shift);
        return false;
    }

    // Tab and Enter inside a page belong to the page (its own links and fields); it
    // hands the focus on to the window's next control when tabbed past its end.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter) {
        for (QWidget* w = receiver; w && w != window; w = w->parentWidget())
            if (w->property(WebBrowserPeer::kPageTakesKeysProperty).toBool())
                return false;
    }
    if (code != 0 && form.keyDown(code, shift))
        return true;
    // Alt and a letter that no access key took types nothing into a text box:
    // Qt would put the letter into the student's answer.
    if ((event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) && !text.isEmpty()
        && text.at(0).isPrint()
        && (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver) || qobject_cast<QTextEdit*>(receiver)))
        return true;
    if (character == 0)
        return false;
    const char remaining = form.keyPress(character);
    if (remaining == 0)
        return true;
    if (remaining != character) {
        // A KeyPress handler changed the character: type the new one instead.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            edit->insert(qtText(std::string(1, remaining)));
            emit edit->textEdited(edit->text());
            return true;
        }
    }
    return false;
}

namespace {

// Qt ends the program when it finds no display; say so instead and let the caller decide.
bool displayReachable()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const std::string platform = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    if (platform.starts_with("xcb"))
        return set("DISPLAY");
    if (platform.starts_with("wayland"))
        return set("WAYLAND_DISPLAY");
    if (!platform.empty())
        return true;  // offscreen, vnc, ... need no display
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}

std::unique_ptr<ui::Backend> createQtBackend(int& argc, char** argv)
{
    if (!QApplication::instance() && !displayReachable())
        return nullptr;
    // The browser engine refuses to start for the superuser inside its sandbox
    // and ends the whole program; run it without one there, as it asks.
    if (::geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
        ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance()) {
        // The browser engine shares the window system's GL contexts; this must come first.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        application = std::make_unique<KeyRoutingApplication>(argc, argv);
        // A window system without OpenGL (the off-screen one) makes no shared
        // context; the browser engine then draws its pages in software, which
        // it must be told before its first page.
        const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        if (!shared || !shared->isValid())
            ::setenv("QT_QUICK_BACKEND", "software", 0);
    }
    FontMapper::installSubstitutions();
    QApplication::setFont(FontMapper::qtFont(Font {}));
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusMarkStyle());
    return std::make_unique<QtBackend>(std::move(application));
}

}
