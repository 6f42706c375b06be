#pragma once

// The contract between the web-browser control's peer and the browser
// engine, which lives in a plugin of its own (ui/qt/engine) so that no
// program links the engine or starts it before a page is shown. The peer
// loads the plugin on the first navigation and talks to it only through
// these interfaces, in Qt's own types.

#include <QString>
#include <QUrl>
#include <QtPlugin>

class QWidget;

namespace kv::ui::qt {

// What the engine reports back to the peer.
class BrowserEngineHost {
public:
    virtual ~BrowserEngineHost() = default;
    // The page asks to go elsewhere (a link, a form submission); false stops it.
    virtual bool navigationRequested(const QString& address) = 0;
    // A page has finished loading. `page` is a JSON object: title, html (the
    // body's outer HTML), hasForm, action, method and fields (the first
    // form's elements: name, type, value, checked).
    virtual void pageFinished(bool ok, const QString& address, const QString& page) = 0;
    // The student changed the first form: `fields` as a JSON array.
    virtual void fieldsChanged(const QString& fields) = 0;
};

class BrowserEngine {
public:
    virtual ~BrowserEngine() = default;
    // The engine's view, a child of the parent given at creation.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    // Runs a script in the page (results are not waited for).
    virtual void runScript(const QString& script) = 0;
    // Prints the page: to the PDF file when one is named, else through the print dialog.
    virtual void print(const QString& pdfPath) = 0;
};

class BrowserEngineFactory {
public:
    virtual ~BrowserEngineFactory() = default;
    virtual BrowserEngine* create(QWidget* parent, BrowserEngineHost& host) = 0;
};

}

#define KV_BROWSER_ENGINE_IID "kv.ui.qt.BrowserEngineFactory/1"
Q_DECLARE_INTERFACE(kv::ui::qt::BrowserEngineFactory, KV_BROWSER_ENGINE_IID)
