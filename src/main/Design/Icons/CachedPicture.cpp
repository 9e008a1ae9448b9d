#include "Design/Icons/CachedPicture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {
enum class DrawingState { waiting, drawing, done, given };
} // namespace

struct DrawingAhead::Drawing {
    std::function<QImage()> draw;
    DrawingState state = DrawingState::waiting;
    QImage image;
};

namespace {

QPixmap rendered(QSize pixels, const PictureRenderer &render)
{
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, picture.rect());
    painter.end();
    return picture;
}

/// Pictures drawn ahead on threads of their own: a view asks for them as it is built, and its first paint, some
/// milliseconds later, takes them. Guarded, since the threads share it.
class Drawings {
    using State = DrawingState;
    using Drawing = DrawingAhead::Drawing;

public:
    static Drawings &shared()
    {
        // Never destroyed, as a thread may still be drawing when the application ends.
        static auto *drawings = new Drawings;
        return *drawings;
    }

    void add(const QString &key, std::function<QImage()> draw)
    {
        {
            const std::scoped_lock lock(m_lock);
            if (m_asked.contains(key))
                return;
            m_asked.insert(key);
            const auto drawing = std::make_shared<Drawing>(std::move(draw));
            m_drawings.insert(key, drawing);
            m_shapes.queue.push_back(drawing);
        }
        m_shapes.work.notify_one();
    }

    /// A drawing of text, which its owner takes or lets go.
    std::shared_ptr<Drawing> addText(std::function<QImage()> draw)
    {
        auto drawing = std::make_shared<Drawing>(std::move(draw));
        {
            const std::scoped_lock lock(m_lock);
            m_text.queue.push_back(drawing);
        }
        m_text.work.notify_one();
        return drawing;
    }

    std::optional<QImage> take(Drawing &drawing)
    {
        std::unique_lock lock(m_lock);
        if (drawing.state == State::waiting || drawing.state == State::given) {
            drawing.state = State::given;
            return std::nullopt;
        }
        m_drawn.wait(lock, [&] { return drawing.state == State::done; });
        drawing.state = State::given;
        return std::move(drawing.image);
    }

    /// A drawing let go before it was started is passed over; one under way ends unseen.
    void abandon(Drawing &drawing)
    {
        const std::scoped_lock lock(m_lock);
        if (drawing.state == State::waiting)
            drawing.state = State::given;
    }

    /// Work that no one takes: it is only queued with the drawings.
    void add(std::function<void()> work)
    {
        {
            const std::scoped_lock lock(m_lock);
            m_shapes.queue.push_back(std::make_shared<Drawing>([work = std::move(work)] {
                work();
                return QImage();
            }));
        }
        m_shapes.work.notify_one();
    }

    std::optional<QImage> take(const QString &key)
    {
        std::unique_lock lock(m_lock);
        m_asked.insert(key);
        const std::shared_ptr<Drawing> drawing = m_drawings.take(key);
        if (!drawing)
            return std::nullopt;
        if (drawing->state == State::waiting) {
            drawing->state = State::given;
            return std::nullopt;
        }
        m_drawn.wait(lock, [&] { return drawing->state == State::done; });
        return std::move(drawing->image);
    }

private:
    // A first frame asks for a few dozen small pictures.
    static constexpr int threadCount = 3;

    Drawings()
    {
        for (int index = 0; index < threadCount; ++index)
            m_threads.emplace_back([this] { drawWhatIsAsked(m_shapes); });
        m_threads.emplace_back([this] { drawWhatIsAsked(m_text); });
        // A drawing reads the application's resources, which go once it has ended.
        qAddPostRoutine([] { shared().stop(); });
    }

    /// Lets the drawing under way finish, and starts no other.
    void stop()
    {
        std::unique_lock lock(m_lock);
        m_stopped = true;
        m_drawn.wait(lock, [&] { return m_drawing == 0; });
    }

    /// What some of the threads draw, in the order asked.
    struct Queue {
        std::deque<std::shared_ptr<Drawing>> queue;
        std::condition_variable work;
    };

    void drawWhatIsAsked(Queue &asked)
    {
        for (;;) {
            std::shared_ptr<Drawing> drawing;
            {
                std::unique_lock lock(m_lock);
                asked.work.wait(lock, [&] { return !m_stopped && !asked.queue.empty(); });
                drawing = std::move(asked.queue.front());
                asked.queue.pop_front();
                if (drawing->state != State::waiting)
                    continue;
                drawing->state = State::drawing;
                ++m_drawing;
            }
            QImage image = drawing->draw();
            {
                const std::scoped_lock lock(m_lock);
                drawing->image = std::move(image);
                drawing->draw = nullptr;
                drawing->state = State::done;
                --m_drawing;
            }
            m_drawn.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_drawn;
    QSet<QString> m_asked;
    QHash<QString, std::shared_ptr<Drawing>> m_drawings;
    /// Shapes and icons, for any of the threads.
    Queue m_shapes;
    /// Text, for a thread of its own: each thread loads the faces of the fonts that it draws in for itself.
    Queue m_text;
    int m_drawing = 0;
    bool m_stopped = false;
    std::vector<std::jthread> m_threads;
};

} // namespace

void drawAhead(const QString &key, std::function<QImage()> draw)
{
    Drawings::shared().add(key, std::move(draw));
}

void workAhead(std::function<void()> work)
{
    Drawings::shared().add(std::move(work));
}

std::optional<QImage> takeDrawing(const QString &key)
{
    return Drawings::shared().take(key);
}

DrawingAhead::DrawingAhead(std::function<QImage()> draw) : m_drawing(Drawings::shared().addText(std::move(draw))) {}

DrawingAhead::~DrawingAhead()
{
    Drawings::shared().abandon(*m_drawing);
}

std::optional<QImage> DrawingAhead::take()
{
    return Drawings::shared().take(*m_drawing);
}

void startDrawingThreads()
{
    Drawings::shared();
}

namespace {

/// Paints the picture of `key` at `size`, which `make` makes for its size in device pixels unless it is in the cache.
void paintPicture(QPainter &painter, const QRectF &box, QSizeF size, const QString &key,
    const std::function<QPixmap(QSize pixels)> &make)
{
    const qreal scale = painter.device()->devicePixelRatioF();
    const QSize pixels = (size * scale).toSize();
    if (pixels.isEmpty())
        return;

    const QString sizedKey =
        QString("%1 %2x%3").arg(key, QString::number(pixels.width()), QString::number(pixels.height()));
    QPixmap picture;
    if (!QPixmapCache::find(sizedKey, &picture)) {
        picture = make(pixels);
        QPixmapCache::insert(sizedKey, picture);
    }

    const QPoint corner = (box.center() * scale - QPointF(pixels.width(), pixels.height()) / 2).toPoint();
    const bool wasSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, painter.transform().type() > QTransform::TxTranslate);
    painter.drawPixmap(QRectF(QPointF(corner) / scale, QSizeF(pixels) / scale), picture, picture.rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

} // namespace

void paintCachedPicture(
    QPainter &painter, const QRectF &box, QSizeF size, const QString &key, const PictureRenderer &render)
{
    paintPicture(painter, box, size, key, [&](QSize pixels) { return rendered(pixels, render); });
}

void paintDrawnPicture(QPainter &painter, const QRectF &box, QSizeF size, const QString &key,
    const std::function<QString(QSize pixels)> &drawing, const std::function<QImage(QSize pixels)> &draw)
{
    paintPicture(painter, box, size, key, [&](QSize pixels) {
        std::optional<QImage> drawn = takeDrawing(drawing(pixels));
        return QPixmap::fromImage(drawn ? *std::move(drawn) : draw(pixels));
    });
}

QIcon renderedIcon(std::initializer_list<int> sides, const PictureRenderer &render)
{
    QIcon icon;
    for (const int side : sides)
        icon.addPixmap(rendered({side, side}, render));
    return icon;
}

QSizeF fittedSize(const QRectF &box, qreal aspect)
{
    return QSizeF(1, aspect).scaled(box.size(), Qt::KeepAspectRatio);
}
