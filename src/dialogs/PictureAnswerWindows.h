#pragma once

// The picture requests of AskInput: "HotSpot" opens frmHotSpot, "DragAndDrop"
// opens frmDragAndDrop, each loaded afresh for the request with its pictures
// from the test folder. Callable as InputDialogs::pictureWindow: gives the
// window's answer, or nothing when the request cannot be shown (a picture
// that does not load, too few parts, no object to move).
//
// Descriptions (positions and sizes in twips from the picture's corner):
//   HotSpot:      picture, left, top, width, height
//   DragAndDrop:  background picture, grid step in pixels, then for each
//                 object (at most 8): picture, start left, start top,
//                 target left, target top

#include "base/Random.h"
#include "dialogs/DialogSettings.h"
#include "ui/Picture.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Desktop;
}

namespace kv::dialogs {

class PictureAnswerWindows {
public:
    // What the windows learn of the current question; either may be empty.
    struct QuestionContext {
        std::function<std::string()> questionText;  // the question's text
        std::function<std::string()> typedAnswer;   // the answer already typed for it
    };

    PictureAnswerWindows(ui::Desktop& desktop, DialogSettings& settings, base::Random& random,
                         QuestionContext context = {});

    std::optional<std::string> operator()(std::string_view kind, const std::vector<std::string>& parts) const;

private:
    std::optional<std::string> askHotSpot(const std::vector<std::string>& parts) const;
    std::optional<std::string> askDragAndDrop(const std::vector<std::string>& parts) const;
    std::optional<ui::Picture> picture(std::string_view part) const;
    std::string typedAnswer() const;

    ui::Desktop* m_desktop;
    DialogSettings* m_settings;
    base::Random* m_random;
    QuestionContext m_context;
};

}
