#pragma once

// The forms runtime shown with Qt widgets: frameless top-level windows moved
// by their drawn title bars, every control kind as a real widget, modal loops
// that nest (QEventLoop), timers, pictures, fonts mapped to the installed
// metric-compatible faces, and the desktop services of QtPlatform.

#include "ui/Backend.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/QtTextMetrics.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <thread>
#include <vector>

class QApplication;
class QEventLoop;
class QKeyEvent;
class QTimer;
class QWidget;

namespace kv::ui::qt {

class FormWindow;

class QtBackend : public QObject, public Backend {
public:
    // `application` is the program's QApplication (owned from here on; may be null
    // when the caller keeps one of its own).
    explicit QtBackend(std::unique_ptr<QApplication> application);
    ~QtBackend() override;
    // Waits until the font database is filled and its thread has ended (the
    // destructor does it too; a backend kept to the end of the process, as a
    // test's is, calls it so that no thread outlives the program's end).
    void waitForFonts();

    std::string name() const override { return "qt"; }
    std::unique_ptr<FormPeer> createFormPeer(Form& form) override;
    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override;
    void runModalLoop(Form& form) override;
    void endModalLoop(Form& form) override;
    int runMainLoop() override;
    void quit(int status) override;
    void processEvents() override;
    void wait(double seconds) override;
    std::int64_t milliseconds() const override;
    bool isSynchronous() const override { return false; }
    void serveWaiterSoon() override;
    const TextMetrics& textMetrics() const override { return m_metrics; }
    base::Result<Picture> loadPicture(const std::string& path) override;
    Platform& platform() override { return m_platform; }
    base::Status saveSnapshot(Form& form, const std::string& pngPath) override;

    // The window of a loaded form; null when it has none.
    static FormWindow* windowOf(const Form& form);
    // Where a control's widget belongs: its container's widget, else the form's client area.
    static QWidget* parentWidgetFor(const Control& control);
    // A form's window was hidden: the main loop ends when none is shown.
    void windowHidden();
    // A key for a widget: the form's key handling first (KeyDown with Tab,
    // Enter, Escape and access keys, KeyPress); true when it used the key up.
    bool routeKey(QWidget* receiver, QKeyEvent* event);
    // Whether windows can be raised (not on the offscreen platform, which only complains).
    static bool canRaiseWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void serveWaiter();
    int loopDepth() const;

    std::unique_ptr<QApplication> m_application;
    // Fills the font database (the system's fonts listed) while the program
    // does its first work; the first text laid out waits for it only if it
    // comes sooner. Ended before the application object goes.
    std::thread m_fontWarmUp;
    QtTextMetrics m_metrics;
    QtPlatform m_platform;
    QElapsedTimer m_started;
    struct ModalLoop {
        Form* form;
        QEventLoop* loop;
    };
    std::vector<ModalLoop> m_modalLoops;
    QEventLoop* m_mainLoop { nullptr };
    int m_quitStatus { 0 };
    bool m_quitAsked { false };
    QTimer* m_waiterTimer { nullptr };
    std::vector<int> m_waiterCalls;  // loop depths of the input waiter's calls in progress
    const QKeyEvent* m_lastKey { nullptr };
    unsigned long m_lastKeyTime { 0 };
    const QWidget* m_lastKeyReceiver { nullptr };
};

}
