#pragma once

#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

using PictureRenderer = std::function<void(QPainter &painter, const QRectF &bounds)>;

/// Paints a picture of `size` in the middle of `box`, on whole device pixels. `render` is called once for each `key`
/// and pixel size, with bounds in device pixels; `key` must say all else that the picture depends on.
void paintCachedPicture(
    QPainter &painter, const QRectF &box, QSizeF size, const QString &key, const PictureRenderer &render);

/// As `paintCachedPicture`, for a picture that `drawAhead` may have been asked for under `drawing(pixels)`. Its first
/// paint takes that drawing as it is rather than copying it: a large picture, such as a glow, then costs its frame
/// nothing but its paint. Otherwise `draw` makes it, in the same format.
void paintDrawnPicture(QPainter &painter, const QRectF &box, QSizeF size, const QString &key,
    const std::function<QString(QSize pixels)> &drawing, const std::function<QImage(QSize pixels)> &draw);

/// Starts `draw` on one of the drawing threads, unless `key` was drawn or asked for before: for a picture that a view
/// being built will paint, which can then take it, ready or nearly so, rather than draw it while the frame waits.
/// `draw` runs on another thread, so it must capture by value and use nothing that the main thread may change.
void drawAhead(const QString &key, std::function<QImage()> draw);

/// What `drawAhead` made of `key`, waiting if it is being drawn. Nothing if it was not asked for, or has not been
/// started, in which case the caller draws it (and the drawing threads leave it); taken once.
std::optional<QImage> takeDrawing(const QString &key);

/// Runs `work` on one of the drawing threads, after what was asked of them before: for work that the next frame would
/// otherwise do and that needs no answer. The same holds as for `draw`.
void workAhead(std::function<void()> work);

/// A drawing handed to a drawing thread for its owner alone, which takes it or lets it go: the picture of the text that
/// a view laid out will paint, drawn while the rest is laid out and painted. Such drawings are drawn in the order
/// asked, on a thread of their own, which loads the faces of the fonts that it draws in once for all of them.
class DrawingAhead {
public:
    /// `draw` runs on another thread, so it must capture by value and use nothing that the main thread may change.
    explicit DrawingAhead(std::function<QImage()> draw);
    /// Lets it go: it is not drawn if it has not been started.
    ~DrawingAhead();
    DrawingAhead(const DrawingAhead &) = delete;
    DrawingAhead &operator=(const DrawingAhead &) = delete;

    /// The picture, waiting if it is being drawn. Nothing if it has not been started, and then it never is; taken once.
    std::optional<QImage> take();

    struct Drawing;

private:
    std::shared_ptr<Drawing> m_drawing;
};

/// Makes the drawing threads, which would otherwise be made at the first `drawAhead`. A thread cannot be made while
/// another loads a library, so the program makes them before it loads any on another thread.
void startDrawingThreads();

QIcon renderedIcon(std::initializer_list<int> sides, const PictureRenderer &render);

/// The largest size with this height-to-width ratio that fits `box`.
QSizeF fittedSize(const QRectF &box, qreal aspect);
