/*
 * Reads an image file on a worker, decodes it and shows it fitted, zoomed and captioned, or a
 * notice if it cannot be decoded. A change of path runs the model's `load`, which puts its result
 * into `picture`, and the view is built from that property. For an animation a second task then
 * steps `frame`, and `shownImage` combines the two properties into what is drawn. The play task
 * must be stopped before `picture` changes, because its index belongs to the old list of frames.
 */
#include "Screens/Viewer/ImagePreview.h"

#include "Core/Clock.h"
#include "Core/TaskSlot.h"
#include "Core/Worker.h"
#include "Design/Kit.h"
#include "Platform/Files.h"
#include "Services/Documents/ImageFile.h"

using namespace ui;

namespace {

// At zoom 1 a large image is shrunk into this box. `mostKeptPixels` is 3.6 times the box each way,
// so the two belong together.
constexpr QSizeF fittedBox(780, 580);
/// Sharp at the largest zoom on a dense screen. More would only cost memory, and time at each step of the zoom.
constexpr QSize mostKeptPixels(2808, 2088);
// 512 MiB. The shift is done in int, which still holds it; 2048 << 20 would overflow.
constexpr qint64 mostFileBytes = 512 << 20;
/// A long animation plays as far as this goes, and then from its start again.
constexpr qint64 mostAnimationBytes = 160 << 20;

struct Picture {
    QImage image;
    QSize originalSize;
    /// Of an animation, the first of which is `image`.
    QList<ImageFrame> frames;

    // Compares identity and not pixels: copies of one image are equal, two decodings of the same
    // file are not. Null images share the key 0, so two failed reads are equal.
    bool operator==(const Picture &other) const { return image.cacheKey() == other.image.cacheKey(); }
};

// Runs on a worker, so it touches nothing but its argument. An empty Picture stands for a file
// that could not be decoded.
Picture readPicture(const QString &path)
{
    const QByteArray bytes = readFile(path, mostFileBytes);
    const QImage image = decodeImage(bytes);
    if (image.isNull())
        return {};
    QList<ImageFrame> frames = decodeFrames(bytes, mostKeptPixels, mostAnimationBytes);
    // A single frame is a still picture. Clearing the list here means that a non-empty one has at
    // least two frames to play.
    if (frames.size() < 2)
        frames.clear();
    if (image.size().boundedTo(mostKeptPixels) == image.size())
        return {frames.isEmpty() ? image : frames.first().image, image.size(), frames};
    // 5616 × 2088 is kept as 2808 × 1044, but `originalSize` stays 5616 × 2088 for the caption and
    // the layout.
    return {frames.isEmpty() ? image.scaled(mostKeptPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : frames.first().image,
        image.size(), frames};
}

class ImagePreviewModel {
public:
    /// None until the first read has ended. Its image is null if the last one failed.
    QProperty<std::optional<Picture>> picture;
    /// The frame of an animation that is showing.
    QProperty<qsizetype> frame{0};

    // Call it only once `picture` has a value. An index past the last frame gives a null image.
    QImage shownImage() const
    {
        const Picture &shown = *picture.value();
        return shown.frames.isEmpty() ? shown.image : shown.frames.value(frame).image;
    }

    void load(const QString &path) { m_load.start(read(path)); }

private:
    Task<> read(QString path)
    {
        // Stopped before the wait, so the old picture rests on its current frame while the new one
        // is decoded.
        m_playing.cancel();
        // An exception on the worker ends up as a Picture with a null image, which the view shows
        // as a failure.
        const Picture read = (co_await attempt(onWorker([path] { return readPicture(path); }))).value_or(Picture());
        // Reset before `picture` is set, so that a new animation is not first shown at the old
        // one's index.
        frame = 0;
        picture = read;
        if (!read.frames.isEmpty())
            m_playing.start(play(read.frames));
    }

    // Runs until it is cancelled. The list is taken by value because it has to last across the
    // waits, and it must not be empty, or the remainder below would divide by zero.
    Task<> play(QList<ImageFrame> frames)
    {
        for (;;) {
            co_await sleepFor(std::chrono::milliseconds(frames.at(frame).milliseconds));
            frame = (frame + 1) % frames.size();
        }
    }

    TaskSlot m_load, m_playing;
};

QSize shownSize(QSizeF size, double zoom)
{
    // The 1.0 keeps small images from being enlarged at zoom 1. An image of 1560 × 580 gets
    // min(0.5, 1, 1) and is shown at 780 × 290.
    const double fit = std::min({fittedBox.width() / size.width(), fittedBox.height() / size.height(), 1.0});
    // A very thin image could round to a side of 0, so at least one pixel is kept each way.
    return (size * fit * zoom).toSize().expandedTo({1, 1});
}

View imageCard(const Picture &picture, const Bound<QImage> &shown, const Number &zoom)
{
    // A function and not a value, so that the current zoom is read whenever the size is asked for.
    const auto size = [=] { return shownSize(picture.originalSize, zoom()); };
    const QString caption = u"%1 × %2 px"_s.arg(picture.originalSize.width()).arg(picture.originalSize.height());
    return column({
                      image(shown, Scaling::Fill)
                          .frame([=] { return size().width(); }, [=] { return size().height(); })
                          .clipped(Theme::Radius::medium)
                          .accessibleName(text("图片预览", "Image Preview"))
                          .underlay(rectangle(Theme::surface, Theme::Radius::medium).shadow(Theme::cardShadow, 12, 4)),
                      label(caption).font(Theme::Type::footnote).color(Theme::muted).fixedWidth(),
                  })
        .align(Align::Center)
        .spacing(Theme::Space::medium)
        .padding(Theme::Space::wide);
}

View pictureOrFailure(const ImagePreviewModel *model, const Picture &picture, const Number &zoom)
{
    if (!picture.image.isNull())
        return scrollBothWays(imageCard(picture, [model] { return model->shownImage(); }, zoom));
    return emptyState({
        .icon = u"photo.badge.exclamationmark"_s,
        .title = text("无法预览此图片", "Unable to Load Image"),
        .subtitle = text(
            "文件可能已损坏或格式不受图片解码器支持。", "The file may be corrupted or in an unsupported image format."),
    });
}

} // namespace

View plexoraImagePreviewView(Text path, Number zoom)
{
    return [=] {
        // The closures hold plain pointers to the model, so it has to live as long as the view,
        // which is handed the ownership at the end.
        const auto owner = std::make_shared<ImagePreviewModel>();
        const auto load = [=, model = owner.get()] { model->load(path()); };
        load();
        const auto shown = [=, model = owner.get()](
                               const Picture &picture) { return pictureOrFailure(model, picture, zoom); };
        // The spinner shows only before the first read ends, as `picture` is not set back to none
        // afterwards.
        return layers({whenSome(owner->picture, shown, spinner(Theme::Size::paneSpinner))})
            .fill()
            .background(Theme::listPane.opacity(0.6))
            .onChange(path, load)
            .owning(owner);
    };
}
