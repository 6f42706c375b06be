#include "dialogs/PictureAnswerWindows.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/InputRules.h"
#include "dialogs/frmDragAndDrop.h"
#include "dialogs/frmHotSpot.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"

#include <memory>

namespace kv::dialogs {

namespace {

constexpr std::size_t kHotSpotParts = 5;
constexpr std::size_t kObjectParts = 5;
constexpr std::size_t kFirstObjectPart = 2;

int twipsOf(const std::string& part)
{
    return static_cast<int>(base::roundHalfEven(base::valueOf(InputRules::partText(part))));
}

}

PictureAnswerWindows::PictureAnswerWindows(ui::Desktop& desktop, DialogSettings& settings, base::Random& random,
                                           QuestionContext context)
    : m_desktop(&desktop), m_settings(&settings), m_random(&random), m_context(std::move(context))
{
}

std::optional<std::string> PictureAnswerWindows::operator()(std::string_view kind,
                                                            const std::vector<std::string>& parts) const
{
    if (base::equalsNoCase(kind, "HotSpot"))
        return askHotSpot(parts);
    if (base::equalsNoCase(kind, "DragAndDrop"))
        return askDragAndDrop(parts);
    return std::nullopt;
}

std::optional<ui::Picture> PictureAnswerWindows::picture(std::string_view part) const
{
    const std::string name = InputRules::partText(part);
    if (name.empty())
        return std::nullopt;
    auto loaded = m_desktop->backend().loadPicture(base::joinPath(m_settings->testFolder, name));
    if (!loaded || loaded.value().isEmpty())
        return std::nullopt;
    return loaded.value();
}

std::string PictureAnswerWindows::typedAnswer() const
{
    return m_context.typedAnswer ? m_context.typedAnswer() : std::string();
}

std::optional<std::string> PictureAnswerWindows::askHotSpot(const std::vector<std::string>& parts) const
{
    if (parts.size() < kHotSpotParts)
        return std::nullopt;
    const std::optional<ui::Picture> image = picture(parts[0]);
    if (!image)
        return std::nullopt;
    base::Random* random = m_random;
    auto window = std::make_unique<frmHotSpot>(*m_desktop, *m_settings, [random] { return random->between(1, 254); });
    window->prepare(*image, ui::Rect { twipsOf(parts[1]), twipsOf(parts[2]), twipsOf(parts[3]), twipsOf(parts[4]) });
    window->lblPrevAnswer.setCaption(typedAnswer());
    window->showModal();
    const std::string answer = window->answer();
    window->unload();
    return answer;
}

std::optional<std::string> PictureAnswerWindows::askDragAndDrop(const std::vector<std::string>& parts) const
{
    // Only whole object descriptions count; a request without any has nothing to move.
    const std::size_t objects = parts.size() < kFirstObjectPart
        ? 0
        : std::min<std::size_t>(frmDragAndDrop::kMaxObjects, (parts.size() - kFirstObjectPart) / kObjectParts);
    if (objects == 0)
        return std::nullopt;
    const std::optional<ui::Picture> background = picture(parts[0]);
    if (!background)
        return std::nullopt;
    std::vector<ui::Picture> images;
    for (std::size_t i = 0; i < objects; ++i) {
        std::optional<ui::Picture> image = picture(parts[kFirstObjectPart + i * kObjectParts]);
        if (!image)
            return std::nullopt;
        images.push_back(*image);
    }

    auto window = std::make_unique<frmDragAndDrop>(*m_desktop, *m_settings);
    window->prepare(*background);
    window->setGrid(twipsOf(parts[1]));
    for (std::size_t i = 0; i < objects; ++i) {
        const std::size_t at = kFirstObjectPart + i * kObjectParts;
        frmDragAndDrop::ObjectRow row { InputRules::partText(parts[at]), InputRules::partText(parts[at + 1]),
                                        InputRules::partText(parts[at + 2]), InputRules::partText(parts[at + 3]),
                                        InputRules::partText(parts[at + 4]) };
        window->addObject(row, images[i]);
    }
    if (m_context.questionText)
        window->setQuestionText(m_context.questionText());
    window->lblPrevAnswer.setCaption(typedAnswer());
    window->showModal();
    const std::string answer = window->answer();
    window->unload();
    return answer;
}

}
