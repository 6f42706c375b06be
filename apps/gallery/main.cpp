// kvgallery: shows every control kind of the forms runtime, or, with the
// argument "dialogs", a message box and two yes/no prompts whose answers it
// prints. Takes the runtime's options (--platform, --drive, --seed) first.

#include "GalleryForm.h"
#include "dialogs/MessageDialogs.h"
#include "ui/headless/Application.h"

#include <iostream>

namespace {

int runDialogs(kv::ui::Application& app, const std::string& folder)
{
    kv::dialogs::DialogSettings settings;
    settings.testFolder = folder;
    settings.dialogTitle = "KV Gallery";
    kv::dialogs::MessageDialogs dialogs(app.desktop(), settings);
    dialogs.ShowMessageBox("Welcome to the gallery.\r\nThis message has two lines.", 0, "Message");
    std::string first = dialogs.AskYesNo("Do you want to go on?", 0, "Question");
    std::cout << "first answer: " << first << std::endl;
    std::string second = dialogs.AskYesNo("Are you sure?", 0, "");
    std::cout << "second answer: " << second << std::endl;
    return 0;
}

int runGallery(kv::ui::Application& app)
{
    kv::gallery::GalleryForm form(app.desktop());
    form.showModal();
    std::cout << "gallery closed" << std::endl;
    return 0;
}

}

int main(int argc, char** argv)
{
    kv::ui::Application app(argc, argv, kv::ui::kProgramQtBackend);
    return app.exec([&] {
        const auto& args = app.arguments();
        if (!args.empty() && args[0] == "dialogs")
            return runDialogs(app, args.size() > 1 ? args[1] : std::string());
        return runGallery(app);
    });
}
