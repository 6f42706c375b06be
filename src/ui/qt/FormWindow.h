#pragma once

// The top-level window of a form: frameless for BorderStyle 0 (the programs'
// own windows draw their title bars), with the form's colour and picture, a
// client area holding the controls and, when the form has menus, a menu bar.

#include <QPointer>
#include <QWidget>

#include <vector>

class QMenuBar;
class QScrollArea;

namespace kv::ui {
class Form;
}

namespace kv::ui::qt {

class QtBackend;

class FormWindow : public QWidget {
public:
    FormWindow(QtBackend& backend, Form& form);
    ~FormWindow() override;

    Form& form() const { return *m_form; }
    // Where the controls live (below the menu bar, when there is one).
    QWidget* client() const { return m_client; }
    QMenuBar* menuBar();
    bool hasMenuBar() const { return m_menuBar != nullptr; }

    // Applies the form's state to the window.
    void applyGeometry();
    void applyFlags();
    void applyLook();
    // Restacks the controls' widgets: graphical controls (labels, images,
    // shapes, lines) behind windowed ones, each group in the form's z-order.
    void restack();
    // The form is gone: the window no longer reports to it.
    void detach() { m_form = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Watches the controls of a window that shows part of its form.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutClient();
    // The room the screen leaves for the window's client area (its frame
    // taken off, as far as the window system tells it); empty when unknown.
    QSize roomOnScreen() const;
    // Whether the window shows less than the form's design because that does
    // not fit the screen: the client area is then a scrolled view of the
    // form's design, whose layout stays as it is.
    bool showsPartOfTheForm() const;
    // How far the client area is scrolled: none unless it shows part of the form.
    QPoint scrolledBy() const;
    // Whether `parent`'s last child widgets are `raised`, in that order.
    static bool inRaisedOrder(const QWidget& parent, const std::vector<QWidget*>& raised);

    QtBackend* m_backend;
    Form* m_form;
    QWidget* m_client;
    QMenuBar* m_menuBar { nullptr };
    QScrollArea* m_scroller { nullptr };  // made the first time the form does not fit the screen
    QSize m_formSize;  // the client size of the form's design, menu bar included
    bool m_largerThanScreen { false };
    bool m_reachPending { false };  // the controls moved: the view's reach is measured again  // the design was cut down to the screen
    bool m_applying { false };
    // The user has sized this (sizable) window: it follows their sizes from
    // then on, even after one was larger than the screen could show.
    bool m_userSized { false };
};

}
