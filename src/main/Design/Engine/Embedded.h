#pragma once

#include "Design/Engine/Element.h"

namespace ui {

/// An ordinary widget among the kit's elements.
class Embedded final : public Element {
public:
    Embedded(Element *parent, const std::function<QWidget *(Element &)> &make);

private:
    Extent measureWidth() override;
    Extent measureHeight(int width) override;
    void arrange(QRect bounds) override;
    void inkChanged() override;
    bool event(QEvent *event) override;

    QWidget *m_widget = nullptr;
};

} // namespace ui
