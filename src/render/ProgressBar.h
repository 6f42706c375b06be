#pragma once

// The test client's progress bar `ProgressBar`: Min, Max and Value; always
// 2460 x 165 twips; the bar grows from the left in proportion to Value / Max.

#include "render/ProgressBarLayout.h"
#include "ui/OwnerDrawnControl.h"

namespace kv::render {

class ProgressBar : public ui::OwnerDrawnControl {
public:
    ProgressBar(ui::Form& form, std::string name, int index = -1);

    const ProgressBarLayout& layout() const { return m_layout; }
    void setMin(int min);
    void setMax(int max);
    void setValue(double value);

    void paint(ui::Surface& surface) override;
    const ui::PropertyTable& properties() const override;
    std::string typeName() const override { return "ProgressBar"; }

private:
    ProgressBarLayout m_layout;
};

}
