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
            m_queue.push_back(drawing);
        }
        m_work.notify_one();
    }

    /// Work that no one takes: it is only queued with the drawings.
    void add(std::function<void()> work)
    {
        {
            const std::scoped_lock lock(m_lock);
            m_queue.push_back(std::make_shared<Drawing>([work = std::move(work)] {
                work();
                return QImage();
            }));
        }
        m_work.notify_one();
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
    enum class State { waiting, drawing, done, given };

    struct Drawing {
        std::function<QImage()> draw;
        State state = State::waiting;
        QImage image;
    };

    // A first frame asks for a few dozen small pictures.
    static constexpr int threadCount = 3;

    Drawings()
    {
        for (int index = 0; index < threadCount; ++index)
            m_threads.emplace_back([this] { drawWhatIsAsked(); });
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

    void drawWhatIsAsked()
    {
        for (;;) {
            std::shared_ptr<Drawing> drawing;
            {
                std::unique_lock lock(m_lock);
                m_work.wait(lock, [&] { return !m_stopped && !m_queue.empty(); });
                drawing = std::move(m_queue.front());
                m_queue.pop_front();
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
    std::condition_variable m_work;
    std::condition_variable m_drawn;
    QSet<QString> m_asked;
    QHash<QString, std::shared_ptr<Drawing>> m_drawings;
    std::deque<std::shared_ptr<Drawing>> m_queue;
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
