#pragma once

#include "Design/Engine/Element.h"

namespace ui {

/// A widget that follows the text settings of the views around it: so far, their character limit.
class FollowsTextStyle {
public:
    virtual ~FollowsTextStyle() = default;
    virtual void setTextStyle(const TextStyle &style) = 0;
};

/// An ordinary widget among the kit's elements.
class Embedded final : public Element {
public:
    Embedded(Element *parent, const std::function<QWidget *(Element &)> &make);

private:
    Extent measureWidth() override;
    Extent measureHeight(int width) override;
    void arrange(QRect bounds) override;
    void textStyleChanged() override;
    void inkChanged() override;
    bool event(QEvent *event) override;

    QWidget *m_widget = nullptr;
};

} // namespace ui
