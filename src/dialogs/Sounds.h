#pragma once

// The client's sounds: wave files of the test folder, played asynchronously
// (a new one is skipped while one plays; a missing file is silent).

#include <string>

namespace kv::ui {
class Platform;
}

namespace kv::dialogs {

class Sounds {
public:
    Sounds(ui::Platform& platform, const std::string& testFolder) : m_platform(&platform), m_folder(&testFolder) { }

    void message() { play("msg.wav"); }
    void correct() { play("cor.wav"); }
    void incorrect() { play("wro.wav"); }
    void close() { play("cli.wav"); }
    void start() { play("sta.wav"); }
    void next() { play("nex.wav"); }

private:
    void play(const char* file);

    ui::Platform* m_platform;
    const std::string* m_folder;
};

}
