#pragma once

// The browser engine plugin: Qt WebEngine behind the BrowserEngine contract.
// Built as a module of its own and loaded by the web-browser control's peer
// on the first page, so that only a program that shows a page loads it.

#include "ui/qt/BrowserEngine.h"

#include <QObject>

namespace kv::ui::qt {

class WebEnginePlugin : public QObject, public BrowserEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KV_BROWSER_ENGINE_IID)
    Q_INTERFACES(kv::ui::qt::BrowserEngineFactory)

public:
    BrowserEngine* create(QWidget* parent, BrowserEngineHost& host) override;
};

}
