#pragma once

#include "Design/Engine/Stack.h"

namespace ui {

/// The outermost element: where the kit's layout meets Qt's, and where Tab moves the focus.
class Host : public Pile {
public:
    explicit Host(QWidget *parent);
    ~Host() override;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void layoutRequested() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layOutAll();

    Watcher m_layout;
    QSize m_announcedSize;
};

} // namespace ui
